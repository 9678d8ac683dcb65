/*
 * Brings the rows marked in an importer window into the open sales invoice. importa_produtos_nota
 * posts the header, lets the user choose a source, opens its importer and, when rows come back,
 * calls the routine for that source. Each import routine here fills and posts the header first,
 * then has Linhas write one product or service line per marked row. Windows and routines talk
 * through shared variables: cds_importacao holds the rows, texto_retorno the answer,
 * filtro_relatorio the item condition and the valor_ variables the amounts. Andamento releases the
 * rows when a routine ends.
 */
#include "sales/itens_importados_nota.h"

#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "sales/cabecalho_nota.h"
#include "sales/referencias_nota.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QLineEdit>

#include <optional>
#include <utility>
#include <vector>

namespace zx {
namespace {

using Valores = std::vector<std::pair<const char*, db::Value>>;

// A function-local static is built at the first call, so a registration made while other statics
// are being initialised finds it ready. It stays empty until
// registra_importacao_retorno_industrializacao sets it.
std::function<void(Tfrmmov_nota_fiscal_venda&)>& rotina_retorno_industrializacao() {
    static std::function<void(Tfrmmov_nota_fiscal_venda&)> r;
    return r;
}

// Gives an empty text when the company's query is closed or lacks the column, so a comparison of a
// setting with "2" is then just false.
QString empresa_importacao(const char* coluna) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

// Leaves a row already in edit or insert as it is, so the routines can call it before a write
// without disturbing values set earlier.
void edita(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
}

// Posts only when a change is open, so it may also be called on a row in browse.
void grava(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Edit || ds.state() == db::ClientDataSet::State::Insert) {
        ds.post();
    }
}

double casas(double v, int n) {
    return arredonda_valor(v, n);
}

// The progress window goes and the handed rows are let go however the routine ends.
struct Andamento {
    // Must be the first local of a routine: locals are destroyed in reverse order, so the rows are
    // released after the objects that may still use them. The routines' h refers to the dataset in
    // cds_importacao and is not valid beyond that point.
    Andamento() { inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde...")); }
    ~Andamento() {
        cds_importacao.reset();
        finaliza_barra_progresso();
    }
    // A copy would release the rows and close the progress window a second time.
    Andamento(const Andamento&) = delete;
    Andamento& operator=(const Andamento&) = delete;
};

// Header step shared by the routines: the reference text, and the amounts handed back.
void passo_cabecalho(db::ClientDataSet& n, bool frete) {
    // Leaves the header in edit: the caller goes on changing it and posts it with grava.
    edita(n);
    const QString extra = n.fieldByName("OBSERVACAO_EXTRA").asString();
    // The reference goes behind a text already there, parted by a carriage return; a text of
    // blanks only counts as empty and is replaced.
    n.fieldByName("OBSERVACAO_EXTRA").setAsString(extra.trimmed().isEmpty() ? observacao_documento
                                                                             : extra + QLatin1Char('\r') + observacao_documento);
    // Adds to what the invoice already has, so a second import accumulates: 12.50 with 3.25 more
    // becomes 15.75, rounded to two decimals.
    const auto soma = [&](const char* c, double v) {
        n.fieldByName(c).setValue(casas(n.fieldByName(c).asFloat() + v, 2));
    };
    soma("VALOR_DESPESA", valor_despesa);
    soma("VALOR_DESCONTO", valor_desconto_item);
    if (frete) {
        soma("VALOR_FRETE", valor_frete);
    }
}

// The header's carrier (or re-dispatch carrier) from a person marked as carrier.
void preenche_transportadora(db::ClientDataSet& n, int codigo, bool redespacho) {
    db::Statement st(dm->Firebird,
                     "SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.NUMERO_ENDERECO, P.BAIRRO, P.CEP, P.CIDADE, "
                     "CI.NOME AS NOME_CIDADE, CI.ESTADO, P.CNPJ_CPF, P.IE_RG, P.TIPO_TRANSPORTADORA FROM CAD_PESSOA P "
                     "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE WHERE P.CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    // An unknown code, or a person not marked as carrier, leaves the header's carrier fields as
    // they are.
    if (!st.next() || st.fieldByName("TIPO_TRANSPORTADORA").asString() != QLatin1String("2")) {
        st.close();
        return;
    }
    // Both lists follow the order of the query's first eleven columns, since the loop pairs them
    // by position; a column added or moved in the SELECT has to be changed in both.
    // TIPO_TRANSPORTADORA comes twelfth, so the loop does not reach it.
    static const char* const transportadora[] = {
        "TRANSPORTADORA",        "NOME_TRANSPORTADORA",        "ENDERECO_TRANSPORTADORA",
        "NUMERO_ENDERECO_TRANSPORTADORA", "BAIRRO_TRANSPORTADORA", "CEP_TRANSPORTADORA",
        "CIDADE_TRANSPORTADORA", "NOME_CIDADE_TRANSPORTADORA", "ESTADO_TRANSPORTADORA",
        "CNPJ_CPF_TRANSPORTADORA", "IE_RG_TRANSPORTADORA"};
    static const char* const redespachos[] = {
        "TRANSP_REDESPACHO",        "NOME_TRANSP_REDESPACHO",        "ENDERECO_TRANSP_REDESPACHO",
        "NUMERO_ENDERECO_TRANSP_REDESP", "BAIRRO_TRANSP_REDESPACHO", "CEP_TRANSP_REDESPACHO",
        "CIDADE_TRANSP_REDESPACHO", "NOME_CIDADE_TRANSP_REDESPACHO", "ESTADO_TRANSP_REDESPACHO",
        "CNPJ_CPF_TRANSP_REDESPACHO", "IE_RG_TRANSP_REDESPACHO"};
    const auto& destino = redespacho ? redespachos : transportadora;
    edita(n);
    for (int i = 0; i < 11; ++i) {
        n.fieldByName(destino[i]).setValue(st.field(i));
    }
    st.close();
}

// Rates of an imported product line, from the handed row's ICMS situation and rates (no IPI
// rate: coupons).
void aliquotas_item(Tfrmmov_nota_fiscal_venda& j, const QString& tributo, double icms, std::optional<double> ipi) {
    // Needs the line open in edit or insert with its NATUREZA_OPERACAO and CLASSIFICACAO_FISCAL
    // already set, because the rules take both from the line and the results are written back to
    // it.
    NotaFiscalVenda& nf = j.nota();
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    const auto t = [&](const char* c) { return n.fieldByName(c).asString(); };
    const QString natureza = it.fieldByName("NATUREZA_OPERACAO").asString();
    const QString uf_empresa = empresa_importacao("ESTADO");
    const QString uf_cliente = t("ESTADO_CLIENTE");
    // On a return the ICMS is worked out as if the goods went from the customer to the company:
    // with a company in SP and a customer in MG, origem is MG and destino is SP. Only the first
    // ALIQUOTA_ICMS call uses this swapped pair; the other rates get the states unswapped.
    const bool devolucao = t("FINALIDADE_EMISSAO_NFE") == QStringLiteral("Devolução");
    const QString origem = devolucao ? uf_cliente : uf_empresa;
    const QString destino = devolucao ? uf_empresa : uf_cliente;
    const QString consumidor = t("NOTA_VENDA_CONSUMIDOR_FINAL");
    RegrasAliquotaNfe& r = regras_nfe();
    const auto poe = [&](const char* c, double v) { it.fieldByName(c).setValue(casas(v, 2)); };
    poe("ALIQUOTA_ICMS", r.obtem_aliquota_icms_produto(natureza, consumidor, t("CNPJ_CPF_CLIENTE"), t("IE_RG_CLIENTE"),
                                                        origem, destino, tributo, icms));
    poe("ALIQUOTA_ICMS_DESTINO",
        r.obtem_aliquota_icms_destino(natureza, consumidor, it.fieldByName("CLASSIFICACAO_FISCAL").asString(), uf_empresa,
                                      uf_cliente, tributo, icms));
    poe("ALIQUOTA_FCP_DESTINO", r.obtem_aliquota_fcp(natureza, consumidor, uf_empresa, uf_cliente, tributo, icms));
    // Rounded before it is tested below, so the test sees the same value that is stored.
    const double interestadual =
        casas(r.obtem_aliquota_interestadual(natureza, consumidor, uf_empresa, uf_cliente, tributo, icms), 2);
    poe("ALIQUOTA_INTERESTADUAL", interestadual);
    poe("PERCENTUAL_PARTILHA",
        r.obtem_percentual_partilha_icms(uf_empresa, uf_cliente, consumidor, t("TIPO_IE"), t("FINALIDADE_EMISSAO_NFE"),
                                         natureza, j.ano_nota_referenciada(), n.fieldByName("SERIE").asInteger(),
                                         n.fieldByName("NUMERO").asInteger()));
    // Has to come after the first write of ALIQUOTA_ICMS, which it replaces. An interstate rate of
    // zero leaves the rate worked out before in place.
    if (interestadual != 0) {
        poe("ALIQUOTA_ICMS", interestadual);
    }
    // Without a handed rate the column keeps whatever the new line already has.
    if (ipi) {
        poe("ALIQUOTA_IPI", r.obtem_aliquota_ipi_produto(natureza, *ipi));
    }
}

// A new line of either kind under the invoice's key, after the lines already there; a product
// line takes the header's first nature when the grid's own new-line step gave it none.
void nova_linha(NotaFiscalVenda& nf, db::ClientDataSet& it, int& ultima_seq, bool produto) {
    // append may already fill fields of the new line, so the ones below are set only where they
    // are still null or blank.
    it.append();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    // The counter follows the line in both cases: after 4 a null SEQ becomes 5, and if the new
    // line came with 7 the counter moves to 7.
    if (it.fieldByName("SEQ").isNull()) {
        it.fieldByName("SEQ").setValue(++ultima_seq);
    } else {
        ultima_seq = it.fieldByName("SEQ").asInteger();
    }
    for (const char* c : {"EMPRESA", "SERIE", "NUMERO"}) {
        if (it.fieldByName(c).isNull()) {
            // c is a char pointer, so it is compared as a string_view; a plain == would compare
            // addresses. The company comes from the shared variable, the series and number from
            // the header.
            it.fieldByName(c).setValue(c == std::string_view("EMPRESA") ? db::Value(empresa_atual) : n.fieldByName(c).value());
        }
    }
    if (produto && it.fieldByName("NATUREZA_OPERACAO").asString().trimmed().isEmpty()) {
        it.fieldByName("NATUREZA_OPERACAO").setValue(n.fieldByName("NATUREZA_OPERACAO_01").value());
    }
}

// Walks a cloned cursor, so the position in the invoice's own dataset does not move. An empty
// dataset gives 0, and the first new line then gets 1.
int maior_seq(db::ClientDataSet& it) {
    db::ClientDataSet c;
    c.cloneCursor(it);
    int maior = 0;
    for (c.first(); !c.eof(); c.next()) {
        maior = std::max(maior, c.fieldByName("SEQ").asInteger());
    }
    return maior;
}

// Where the rows come from. It decides which quantity and price columns are read and which link
// back to the source is stored.
enum class Origem { Pedido, NotaCompra, Cupom, OrdemServico };

// Writes the invoice's lines for one import. It is built from the window and the source alone;
// todas sets the two counters before the first line, and produto and servico rely on that to
// number theirs.
struct Linhas {
    Tfrmmov_nota_fiscal_venda& j;
    Origem origem;
    int seq_produto = 0;
    int seq_servico = 0;

    NotaFiscalVenda& nf() { return j.nota(); }

    // Turns one handed row into a product line. The order of steps matters: the nature from
    // nova_linha and the fiscal classification must be in the line before aliquotas_item works out
    // the rates, and the post comes last.
    void produto(db::ClientDataSet& h) {
        db::ClientDataSet& it = nf().cdsit_nota_venda_produto;
        nova_linha(nf(), it, seq_produto, true);
        // v passes a value on as it is; d reads it as a number for rounding and arithmetic.
        const auto v = [&](const char* c) { return h.fieldByName(c).value(); };
        const auto d = [&](const char* c) { return h.fieldByName(c).asFloat(); };
        const auto poe = [&](const char* c, const db::Value& x) { it.fieldByName(c).setValue(x); };
        poe("PRODUTO", v("PRODUTO"));
        poe("CODIGO_BARRA", v("CODIGO_BARRA"));
        poe("DESCRICAO_PRODUTO", v("DESCRICAO_PRODUTO"));
        poe("REFERENCIA", v("REFERENCIA_PRODUTO"));
        poe("UNIDADE_PRODUTO", v("UNIDADE_PRODUTO"));
        poe("CLASSIFICACAO_FISCAL", v("CLASSIFICACAO_FISCAL"));
        const bool cupom = origem == Origem::Cupom;
        // Coupon rows are taken with their whole quantity; the other sources give the quantity
        // still to be invoiced.
        const double quantidade = cupom ? d("QUANTIDADE") : d("QUANTIDADE_A_FATURAR");
        poe("QUANTIDADE", casas(quantidade, 4));
        if (cupom) {
            poe("VALOR", casas(d("VALOR"), 4));
        } else if (origem == Origem::OrdemServico) {
            poe("VALOR", casas(d("VALOR_ORIGINAL"), 4));
        } else {
            // The gross unit price that gives the row's total back after its discount.
            const double bruto = quantidade > 0 && d("PERCENTUAL_DESCONTO") < 100
                                     ? d("TOTAL") / ((100 - d("PERCENTUAL_DESCONTO")) / 100) / quantidade
                                     : 0;
            // Ten decimals let the price give the total back: 100 for 3 units is 33.3333333333,
            // and three times that rounds to 100.00. A quantity of zero or a discount of 100
            // percent would divide by zero, so the price is 0 then.
            poe("VALOR", casas(bruto, 10));
        }
        poe("PERCENTUAL_DESCONTO", casas(d("PERCENTUAL_DESCONTO"), 4));
        poe("TOTAL", casas(d("TOTAL"), 2));
        // Stays empty for coupons, which tells aliquotas_item to leave the IPI rate alone.
        std::optional<double> ipi;
        if (!cupom) {
            ipi = d("ALIQUOTA_IPI");
        }
        aliquotas_item(j, h.fieldByName("TRIBUTO_ICMS").asString(), d("ALIQUOTA_ICMS"), ipi);
        // Stores the link back to the source row. Purchase invoices share the columns of sales
        // orders, so those columns alone do not tell which of the two a line came from.
        switch (origem) {
            case Origem::Pedido:
            case Origem::NotaCompra:
                poe("NUMERO_PEDIDO_IMPORTADO", v("NUMERO"));
                poe("SEQ_PEDIDO_IMPORTADO", v("SEQ"));
                break;
            case Origem::Cupom: cupomOrigem(it, h); break;
            case Origem::OrdemServico:
                poe("NUMERO_ORDEM_SERVICO_IMPORTADO", v("NUMERO"));
                poe("SEQ_ORDEM_SERVICO_IMPORTADO", v("SEQ"));
                break;
        }
        if (origem == Origem::OrdemServico) {
            // For service orders the code is read from the product's record in the current
            // company, and is set to null when the product is not found.
            db::Statement st(dm->Firebird,
                             "SELECT CODIGO_ANP FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
            st.param("EMPRESA") = empresa_atual;
            st.param("CADASTRO") = v("PRODUTO");
            st.execute();
            poe("CODIGO_ANP", st.next() ? st.field(0) : db::Value());
            st.close();
        } else {
            poe("CODIGO_ANP", v("CODIGO_ANP"));
        }
        // The sales-order importer adds these two columns to its own table; the service-order
        // table, for one, does not declare them, so they are read for this source only.
        if (origem == Origem::Pedido) {
            poe("TAMANHO", v("TAMANHO"));
            poe("COR", v("COR"));
        }
        if (origem == Origem::Pedido || origem == Origem::NotaCompra || origem == Origem::Cupom) {
            // The column may be missing from the handed table, so it is looked up first and
            // skipped when absent.
            if (const db::Field* c = h.findField("COMPLEMENTO")) {
                poe("COMPLEMENTO", c->value());
            }
        }
        it.post();
    }

    // The counterpart of produto for the service lines. No nature and no tax rates are set, and
    // the row's product columns go into the service's own field names.
    void servico(db::ClientDataSet& h) {
        db::ClientDataSet& it = nf().cdsit_nota_venda_servico;
        nova_linha(nf(), it, seq_servico, false);
        const auto v = [&](const char* c) { return h.fieldByName(c).value(); };
        const auto d = [&](const char* c) { return h.fieldByName(c).asFloat(); };
        const auto poe = [&](const char* c, const db::Value& x) { it.fieldByName(c).setValue(x); };
        poe("SERVICO", v("PRODUTO"));
        poe("CODIGO_BARRA", v("CODIGO_BARRA"));
        poe("DESCRICAO_SERVICO", v("DESCRICAO_PRODUTO"));
        poe("REFERENCIA", v("REFERENCIA_PRODUTO"));
        poe("UNIDADE_SERVICO", v("UNIDADE_PRODUTO"));
        // The decimals kept in the price differ by source: four for sales orders and purchase
        // invoices, two for coupons and service orders.
        switch (origem) {
            case Origem::Pedido:
            case Origem::NotaCompra:
                poe("QUANTIDADE", casas(d("QUANTIDADE_A_FATURAR"), 4));
                poe("VALOR", casas(d("VALOR"), 4));
                break;
            case Origem::Cupom:
                poe("QUANTIDADE", casas(d("QUANTIDADE"), 4));
                poe("VALOR", casas(d("VALOR"), 2));
                cupomOrigem(it, h);
                break;
            case Origem::OrdemServico:
                poe("QUANTIDADE", casas(d("QUANTIDADE_A_FATURAR"), 4));
                poe("VALOR", casas(d("VALOR_ORIGINAL"), 2));
                poe("NUMERO_ORDEM_SERVICO_IMPORTADO", v("NUMERO"));
                break;
        }
        poe("PERCENTUAL_DESCONTO", casas(d("PERCENTUAL_DESCONTO"), 2));
        poe("TOTAL", casas(d("TOTAL"), 2));
        it.post();
    }

    // A coupon is identified by CAIXA, year and number together, so all three are stored. Product
    // and service lines use the same three field names, which lets both methods share this one.
    static void cupomOrigem(db::ClientDataSet& it, db::ClientDataSet& h) {
        it.fieldByName("CAIXA_CUPOM_FISCAL_IMPORTADO").setValue(h.fieldByName("CAIXA").value());
        it.fieldByName("ANO_CUPOM_FISCAL_IMPORTADO").setValue(h.fieldByName("ANO").value());
        it.fieldByName("NUMERO_CUPOM_FISCAL_IMPORTADO").setValue(h.fieldByName("NUMERO").value());
    }

    // Every marked row, in the order handed.
    void todas() {
        db::ClientDataSet& h = *cds_importacao;
        // Read once before the first line, so new lines follow the highest SEQ and not the number
        // of lines: with 1, 2 and 5 there, the next is 6.
        seq_produto = maior_seq(nf().cdsit_nota_venda_produto);
        seq_servico = maior_seq(nf().cdsit_nota_venda_servico);
        // The header stays in edit while the lines go in and is posted once after them, as
        // when every line takes a new nature; the grids and header fields are shown again once.
        ui::FonteDados::Pausa pausa_produtos(nf().cdsit_nota_venda_produto);
        // The pauses are local objects, so they are destroyed when the method is left, also by an
        // exception.
        ui::FonteDados::Pausa pausa_servicos(nf().cdsit_nota_venda_servico);
        ui::FonteDados::Pausa pausa_nota(nf().cdsnota_fiscal_venda);
        // Raised for the whole loop and lowered on both ways out. The flag belongs to the
        // invoice's data and outlives this call, so the catch has to lower it before passing the
        // exception on.
        nf().atualizando_natureza_itens = true;
        try {
            for (h.first(); !h.eof(); h.next()) {
                // 2 marks a chosen row; the other rows of the handed table are passed over.
                if (h.fieldByName("REGISTRO_SELECIONADO").asString() != QLatin1String("2")) {
                    continue;
                }
                // A type that is not exactly this text, an empty one included, makes a product
                // line.
                if (h.fieldByName("TIPO_PRODUTO").asString() == QStringLiteral("Prestação de Serviço")) {
                    servico(h);
                } else {
                    produto(h);
                }
            }
        } catch (...) {
            nf().atualizando_natureza_itens = false;
            throw;
        }
        nf().atualizando_natureza_itens = false;
        // Follows the lowering of the flag, and does nothing if the header was not left in edit by
        // the lines.
        grava(nf().cdsnota_fiscal_venda);
        // The appends leave the cursor at the last new line, so each dataset goes back to its
        // first one; a closed dataset is left alone.
        for (db::ClientDataSet* ds : {&nf().cdsit_nota_venda_produto, &nf().cdsit_nota_venda_servico}) {
            if (ds->active()) {
                ds->first();
            }
        }
    }
};

// Adds one referenced document to the invoice. valores pairs field names with values, so each kind
// of document fills only its own columns. The key is taken from the header, which must already
// have its series and number, and is written only if append left SEQ null.
void referenciada(Tfrmmov_nota_fiscal_venda& j, const Valores& valores) {
    db::ClientDataSet& r = j.nota().cdsit_nota_venda_referenciada;
    r.append();
    if (r.fieldByName("SEQ").isNull()) {
        const db::Value seq = r.findField("SEQ") ? db::Value(maior_seq(r) + 1) : db::Value();
        r.fieldByName("EMPRESA").setValue(empresa_atual);
        r.fieldByName("SERIE").setValue(j.nota().cdsnota_fiscal_venda.fieldByName("SERIE").value());
        r.fieldByName("NUMERO").setValue(j.nota().cdsnota_fiscal_venda.fieldByName("NUMERO").value());
        r.fieldByName("SEQ").setValue(seq);
    }
    // Written after the key, so a value handed in replaces one set above.
    for (const auto& [c, v] : valores) {
        r.fieldByName(c).setValue(v);
    }
    r.post();
}

// The layout of the grid depends on the header's model, so this has to run after
// MODELO_NOTA_REFERENCIADA is set.
void colunas_referenciada(Tfrmmov_nota_fiscal_venda& j) {
    ajusta_colunas_nota_referenciada(
        j.tabela(Tfrmmov_nota_fiscal_venda::GradeReferenciada),
        j.nota().cdsnota_fiscal_venda.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed());
}

// The referenced documents' model and its description (in the row, or in the window's box
// when the row does not keep it), and the grid laid out for it.
void modelo_referenciado(Tfrmmov_nota_fiscal_venda& j, const QString& modelo, const QString& descricao) {
    // Leaves the header in edit for the caller to post. Empty texts are stored as null, and the
    // grid is laid out last because it reads the model back from the header.
    db::ClientDataSet& n = j.nota().cdsnota_fiscal_venda;
    edita(n);
    n.fieldByName("MODELO_NOTA_REFERENCIADA").setValue(modelo.isEmpty() ? db::Value() : db::Value(modelo));
    if (db::Field* f = n.findField("DESCRICAO_NOTA_REFERENCIADA")) {
        f->setValue(descricao.isEmpty() ? db::Value() : db::Value(descricao));
    } else if (auto* caixa = j.findChild<QLineEdit*>(QStringLiteral("edtdescricao_modelo_nota_referenciada"))) {
        caixa->setText(descricao);
    }
    colunas_referenciada(j);
}

// Chooses the kind of item to list, by the invoice's status first. The company's setting counts
// only when the status begins with neither NFE nor NFCE; an empty result sets no condition, so
// both kinds are listed.
QString palavra_filtro(const QString& status) {
    if (status.startsWith(QLatin1String("NFE")) || status.startsWith(QLatin1String("NFCE"))) {
        // condicaoChamador in the sales-order importer compares this text after trimming, and
        // ignores it if it differs, so both places must be changed together.
        return QStringLiteral("  AND PR.TIPO = 'Produto'");
    }
    if (status.startsWith(QLatin1String("NFSE")) || empresa_importacao("UTILIZA_NFE") == QLatin1String("2")) {
        return QStringLiteral("  AND PR.TIPO = 'Prestação de Serviço'");
    }
    return {};
}

// Opens the importer of the kind; true when it handed rows back.
bool abre_importador(Tfrmmov_nota_fiscal_venda& j, const QString& tela, const QString& titulo) {
    // The answer is read after the window call returns. The shared title is set back to the
    // invoice's whether or not rows were brought.
    const bool aberta = abre_tela_ou_avisa(tela, titulo, &j);
    titulo_tela_atual = j.windowTitle();
    // The window must have opened, the answer must be Sim and there must be rows. The caller
    // clears or overwrites texto_retorno and drops the old rows beforehand, so nothing from an
    // earlier import passes this test.
    return aberta && texto_retorno == QLatin1String("Sim") && cds_importacao;
}

}  // namespace

// Takes the routine from outside, so this unit needs no direct call to it. A second registration
// replaces the first.
void registra_importacao_retorno_industrializacao(std::function<void(Tfrmmov_nota_fiscal_venda&)> rotina) {
    rotina_retorno_industrializacao() = std::move(rotina);
}

void importa_produtos_nota(Tfrmmov_nota_fiscal_venda& j) {
    // Leaves without a message when the invoice is not being edited or the window may not store.
    if (!j.emEdicao() || !permite_gravar_tela) {
        return;
    }
    // Validates and posts the header ("Gravar" has no focus: nothing is stored).
    j.btngravarClick();
    NotaFiscalVenda& nf = j.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    // Taken after the header was posted, so that the importers filter by the customer as it now
    // stands in the invoice.
    cliente_selecionado = n.fieldByName("CLIENTE").asInteger();
    // A closed dataset counts as zero lines. The sum of both counts decides whether the user is
    // asked before more lines are added.
    quantidade_itens_produto_nota = nf.cdsit_nota_venda_produto.active() ? nf.cdsit_nota_venda_produto.recordCount() : 0;
    quantidade_itens_servico_nota = nf.cdsit_nota_venda_servico.active() ? nf.cdsit_nota_venda_servico.recordCount() : 0;
    if (quantidade_itens_produto_nota + quantidade_itens_servico_nota > 0 &&
        !mostra_confirmacao(QStringLiteral("Já Existem Produtos Lançados na Nota Fiscal. Desejas Adicionar mais Produtos ?"))) {
        j.focaCampo(QStringLiteral("edtcliente"));
        throw Abort();
    }
    // Cleared so that closing the chooser without a choice leaves an empty text, which matches
    // none of the branches below.
    texto_retorno.clear();
    abreTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao"), &j);
    titulo_tela_atual = j.windowTitle();
    // Copied because the importers use the same shared variable for their own answer.
    const QString palavra = texto_retorno;
    // Set before an importer opens, because the sales-order window reads it while building its
    // queries. The purchase-invoice and service-order branches clear it again; the service-order
    // window chooses the kind by the document model itself.
    filtro_relatorio = palavra_filtro(n.fieldByName("STATUS").asString());
    // Drops rows left from before, so abre_importador can take the rows it finds as new ones.
    cds_importacao.reset();
    if (palavra == QLatin1String("Cupom Fiscal")) {
        texto_retorno.clear();
        if (abre_importador(j, QStringLiteral("frmmov_nota_fiscal_venda_importacao_cupom_fiscal"),
                            QStringLiteral("A Importação dos Cupons Fiscais"))) {
            importa_itens_cupom_fiscal(j);
        }
    } else if (palavra == QLatin1String("Pedido Venda")) {
        texto_retorno.clear();
        if (abre_importador(j, QStringLiteral("frmmov_nota_fiscal_venda_importacao_pedido_venda"),
                            QStringLiteral("A Importação dos Pedidos de Venda"))) {
            importa_itens_pedido_nota_compra(j, false);
        }
    } else if (palavra == QLatin1String("Nota Compra")) {
        filtro_relatorio.clear();
        texto_retorno.clear();
        if (abre_importador(j, QStringLiteral("frmmov_nota_fiscal_venda_importacao_nota_compra"),
                            QStringLiteral("A Importação das Notas Fiscais de Compra"))) {
            importa_itens_pedido_nota_compra(j, true);
        }
    } else if (palavra == QLatin1String("Ordem Servico")) {
        filtro_relatorio.clear();
        texto_retorno.clear();
        if (abre_importador(j, QStringLiteral("frmmov_nota_fiscal_venda_importacao_ordem_servico"),
                            QStringLiteral("A Importação das Ordens de Serviço"))) {
            importa_itens_ordem_servico(j);
        }
    } else if (palavra == QLatin1String("Retorno Industrializacao")) {
        // Collects the return numbers already on the product lines and hands them to the window in
        // texto_retorno: lines with 12, 0 and 15 give "12,15". A cloned cursor is walked, so the
        // line selected in the invoice does not change.
        QStringList retornos;
        db::ClientDataSet c;
        c.cloneCursor(nf.cdsit_nota_venda_produto);
        for (c.first(); !c.eof(); c.next()) {
            const QString r = c.fieldByName("NUMERO_RET_INDUSTRIALIZACAO").asString().trimmed();
            if (!r.isEmpty() && r != QLatin1String("0")) {
                retornos << r;
            }
        }
        texto_retorno = retornos.join(QLatin1Char(','));
        if (abre_importador(j, QStringLiteral("frmmov_retorno_industrializacao_faturamento"),
                            QStringLiteral("O Retorno de Industrialização"))) {
            // With no routine registered the rows are dropped here, since no Andamento is created
            // on this path to release them.
            if (rotina_retorno_industrializacao()) {
                rotina_retorno_industrializacao()(j);
            } else {
                cds_importacao.reset();
            }
        }
    }
}

// The header takes its price table, address and carrier from one source number, that of the handed
// table's current row, although a search by period can hand over several orders. They are read
// before todas moves through the table.
void importa_itens_pedido_nota_compra(Tfrmmov_nota_fiscal_venda& j, bool nota_compra) {
    Andamento andamento;
    NotaFiscalVenda& nf = j.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    db::ClientDataSet& h = *cds_importacao;
    // Opens the header for editing and includes the freight; the fields below are written into
    // that same edit.
    passo_cabecalho(n, true);
    n.fieldByName("TABELA_PRECO_VENDA").setValue(h.fieldByName("TABELA_PRECO_VENDA").value());
    // The table's description is kept in the row only where the window reads it with the header.
    if (db::Field* f = n.findField("DESCRICAO_TABELA_PRECO_VENDA")) {
        f->setValue(h.fieldByName("DESCRICAO_TABELA_PRECO_VENDA").value());
    }
    const int numero = h.fieldByName("NUMERO").asInteger();
    if (!nota_compra) {
        // An order brought from outside keeps its own delivery address.
        db::Statement st(dm->Firebird,
                         "SELECT P.NUMERO, P.ENDERECO_CLIENTE, P.NUMERO_ENDERECO_CLIENTE, P.COMPLEMENTO_CLIENTE, "
                         "P.BAIRRO_CLIENTE, P.CEP_CLIENTE, P.CIDADE_CLIENTE, P.NOME_CIDADE_CLIENTE, P.ESTADO_CLIENTE, "
                         "P.FONE_01_CLIENTE, AC.CODIGO_ESTADO_IBGE, P.TRANSPORTADORA, P.TRANSP_REDESPACHO "
                         "FROM MOV_PEDIDO_VENDA P LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO AC ON AC.ESTADO = P.ESTADO_CLIENTE "
                         "WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO AND P.DATA_IMPORTACAO IS NOT NULL");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        // A row comes back only for an order with DATA_IMPORTACAO set. For the others the invoice
        // keeps the customer address it already has.
        if (st.next()) {
            // Pairs the invoice's fields with the order's columns, some of which have other names:
            // COMPLEMENTO_CLIENTE goes into COMPLEMENTO and CODIGO_ESTADO_IBGE into
            // CODIGO_ESTADO_CLIENTE. The country is fixed and not read from the order.
            const Valores endereco{{"ENDERECO_CLIENTE", st.fieldByName("ENDERECO_CLIENTE")},
                                   {"NUMERO_ENDERECO_CLIENTE", st.fieldByName("NUMERO_ENDERECO_CLIENTE")},
                                   {"COMPLEMENTO", st.fieldByName("COMPLEMENTO_CLIENTE")},
                                   {"BAIRRO_CLIENTE", st.fieldByName("BAIRRO_CLIENTE")},
                                   {"CEP_CLIENTE", st.fieldByName("CEP_CLIENTE")},
                                   {"CIDADE_CLIENTE", st.fieldByName("CIDADE_CLIENTE")},
                                   {"NOME_CIDADE_CLIENTE", st.fieldByName("NOME_CIDADE_CLIENTE")},
                                   {"ESTADO_CLIENTE", st.fieldByName("ESTADO_CLIENTE")},
                                   {"CODIGO_ESTADO_CLIENTE", st.fieldByName("CODIGO_ESTADO_IBGE")},
                                   {"FONE_01_CLIENTE", st.fieldByName("FONE_01_CLIENTE")},
                                   {"PAIS_CLIENTE", db::Value(1058)},
                                   {"NOME_PAIS_CLIENTE", db::Value(QStringLiteral("BRASIL"))}};
            for (const auto& [c, v] : endereco) {
                n.fieldByName(c).setValue(v);
            }
        }
        st.close();
        // A second read without the DATA_IMPORTACAO condition, because the carrier, billing
        // instruction and partner are taken from orders of both kinds.
        db::Statement pedido(dm->Firebird,
                             "SELECT TRANSPORTADORA, TRANSP_REDESPACHO, INSTRUCAO_COBRANCA, PARCEIRO FROM MOV_PEDIDO_VENDA "
                             "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
        pedido.param("EMPRESA") = empresa_atual;
        pedido.param("NUMERO") = numero;
        pedido.execute();
        if (pedido.next()) {
            // Kept in locals, since the statement is closed before preenche_transportadora runs
            // its own query.
            const int transportadora = pedido.field(0).asInteger();
            const int redespacho = pedido.field(1).asInteger();
            n.fieldByName("INSTRUCAO_COBRANCA").setValue(pedido.field(2));
            n.fieldByName("CONVENIO").setValue(pedido.field(3));
            pedido.close();
            // The re-dispatch carrier is looked up only when the order has a main carrier. A code
            // that finds no carrier changes nothing in the header.
            if (transportadora > 0) {
                preenche_transportadora(n, transportadora, false);
                preenche_transportadora(n, redespacho, true);
            }
        }
    } else {
        modelo_referenciado(j, QStringLiteral("55"), QStringLiteral("NOTA FISCAL ELETRONICA"));
        // The header is posted with its model before the reference row is added under it; edita
        // opens it again below if there is more to write.
        grava(n);
        referenciada(j, {{"IDENTIFICACAO_ARQUIVO_XML", db::Value(identificacao_arquivo_xml_importado)}});
        // Only with this setting do the purchase's note and carrier pass to the invoice; the
        // reference to its XML is added either way.
        if (empresa_importacao("IMPORTA_INFO_COMPRA_VENDA") == QLatin1String("2")) {
            edita(n);
            const QString extra = n.fieldByName("OBSERVACAO_EXTRA").asString();
            const QString observacao = h.fieldByName("OBSERVACAO").asString();
            // Comes after passo_cabecalho, so the purchase's note stands behind the reference text
            // already in the field.
            n.fieldByName("OBSERVACAO_EXTRA").setAsString(extra.trimmed().isEmpty() ? observacao
                                                                                     : extra + QLatin1Char('\r') + observacao);
            db::Statement st(dm->Firebird,
                             "SELECT TRANSPORTADORA FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = numero;
            st.execute();
            // 0 when the purchase is not found, and the carrier lookup is then left out.
            const int transportadora = st.next() ? st.field(0).asInteger() : 0;
            st.close();
            if (transportadora > 0) {
                preenche_transportadora(n, transportadora, false);
            }
        }
    }
    // Cleared after use, so that a later import does not refer to this XML again.
    identificacao_arquivo_xml_importado.clear();
    // The header must be complete by now: new lines may take its nature, and their rates are
    // worked out from its customer data.
    grava(n);
    Linhas{j, nota_compra ? Origem::NotaCompra : Origem::Pedido}.todas();
}

void importa_itens_cupom_fiscal(Tfrmmov_nota_fiscal_venda& j) {
    Andamento andamento;
    NotaFiscalVenda& nf = j.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    edita(n);
    db::Statement st(dm->Firebird, "SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = QStringLiteral("2D");
    st.execute();
    // Without a row for the model both texts stay empty, and modelo_referenciado then stores null
    // for the model.
    const bool achou = st.next();
    const QString modelo = achou ? st.field(0).asString() : QString();
    const QString descricao = achou ? st.field(1).asString() : QString();
    st.close();
    modelo_referenciado(j, modelo, descricao);
    // false keeps valor_frete out of the header, so a value left there by an earlier import is not
    // added.
    passo_cabecalho(n, false);
    grava(n);
    Linhas{j, Origem::Cupom}.todas();
    // The first entry with a blank caixa ends the list, so the filled ones must stand together at
    // the front. Each coupon gets a reference row of its own, after the lines are written.
    for (const CupomImportado& c : cupons_importados) {
        if (c.caixa.trimmed().isEmpty()) {
            break;
        }
        referenciada(j, {{"CAIXA_ECF", db::Value(c.caixa)},
                         {"ANO_ECF", db::Value(c.ano)},
                         {"NUMERO_ECF", db::Value(c.numero)},
                         {"NUMERO_CUPOM_FISCAL", db::Value(c.numero_cupom_fiscal)},
                         {"NUMERO_CONTADOR_CUPOM_FISCAL", db::Value(c.numero_contador_cupom_fiscal)}});
    }
}

void importa_itens_ordem_servico(Tfrmmov_nota_fiscal_venda& j) {
    Andamento andamento;
    NotaFiscalVenda& nf = j.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    // Looks up the fiscal coupon noted on the order. The coupon is joined by company, CAIXA, year
    // and number; its counter is null when that coupon is not found.
    db::Statement st(dm->Firebird,
                     "SELECT O.CAIXA_ECF, O.ANO_ECF, O.NUMERO_ECF, O.NUMERO_CUPOM_FISCAL, CF.NUMERO_CONTADOR_CUPOM_FISCAL "
                     "FROM MOV_ORDEM_SERVICO O LEFT OUTER JOIN MOV_CUPOM_FISCAL CF ON CF.EMPRESA = O.EMPRESA AND "
                     "CF.CAIXA = O.CAIXA_ECF AND CF.ANO = O.ANO_ECF AND CF.NUMERO = O.NUMERO_ECF "
                     "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    // One order stands for the whole import here, the one in the handed table's current row, so
    // this has to be read before todas moves on.
    st.param("NUMERO") = cds_importacao->fieldByName("NUMERO").asInteger();
    st.execute();
    Valores cupom;
    // An empty cupom means that there is no coupon, and both tests below go by that. The values
    // are put into the list before the statement is closed.
    if (st.next() && st.fieldByName("NUMERO_CUPOM_FISCAL").asInteger() > 0) {
        cupom = {{"CAIXA_ECF", st.field(0)},
                 {"ANO_ECF", st.field(1)},
                 {"NUMERO_ECF", st.field(2)},
                 {"NUMERO_CUPOM_FISCAL", st.field(3)},
                 {"NUMERO_CONTADOR_CUPOM_FISCAL", st.field(4)}};
    }
    st.close();
    edita(n);
    if (!cupom.empty()) {
        // The goods already went out on the coupon: the invoice takes the company's coupon nature.
        const QString natureza = n.fieldByName("NATUREZA_OPERACAO_01").asString();
        // Keeps the first digit of the invoice's nature and takes the rest from the setting: 6102
        // with 5929 set gives 6929. It has to be done before the lines are written, because a
        // product line that has no nature yet takes this one.
        n.fieldByName("NATUREZA_OPERACAO_01").setAsString(natureza.left(1) + empresa_importacao("CFOP_ECF_ORDEM_SERVICO").mid(1));
        n.fieldByName("MODELO_NOTA_REFERENCIADA").setAsString(QStringLiteral("2D"));
        colunas_referenciada(j);
    }
    passo_cabecalho(n, true);
    grava(n);
    // The reference row follows the header's post and comes before the lines; an order without a
    // coupon adds none.
    if (!cupom.empty()) {
        referenciada(j, cupom);
    }
    Linhas{j, Origem::OrdemServico}.todas();
}

}  // namespace zx
