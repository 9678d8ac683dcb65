/*
 * Turns an authorised sales invoice into a return invoice in the same window, and later settles
 * the sales orders behind the returned lines. The entry function checks the invoice on screen,
 * keeps its series and number in globals and asks for a whole or partial return; the builder then
 * clears the window and rereads the sold invoice from the database. A hook left on the invoice
 * marks the sold one when a whole return is saved. Settlement asks its questions first and writes
 * afterwards in one transaction. Record digests pass through the global registros_hash: list,
 * verify, write, make again.
 */
#include "sales/devolucao_nota.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/usenha_prevencao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/hash_registros.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "sales/acoes_nota_venda.h"
#include "sales/cabecalho_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace zx {

namespace {

using LinhaDevolucao = std::map<QString, db::Value>;

// This text is stored in FINALIDADE_EMISSAO_NFE and also compared and searched there, so changing
// it would stop returns already saved from being recognised.
const QString kDevolucao = QStringLiteral("Devolução");

// A column the company table lacks reads as empty text, so a setting compared with "2" counts as
// switched off instead of raising an error.
QString texto_empresa_devolucao(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// Writes a column the dataset has; the header and its lines carry only some of the names.
void poe(db::ClientDataSet& ds, const char* coluna, const db::Value& valor) {
    // An unknown column is skipped without a word, so a mistyped name loses its value silently.
    // Columns that must exist are written through fieldByName instead.
    if (db::Field* f = ds.findField(coluna)) {
        f->setValue(valor);
    }
}

// A missing column gives a null value. Passed on to poe, that null overwrites what the target
// column held.
db::Value de(const LinhaDevolucao& l, const char* coluna) {
    const auto i = l.find(QString::fromLatin1(coluna));
    return i == l.end() ? db::Value() : i->second;
}

// A dataset already being inserted or edited is left alone, so its pending changes stay in the
// same edit.
void editaSeNavegando(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
}


// Every row of a query as name -> value.
std::vector<LinhaDevolucao> le_linhas(const std::string& sql, const std::vector<std::pair<const char*, db::Value>>& params,
                             db::Transaction* tx = nullptr) {
    // Callers in the middle of a settlement pass their own transaction, because the read has to
    // see rows they have written but not yet committed.
    db::Statement st(dm->Firebird, sql, tx ? tx : dm->Firebird.openTransaction());
    for (const auto& [nome, valor] : params) {
        st.param(nome) = valor;
    }
    st.execute();
    std::vector<LinhaDevolucao> linhas;
    while (st.next()) {
        LinhaDevolucao l;
        for (int i = 0; i < st.fieldCount(); ++i) {
            // The column name is the key, so when a query returns the same name twice the later
            // column wins. Keep aliases distinct when adding joined columns beside a "SELECT I.*"
            // or "N.*".
            l[QString::fromStdString(st.fieldName(i))] = st.field(i);
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The customer, carrier and redispatch groups of the return, by column name.
const char* const kGrupoCliente[] = {
    "CLIENTE",          "NOME_CLIENTE",           "CNPJ_CPF_CLIENTE",        "IE_RG_CLIENTE",
    "TIPO_IE",          "NOTA_VENDA_CONSUMIDOR_FINAL", "ENDERECO_CLIENTE",   "NUMERO_ENDERECO_CLIENTE",
    "COMPLEMENTO",      "BAIRRO_CLIENTE",         "CEP_CLIENTE",             "CIDADE_CLIENTE",
    "NOME_CIDADE_CLIENTE", "ESTADO_CLIENTE",      "PAIS_CLIENTE",            "NOME_PAIS_CLIENTE",
    "FONE_01_CLIENTE",  "GRUPO_CLIENTE",          "INSTRUCAO_COBRANCA",      "CONVENIO",
};
// Copied when the sold invoice has a carrier code above zero; otherwise the header keeps what
// clearing the window left in these columns.
const char* const kGrupoTransportadora[] = {
    "TRANSPORTADORA",        "NOME_TRANSPORTADORA", "ENDERECO_TRANSPORTADORA", "NUMERO_ENDERECO_TRANSPORTADORA",
    "BAIRRO_TRANSPORTADORA", "CEP_TRANSPORTADORA",  "CIDADE_TRANSPORTADORA",   "NOME_CIDADE_TRANSPORTADORA",
    "ESTADO_TRANSPORTADORA", "CNPJ_CPF_TRANSPORTADORA", "IE_RG_TRANSPORTADORA",
};
// Copied without testing the code first, so an invoice without redispatch writes its empty values
// over these columns.
const char* const kGrupoRedespacho[] = {
    "TRANSP_REDESPACHO",        "NOME_TRANSP_REDESPACHO",        "ENDERECO_TRANSP_REDESPACHO",
    "NUMERO_ENDERECO_TRANSP_REDESP", "BAIRRO_TRANSP_REDESPACHO", "CEP_TRANSP_REDESPACHO",
    "CIDADE_TRANSP_REDESPACHO", "NOME_CIDADE_TRANSP_REDESPACHO", "ESTADO_TRANSP_REDESPACHO",
    "CNPJ_CPF_TRANSP_REDESPACHO", "IE_RG_TRANSP_REDESPACHO",
};
// These columns describe one nature and are emptied together when it is refused, so no description
// or legislation text stays behind without its code.
const char* const kColunasNaturezaDevolucao[] = {"NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_NOTA_01",
                                 "LEGISLACAO", "OBSERVACAO_LEGISLACAO"};

template <std::size_t N>
void copia(db::ClientDataSet& n, const LinhaDevolucao& origem, const char* const (&colunas)[N]) {
    // The same name is read from the source row and written to the header. A new column therefore
    // needs just its name in the table, as long as both sides spell it alike; the array size is
    // deduced.
    for (const char* c : colunas) {
        poe(n, c, de(origem, c));
    }
}

// The return nature of the sold one, when it is registered and fits the customer; false, told
// once, when not: a return without its nature would refuse every line it fills.
bool aplica_natureza_devolucao(NotaFiscalVenda& nf, const LinhaDevolucao& devolvida) {
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    const QString vendida = de(devolvida, "NATUREZA_OPERACAO_01").asString().trimmed();
    // With no return code configured for the sold nature this gives up without a message of its
    // own, and the caller abandons the return.
    const QString cfop = obtem_cfop_devolucao(vendida);
    if (cfop.isEmpty()) {
        return false;
    }
    nf.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf.dspnatureza_operacao.param("CADASTRO") = cfop;
    nf.dspnatureza_operacao.abre(nf.qrynatureza_operacao);
    db::ClientDataSet& nat = nf.qrynatureza_operacao;
    // A row whose code is blank counts as not registered, the same as no row at all.
    const bool existe = !nat.isEmpty() && !nat.fieldByName("CADASTRO").asString().trimmed().isEmpty();
    if (!existe) {
        mostra_mensagem(QStringLiteral("Natureza de Operação de Devolução ") + cfop +
                        QStringLiteral(" não Cadastrada. Cadastre-a, ou informe outra para a Natureza ") + vendida +
                        QStringLiteral(" em 1.8 - Configurações de CFOP de Entrada. Verifique..."));
    }
    // The state check runs just for a registered nature, and it is handed the header, so the
    // customer must already have been copied there. Swapping those steps in the caller would test
    // the nature against a cleared customer.
    if (!existe || !valida_natureza_operacao_estado_cliente(cfop, n)) {
        for (const char* c : kColunasNaturezaDevolucao) {
            poe(n, c, db::Value());
        }
        return false;
    }
    poe(n, "NATUREZA_OPERACAO_01", nat.fieldByName("CADASTRO").value());
    poe(n, "DESCRICAO_NATUREZA_OPERACAO_01", nat.fieldByName("DESCRICAO").value());
    poe(n, "DESCRICAO_NATUREZA_NOTA_01", nat.fieldByName("DESCRICAO_NOTA_FISCAL").value());
    poe(n, "LEGISLACAO", nat.fieldByName("LEGISLACAO").value());
    // The legislation text comes with the lookup when that query has the column. Otherwise it is
    // read by code, and a code of zero skips the query and leaves the text null.
    if (db::Field* f = nat.findField("DESCRICAO_LEGISLACAO")) {
        poe(n, "OBSERVACAO_LEGISLACAO", f->value());
    } else {
        const int legislacao = nat.fieldByName("LEGISLACAO").asInteger();
        const LinhaDevolucao l = legislacao > 0 ? le_linha_nota("SELECT DESCRICAO FROM CAD_LEGISLACAO WHERE EMPRESA = :EMPRESA "
                                                       "AND CADASTRO = :CADASTRO",
                                                       {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(legislacao)}})
                                       : LinhaDevolucao{};
        poe(n, "OBSERVACAO_LEGISLACAO", de(l, "DESCRICAO"));
    }
    // NOTA_FISCAL_ENTRADA is "2" for a nature of type "Entrada" and "1" for other types.
    poe(n, "NOTA_FISCAL_ENTRADA",
        db::Value(nat.fieldByName("TIPO").asString() == QLatin1String("Entrada") ? QStringLiteral("2") : QStringLiteral("1")));
    if (nat.fieldByName("DEVOLUCAO").asString() == QLatin1String("2")) {
        poe(n, "FINALIDADE_EMISSAO_NFE", db::Value(kDevolucao));
        poe(n, "DEVOLUCAO_RECEBIDA", db::Value(QStringLiteral("1")));
    }
    return true;
}

// The company's return account, when it is an analytic expense account; else none.
void aplica_plano_contas_devolucao(db::ClientDataSet& n, const QString& plano) {
    const LinhaDevolucao l = le_linha_nota("SELECT CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO FROM CAD_PLANO_CONTAS "
                                  "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                                  {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(plano)}});
    // The account has to exist and pass both tests; if not, code and description are both emptied
    // and the return goes on without an account.
    const bool serve = !l.empty() && de(l, "TIPO").asString() == QStringLiteral("Analítico") &&
                       de(l, "TIPO_LANCAMENTO_FINANCEIRO").asString() == QLatin1String("Despesa");
    poe(n, "PLANO_CONTAS", serve ? de(l, "CADASTRO") : db::Value());
    poe(n, "DESCRICAO_PLANO_CONTAS", serve ? de(l, "DESCRICAO") : db::Value());
}

// What a returned line brings; the source row of a whole return or the partial selection.
struct ItemDevolvido {
    // Decides the grid: "Prestação de Serviço" goes to the service lines, other texts, including
    // an empty one, to the product lines.
    QString tipo;
    db::Value produto, codigo_barra, descricao, referencia, unidade, classificacao, codigo_anp, tamanho, cor;
    // Filled by the partial selection. A whole return leaves both null, and the settlement then
    // has to reach the orders through the key of the referenced invoice.
    db::Value numero_pedido, seq_pedido;
    double quantidade = 0, valor = 0, desconto = 0, total = 0;
    QString tributo_icms;
    double aliquota_icms = 0, aliquota_ipi = 0;
};

// Adds one product line with its taxes worked out again for the return. The header must already
// hold nature, customer, states and purpose, since the tax lookups below read them from there.
void adiciona_produto(NotaFiscalVenda& nf, int ano_referenciada, const ItemDevolvido& o) {
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    acrescenta_linha_nota(it);
    // The header's nature is a fallback: a nature the new line already carries after being
    // appended is kept.
    if (it.fieldByName("NATUREZA_OPERACAO").asString().trimmed().isEmpty()) {
        poe(it, "NATUREZA_OPERACAO", n.fieldByName("NATUREZA_OPERACAO_01").value());
    }
    poe(it, "PRODUTO", o.produto);
    poe(it, "CODIGO_BARRA", o.codigo_barra);
    poe(it, "DESCRICAO_PRODUTO", o.descricao);
    poe(it, "REFERENCIA", o.referencia);
    poe(it, "UNIDADE_PRODUTO", o.unidade);
    poe(it, "CLASSIFICACAO_FISCAL", o.classificacao);
    // Quantity, price and discount keep four decimals while the total is held to cents. The total
    // comes from the source line and is not recalculated, so it agrees with what was sold or
    // selected.
    poe(it, "QUANTIDADE", db::Value(arredonda_valor(o.quantidade, 4)));
    poe(it, "VALOR", db::Value(arredonda_valor(o.valor, 4)));
    poe(it, "PERCENTUAL_DESCONTO", db::Value(arredonda_valor(o.desconto, 4)));
    poe(it, "TOTAL", db::Value(arredonda_valor(o.total, 2)));

    const auto t = [&](const char* c) { return n.fieldByName(c).asString(); };
    const QString natureza = it.fieldByName("NATUREZA_OPERACAO").asString();
    const QString cf = t("NOTA_VENDA_CONSUMIDOR_FINAL");
    const QString estado_empresa = texto_empresa_devolucao("ESTADO");
    const QString estado_cliente = t("ESTADO_CLIENTE");
    const QString ncm = it.fieldByName("CLASSIFICACAO_FISCAL").asString();
    // The sold line's rate is an input here, not the result: the rate depends on the return
    // nature, the customer and both states.
    double icms = obtem_aliquota_icms_produto(natureza, cf, t("CNPJ_CPF_CLIENTE"), t("IE_RG_CLIENTE"), estado_empresa,
                                              estado_cliente, o.tributo_icms, o.aliquota_icms);
    const double destino =
        obtem_aliquota_icms_destino(natureza, cf, ncm, estado_empresa, estado_cliente, o.tributo_icms, o.aliquota_icms);
    const double fcp = obtem_aliquota_fcp(natureza, cf, estado_empresa, estado_cliente, o.tributo_icms, o.aliquota_icms);
    const double interestadual =
        obtem_aliquota_interestadual(natureza, cf, estado_empresa, estado_cliente, o.tributo_icms, o.aliquota_icms);
    // The destination share follows the year of the returned invoice, not the current one.
    const double partilha = obtem_percentual_partilha_icms(
        estado_empresa, estado_cliente, cf, t("TIPO_IE"), t("FINALIDADE_EMISSAO_NFE"), natureza, ano_referenciada,
        n.fieldByName("SERIE").asInteger(), n.fieldByName("NUMERO").asInteger());
    // A nonzero interstate rate takes the place of the normal one. With 18 from the first lookup
    // and 12 here, ALIQUOTA_ICMS and ALIQUOTA_INTERESTADUAL both receive 12; with 0 here the 18
    // stays.
    if (interestadual != 0) {
        icms = interestadual;
    }
    poe(it, "ALIQUOTA_ICMS", db::Value(arredonda_valor(icms, 2)));
    poe(it, "ALIQUOTA_ICMS_DESTINO", db::Value(arredonda_valor(destino, 2)));
    poe(it, "ALIQUOTA_FCP_DESTINO", db::Value(arredonda_valor(fcp, 2)));
    poe(it, "ALIQUOTA_INTERESTADUAL", db::Value(arredonda_valor(interestadual, 2)));
    poe(it, "PERCENTUAL_PARTILHA", db::Value(arredonda_valor(partilha, 2)));
    poe(it, "ALIQUOTA_IPI", db::Value(arredonda_valor(obtem_aliquota_ipi_produto(natureza, o.aliquota_ipi), 2)));
    poe(it, "NUMERO_PEDIDO_IMPORTADO", o.numero_pedido);
    poe(it, "SEQ_PEDIDO_IMPORTADO", o.seq_pedido);
    poe(it, "CODIGO_ANP", o.codigo_anp);
    poe(it, "TAMANHO", o.tamanho);
    poe(it, "COR", o.cor);
    it.post();
}

// Services keep their code in the same produto member as goods but write it to SERVICO. Tax rates,
// order link, size and colour are not carried to this grid.
void adiciona_servico(NotaFiscalVenda& nf, const ItemDevolvido& o) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_servico;
    acrescenta_linha_nota(it);
    poe(it, "SERVICO", o.produto);
    poe(it, "CODIGO_BARRA", o.codigo_barra);
    poe(it, "DESCRICAO_SERVICO", o.descricao);
    poe(it, "REFERENCIA", o.referencia);
    poe(it, "UNIDADE_SERVICO", o.unidade);
    poe(it, "QUANTIDADE", db::Value(arredonda_valor(o.quantidade, 4)));
    poe(it, "VALOR", db::Value(arredonda_valor(o.valor, 4)));
    poe(it, "PERCENTUAL_DESCONTO", db::Value(arredonda_valor(o.desconto, 2)));
    poe(it, "TOTAL", db::Value(arredonda_valor(o.total, 2)));
    it.post();
}

// Marks the returned invoice once the whole return that names its key is saved.
void marca_devolvida_ao_gravar(NotaFiscalVenda& nf, int serie, int numero, const QString& chave) {
    // Series, number and key are copied into the hook because the globals they came from may
    // change before the user saves. The invoice object is held by reference, and the hook is
    // stored in that same object.
    nf.antes_confirmar_gravacao = [&nf, serie, numero, chave] {
        // By the time of saving, the window may hold something other than the return built here,
        // so the hook first checks the purpose and then looks for the returned key among the
        // references.
        if (nf.cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString() != kDevolucao) {
            return;
        }
        bool referencia = false;
        db::ClientDataSet r;
        // Walking a clone leaves the row selected in the user's grid where it is.
        r.cloneCursor(nf.cdsit_nota_venda_referenciada);
        for (r.first(); !r.eof() && !referencia; r.next()) {
            // The grid holds the key in its formatted form, so it is reduced to digits before
            // being compared with the plain one.
            referencia = somente_numeros(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString()) == chave;
        }
        if (!referencia) {
            return;
        }
        // Only a return that gives back every unit sold marks the invoice: the hook outlives
        // "Limpar", and a return's lines may be lowered before it is saved.
        std::map<int, double> falta;
        for (const LinhaDevolucao& l :
             le_linhas("SELECT PRODUTO, SUM(QUANTIDADE) AS QUANTIDADE FROM MOV_IT_NOTA_VENDA_PRODUTO "
                       "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO GROUP BY PRODUTO",
                       {{"EMPRESA", db::Value(empresa_atual)}, {"SERIE", db::Value(serie)}, {"NUMERO", db::Value(numero)}})) {
            // The map starts with the units sold per code, and the lines of the return are taken
            // off below. With 10 sold and lines of 6 and 4 it ends at 0 and the invoice is marked;
            // with the 6 alone, 4 remain and it is not.
            falta[de(l, "PRODUTO").asInteger()] += de(l, "QUANTIDADE").asDouble();
        }
        for (const auto& [grade, coluna] : {std::pair<db::ClientDataSet*, const char*>{&nf.cdsit_nota_venda_produto, "PRODUTO"},
                                            {&nf.cdsit_nota_venda_servico, "SERVICO"}}) {
            if (!grade->active()) {
                continue;
            }
            db::ClientDataSet g;
            g.cloneCursor(*grade);
            for (g.first(); !g.eof(); g.next()) {
                // Goods and services are looked up in one map because the sold invoice keeps both
                // in the same item table. A code that was not sold is ignored.
                const auto i = falta.find(g.fieldByName(coluna).asInteger());
                if (i != falta.end()) {
                    i->second -= g.fieldByName("QUANTIDADE").asFloat();
                }
            }
        }
        // Rounding to four decimals keeps a tiny floating-point remainder from counting as a unit
        // still owed. Codes are judged one by one, so an excess of one product does not cover a
        // shortage of another.
        if (std::any_of(falta.begin(), falta.end(), [](const auto& f) { return arredonda_valor(f.second, 4) > 0; })) {
            return;
        }
        // The mark and the returned invoice's digest made again with it, in the return's
        // transaction (a digest already broken stays so).
        registros_hash = {registro_hash_nota_venda(serie, numero)};
        // The digest must be checked against the row as it stood, before DEVOLVIDO changes it;
        // grava_hash_registros then makes it again from the new contents.
        verifica_hash_registros(dm->Firebird);
        db::Statement st(dm->Firebird,
                         "UPDATE MOV_NOTA_FISCAL_VENDA SET DEVOLVIDO = '2' WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
                         "AND NUMERO = :NUMERO",
                         &dm->Firebird.defaultTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = serie;
        st.param("NUMERO") = numero;
        st.execute();
        st.close();
        grava_hash_registros(dm->Firebird);
        // The list is global, so it is emptied for the next operation that uses it.
        registros_hash.clear();
    };
}

}  // namespace

void acrescenta_linha_nota(db::ClientDataSet& linhas) {
    int proxima = 1;
    {
        db::ClientDataSet c;
        c.cloneCursor(linhas);
        for (c.first(); !c.eof(); c.next()) {
            proxima = std::max(proxima, c.fieldByName("SEQ").asInteger() + 1);
        }
    }
    linhas.append();
    linhas.fieldByName("SEQ").setValue(proxima);
    // A grid with a conversion column starts at factor 1, unless appending the row has already
    // supplied one.
    if (db::Field* f = linhas.findField("CONVERSAO"); f && f->isNull()) {
        f->setValue(1.0);
    }
}

// Starts a return from the invoice on screen. No return statement follows the refusals below, so
// the function relies on mostra_mensagem with true not coming back to it.
void devolve_nota_fiscal_venda(Tfrmmov_nota_fiscal_venda& janela) {
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    if (n.fieldByName("STATUS").asString() != QLatin1String("NFE Autorizada")) {
        mostra_mensagem(QStringLiteral("Só é possível fazer a devolução de uma NFe com status \"NFE Autorizada\"."), true);
    }
    if (n.fieldByName("FINALIDADE_EMISSAO_NFE").asString() == kDevolucao) {
        mostra_mensagem(QStringLiteral("Não é possível fazer a devolução de uma NFe de devolução. Verifique..."), true);
    }
    if (!mostra_confirmacao(QStringLiteral("Tem certeza que deseja fazer a devolução da NFe?"))) {
        return;
    }
    // The file name begins with the 44-digit access key, so its first 44 characters are enough.
    // The true flag says that the return does not exist yet, so there is no record of its own to
    // leave out of the count.
    verifica_quantidade_devolvida(nf, n.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString().left(44), true);
    double soma = 0;
    {
        db::ClientDataSet c;
        c.cloneCursor(nf.cdsit_nota_venda_produto);
        for (c.first(); !c.eof(); c.next()) {
            soma += c.fieldByName("QUANTIDADE").asFloat();
        }
    }
    // The builder clears the window before it reads anything, so the sold invoice has to be
    // remembered outside the window's datasets.
    serie_nota_devolucao = n.fieldByName("SERIE").asString();
    numero_nota_devolucao = n.fieldByName("NUMERO").asInteger();
    // One unit or less cannot usefully be split, so such an invoice goes straight to a whole
    // return. Two lines of 1 add up to 2 and the question is asked.
    if (soma > 1 && mostra_confirmacao(QStringLiteral("Deseja fazer a devolução parcial?"))) {
        // The item limits count the lines the return will hold: it starts empty, and the
        // window adds the chosen ones.
        quantidade_itens_produto_nota = 0;
        quantidade_itens_servico_nota = 0;
        // The selection window answers through these two globals. Both are emptied beforehand so
        // that an earlier answer cannot be taken for this one.
        texto_retorno.clear();
        cds_importacao.reset();
        abre_tela_ou_avisa(QStringLiteral("frmmov_nota_fiscal_venda_importacao_devolucao"),
                           QStringLiteral("Devolução Parcial da Nota Fiscal de Venda"), &janela);
        // Opening the other window may have changed the current title, so it is set back to this
        // window's before going on.
        titulo_tela_atual = janela.windowTitle();
        // Nothing chosen: no return at all, the returned invoice stays on screen.
        if (texto_retorno != QLatin1String("Sim") || !cds_importacao) {
            cds_importacao.reset();
            return;
        }
        // Moving the pointer out empties the global and keeps the selected rows alive in a local
        // until the return has been built.
        const std::shared_ptr<db::ClientDataSet> selecao = std::move(cds_importacao);
        cria_nota_devolucao(janela, selecao.get());
        return;
    }
    cria_nota_devolucao(janela, nullptr);
}

// Builds the return in the window. The series and number globals must be set beforehand; a null
// selection means a whole return, otherwise the rows marked in it are used.
void cria_nota_devolucao(Tfrmmov_nota_fiscal_venda& janela, db::ClientDataSet* selecao) {
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    const int serie = serie_nota_devolucao.toInt();
    const int numero = numero_nota_devolucao;
    janela.btnlimparClick();
    inicia_barra_progresso(0, QStringLiteral("Criando nota de devolução. Aguarde..."));
    const FimBarraProgresso fecha;

    // The sold invoice is read from the database again because the window has just been cleared.
    // The joins add the price table description and the state code, which the invoice row is not
    // relied on to hold.
    const LinhaDevolucao d = le_linha_nota(
        "SELECT N.*, TB.DESCRICAO AS DESCRICAO_TABELA_PRECO_VENDA, E.CODIGO_ESTADO_IBGE "
        "FROM MOV_NOTA_FISCAL_VENDA N "
        "LEFT OUTER JOIN MOV_TABELA_PRECO_VENDA TB ON TB.EMPRESA = N.EMPRESA AND TB.NUMERO = N.TABELA_PRECO_VENDA "
        "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO E ON E.ESTADO = N.ESTADO_CLIENTE "
        "WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO",
        {{"EMPRESA", db::Value(empresa_atual)}, {"SERIE", db::Value(serie)}, {"NUMERO", db::Value(numero)}});
    // The delivery address is always the first company's.
    const LinhaDevolucao e = le_linha_nota(
        "SELECT E.ENDERECO, E.NUMERO, E.BAIRRO, C.NOME AS CIDADE, C.ESTADO FROM CAD_EMPRESA E "
        "LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = E.CIDADE WHERE E.CADASTRO = 1",
        {});
    const QString chave = de(d, "IDENTIFICACAO_ARQUIVO_XML_NFE").asString().left(44);
    // In the access key the two digits after the state code are the year: a key beginning 3524
    // gives 24, hence 2024. An empty key yields 2000.
    const int ano_referenciada = 2000 + chave.mid(2, 2).toInt();

    editaSeNavegando(n);
    // Without a customer code this whole block is skipped: customer, nature, seller, carrier and
    // delivery note are not brought over.
    if (de(d, "CLIENTE").asInteger() > 0) {
        copia(n, d, kGrupoCliente);
        poe(n, "CODIGO_ESTADO_CLIENTE", de(d, "CODIGO_ESTADO_IBGE"));
        bool natureza = false;
        // The abort is held back here so that the progress bar and the half-filled window can be
        // cleared below; a new Abort is then thrown to stop the caller.
        try {
            natureza = aplica_natureza_devolucao(nf, d);
        } catch (const Abort&) {
            // told by the lookup of the return nature
        }
        if (!natureza) {
            finaliza_barra_progresso();
            janela.btnlimparClick();
            throw Abort();
        }
        poe(n, "VENDEDOR", de(d, "VENDEDOR"));
        poe(n, "NOME_VENDEDOR", de(d, "NOME_VENDEDOR"));
        if (de(d, "TRANSPORTADORA").asInteger() > 0) {
            copia(n, d, kGrupoTransportadora);
        }
        // The redispatch group goes over whether or not it has a code, unlike the carrier above.
        copia(n, d, kGrupoRedespacho);
        const auto t = [&](const char* c) { return de(e, c).asString(); };
        // The delivery address goes in front, and the note of the sold invoice follows after a
        // carriage return, so its text is kept.
        poe(n, "OBSERVACAO_EXTRA",
            db::Value(QStringLiteral("Endereço de Entrega: ") + t("ENDERECO") + QStringLiteral(", ") + t("NUMERO") +
                      QStringLiteral(" - ") + t("BAIRRO") + QStringLiteral(". ") + t("CIDADE") + QStringLiteral(" - ") +
                      t("ESTADO") + QStringLiteral("; ") + QLatin1Char('\r') + de(d, "OBSERVACAO_EXTRA").asString()));
    }
    // A company without a configured return account cannot go on: the window is cleared again
    // before aborting, leaving no partly filled return. An account that is configured but
    // unsuitable just leaves the account columns empty.
    const QString plano = texto_empresa_devolucao("PLANO_CONTAS_DEVOLUCAO_NFE").trimmed();
    if (plano.isEmpty()) {
        mostra_mensagem(QStringLiteral("Plano de Contas padrão para NFe de devolução não configurado! Informe-o em "
                                       "1.13.6 - Configurações do Sistema, Vendas → Nota Fiscal → Devolução NFe de "
                                       "Venda. Verifique..."));
        finaliza_barra_progresso();
        janela.btnlimparClick();
        throw Abort();
    }
    aplica_plano_contas_devolucao(n, plano);
    // When the window has a header object, it applies the model itself; without one, the same two
    // columns are filled straight from the model table. Model 55 is the NF-e.
    CabecalhoNota* cab = CabecalhoNota::da(&janela);
    if (cab) {
        cab->referencias().aplicaModelo(db::Value(QStringLiteral("55")));
        // Applying the model may have posted the header, so it is put back into edit before the
        // remaining columns are written.
        editaSeNavegando(n);
    } else {
        const LinhaDevolucao m = le_linha_nota("SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '55'", {});
        poe(n, "MODELO_NOTA_REFERENCIADA", de(m, "CADASTRO"));
        poe(n, "DESCRICAO_NOTA_REFERENCIADA", de(m, "DESCRICAO"));
    }
    // Set whatever the nature says, and before the lines are added, because adiciona_produto hands
    // this purpose to the share calculation.
    poe(n, "FINALIDADE_EMISSAO_NFE", db::Value(kDevolucao));
    poe(n, "TABELA_PRECO_VENDA", de(d, "TABELA_PRECO_VENDA"));
    poe(n, "DESCRICAO_TABELA_PRECO_VENDA", de(d, "DESCRICAO_TABELA_PRECO_VENDA"));
    n.post();

    db::ClientDataSet& r = nf.cdsit_nota_venda_referenciada;
    // This row ties the return to the sold invoice. The saving hook, the check of quantities
    // already returned and the order settlement all find the sold invoice through its key.
    r.append();
    poe(r, "SERIE_NOTA_FISCAL", de(d, "SERIE"));
    poe(r, "NUMERO_NOTA_FISCAL", de(d, "NUMERO"));
    r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setValue(formata_chave_acesso(chave));
    r.post();
    if (cab) {
        // The references object gets the same year that is used for the lines below, so both work
        // from the returned invoice's year.
        cab->referencias().ano_nota_referenciada = ano_referenciada;
    }

    double frete = 0, despesa = 0, desconto = 0;
    // Both sources fill the same ItemDevolvido, so the rules for writing a line are in one place
    // and do not depend on a whole or partial return.
    const auto adiciona = [&](const ItemDevolvido& o) {
        if (o.tipo == QStringLiteral("Prestação de Serviço")) {
            adiciona_servico(nf, o);
        } else {
            adiciona_produto(nf, ano_referenciada, o);
        }
    };
    // A whole return takes the lines from the database in their sold order. Size and colour come
    // from the product's barcode row and stay null when the line's barcode has no match.
    if (!selecao) {
        const std::vector<LinhaDevolucao> itens = le_linhas(
            "SELECT I.*, PR.TIPO, CB.TAMANHO AS TAMANHO_GRADE_PRODUTO, CB.COR AS COR_GRADE_PRODUTO "
            "FROM MOV_IT_NOTA_VENDA_PRODUTO I "
            "LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO "
            "LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA CB ON CB.EMPRESA = I.EMPRESA AND CB.PRODUTO = I.PRODUTO "
            "AND CB.CODIGO_BARRA = I.CODIGO_BARRA "
            "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO ORDER BY I.SEQ",
            {{"EMPRESA", db::Value(empresa_atual)}, {"SERIE", db::Value(serie)}, {"NUMERO", db::Value(numero)}});
        for (const LinhaDevolucao& l : itens) {
            ItemDevolvido o;
            o.tipo = de(l, "TIPO").asString();
            o.produto = de(l, "PRODUTO");
            o.codigo_barra = de(l, "CODIGO_BARRA");
            o.descricao = de(l, "DESCRICAO_PRODUTO");
            o.referencia = de(l, "REFERENCIA");
            o.unidade = de(l, "UNIDADE_PRODUTO");
            o.classificacao = de(l, "CLASSIFICACAO_FISCAL");
            o.codigo_anp = de(l, "CODIGO_ANP");
            o.tamanho = de(l, "TAMANHO_GRADE_PRODUTO");
            o.cor = de(l, "COR_GRADE_PRODUTO");
            o.quantidade = de(l, "QUANTIDADE").asDouble();
            o.valor = de(l, "VALOR").asDouble();
            o.desconto = de(l, "PERCENTUAL_DESCONTO").asDouble();
            o.total = de(l, "TOTAL").asDouble();
            o.tributo_icms = de(l, "TRIBUTO_ICMS").asString();
            o.aliquota_icms = de(l, "ALIQUOTA_ICMS").asDouble();
            o.aliquota_ipi = de(l, "ALIQUOTA_IPI").asDouble();
            // The freight, expense and discount shares of each line are added in full, as the
            // complete line goes back. They end up as header totals.
            frete += de(l, "VALOR_FRETE_RATEADO").asDouble();
            despesa += de(l, "VALOR_DESPESA_RATEADO").asDouble();
            desconto += de(l, "VALOR_DESCONTO_RATEADO").asDouble();
            adiciona(o);
        }
    } else {
        db::ClientDataSet& s = *selecao;
        const auto v = [&](const char* c) { return s.fieldByName(c).value(); };
        for (s.first(); !s.eof(); s.next()) {
            // "2" marks a chosen row; the others stay in the selection but add neither a line nor
            // a share of the costs.
            if (s.fieldByName("REGISTRO_SELECIONADO").asString() != QLatin1String("2")) {
                continue;
            }
            ItemDevolvido o;
            o.tipo = s.fieldByName("TIPO_PRODUTO").asString();
            o.produto = v("PRODUTO");
            o.codigo_barra = v("CODIGO_BARRA");
            o.descricao = v("DESCRICAO_PRODUTO");
            o.referencia = v("REFERENCIA_PRODUTO");
            o.unidade = v("UNIDADE_PRODUTO");
            o.classificacao = v("CLASSIFICACAO_FISCAL");
            o.codigo_anp = v("CODIGO_ANP");
            o.tamanho = v("TAMANHO");
            o.cor = v("COR");
            o.numero_pedido = v("NUMERO_PEDIDO_IMPORTADO");
            o.seq_pedido = v("SEQ_PEDIDO_IMPORTADO");
            o.quantidade = s.fieldByName("QUANTIDADE").asFloat();
            o.valor = s.fieldByName("VALOR").asFloat();
            o.desconto = s.fieldByName("PERCENTUAL_DESCONTO").asFloat();
            o.total = s.fieldByName("TOTAL").asFloat();
            o.tributo_icms = s.fieldByName("TRIBUTO_ICMS").asString();
            o.aliquota_icms = s.fieldByName("ALIQUOTA_ICMS").asFloat();
            o.aliquota_ipi = s.fieldByName("ALIQUOTA_IPI").asFloat();
            // The invoice line's shares, in proportion to the quantity returned.
            const double faturada = s.fieldByName("QUANTIDADE_A_DEVOLVER").asFloat();
            // A line with 30.00 of freight for 10 units, of which 4 are returned, gives 30.00 *
            // 0.4 = 12.00. With no quantity to return against, the division is skipped and the
            // line adds no costs.
            if (faturada > 0) {
                const double parte = o.quantidade / faturada;
                frete += s.fieldByName("VALOR_FRETE_RATEADO").asFloat() * parte;
                despesa += s.fieldByName("VALOR_DESPESA_RATEADO").asFloat() * parte;
                desconto += s.fieldByName("VALOR_DESCONTO_RATEADO").asFloat() * parte;
            }
            adiciona(o);
        }
    }

    editaSeNavegando(n);
    // Rounded after summing, not per line: three shares of 0.333 make 0.999 and become 1.00, while
    // rounding each one first would give 0.99.
    poe(n, "VALOR_FRETE", db::Value(arredonda_valor(frete, 2)));
    poe(n, "VALOR_DESPESA", db::Value(arredonda_valor(despesa, 2)));
    poe(n, "VALOR_DESCONTO", db::Value(arredonda_valor(desconto, 2)));
    n.post();
    // Marked when the return is saved, not while it is only on screen.
    if (!selecao) {
        marca_devolvida_ao_gravar(nf, serie, numero, chave);
    } else {
        // A hook from an earlier whole return may still be on this invoice object, since clearing
        // the window does not remove it. It is dropped so that a partial return does not run it.
        nf.antes_confirmar_gravacao = nullptr;
    }
    // Appending left both grids on their last line; they are shown from the first.
    nf.cdsit_nota_venda_produto.first();
    nf.cdsit_nota_venda_servico.first();
}

// Stops a return when the referenced invoice has already been given back in full. It does nothing
// unless the company setting is "2". A filled key is checked alone; an empty one means going
// through the invoice's own reference rows.
void verifica_quantidade_devolvida(NotaFiscalVenda& nf, const QString& chave, bool criando) {
    if (texto_empresa_devolucao("CONTROLA_DEVOLUCAO_VENDA") != QLatin1String("2")) {
        return;
    }
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    const int serie = n.fieldByName("SERIE").asInteger();
    const int numero = n.fieldByName("NUMERO").asInteger();
    const auto confere = [&](const QString& texto) {
        // Keys are stored formatted with blanks, so blanks are removed here and in the SQL before
        // comparing. A reference without a key is passed over.
        const QString k = QString(texto).remove(QLatin1Char(' '));
        if (k.isEmpty()) {
            return;
        }
        // The earlier returns (live ones) that name the key, and the invoice they return.
        const std::string devolucoes =
            std::string("FROM MOV_NOTA_FISCAL_VENDA ND WHERE ND.EMPRESA = :EMPRESA "
                        "AND ND.FINALIDADE_EMISSAO_NFE = :DEVOLUCAO "
                        "AND ND.STATUS <> :CANCELADA AND ND.STATUS <> :INUTILIZADA "
                        "AND EXISTS (SELECT 1 FROM MOV_IT_NOTA_VENDA_REFERENCIADA IR WHERE IR.EMPRESA = ND.EMPRESA "
                        "AND IR.SERIE = ND.SERIE AND IR.NUMERO = ND.NUMERO "
                        "AND REPLACE(IR.IDENTIFICACAO_ARQUIVO_XML, ' ', '') = :CHAVE_ACESSO)") +
            (criando ? "" : " AND NOT ((ND.SERIE = :SERIE) AND (ND.NUMERO = :NUMERO))");
        // Parameters have to match the text built above: series and number join the list just when
        // the clause that leaves out the return itself is present.
        std::vector<std::pair<const char*, db::Value>> p{{"EMPRESA", db::Value(empresa_atual)},
                                                         {"DEVOLUCAO", db::Value(kDevolucao)},
                                                         {"CANCELADA", db::Value(QStringLiteral("NFE Cancelada"))},
                                                         {"INUTILIZADA", db::Value(QStringLiteral("NFE Inutilizada"))},
                                                         {"CHAVE_ACESSO", db::Value(k)}};
        if (!criando) {
            p.emplace_back("SERIE", db::Value(serie));
            p.emplace_back("NUMERO", db::Value(numero));
        }
        // Each side summed on its own: joining both sides would count every line of one once
        // per line of the other.
        const std::vector<LinhaDevolucao> devolvida = le_linhas(
            "SELECT SUM(IND.QUANTIDADE) AS TOTAL_QTDE_DEVOLVIDA FROM MOV_IT_NOTA_VENDA_PRODUTO IND "
            "WHERE EXISTS (SELECT 1 " + devolucoes +
                " AND IND.EMPRESA = ND.EMPRESA AND IND.SERIE = ND.SERIE AND IND.NUMERO = ND.NUMERO)",
            p);
        auto p2 = p;
        // The sold invoice's series and number come from a reference row of an earlier return.
        // Without such a return there is no row, and the check ends without a message.
        const std::vector<LinhaDevolucao> origem = le_linhas(
            "SELECT FIRST 1 IR.SERIE_NOTA_FISCAL, IR.NUMERO_NOTA_FISCAL FROM MOV_IT_NOTA_VENDA_REFERENCIADA IR "
            "WHERE IR.EMPRESA = :EMPRESA AND REPLACE(IR.IDENTIFICACAO_ARQUIVO_XML, ' ', '') = :CHAVE_ACESSO "
            "AND IR.NUMERO_NOTA_FISCAL IS NOT NULL AND EXISTS (SELECT 1 " +
                devolucoes + " AND ND.SERIE = IR.SERIE AND ND.NUMERO = IR.NUMERO)",
            p2);
        if (origem.empty() || devolvida.empty()) {
            return;
        }
        const db::Value numero_origem = de(origem.front(), "NUMERO_NOTA_FISCAL");
        const std::vector<LinhaDevolucao> faturada = le_linhas(
            "SELECT SUM(QUANTIDADE) AS TOTAL_QTDE FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = :EMPRESA "
            "AND SERIE = :SERIE AND NUMERO = :NUMERO",
            {{"EMPRESA", db::Value(empresa_atual)},
             {"SERIE", de(origem.front(), "SERIE_NOTA_FISCAL")},
             {"NUMERO", numero_origem}});
        // The totals are over the whole invoice, not per product. With 10 sold, 9 returned passes
        // and 10 or more stops. An invoice without a quantity sums to 0 and is let through.
        const double total = faturada.empty() ? 0 : de(faturada.front(), "TOTAL_QTDE").asDouble();
        const double devolvido = de(devolvida.front(), "TOTAL_QTDE_DEVOLVIDA").asDouble();
        if (total > 0 && !(total > devolvido)) {
            mostra_mensagem(QStringLiteral("Todos os itens da nota nº ") + numero_origem.asString() +
                                QStringLiteral(" já foram devolvidos. Verifique..."),
                            true);
        }
    };
    // A given key wins over the grid, which lets the check run on the sold invoice before any
    // reference row exists.
    if (!chave.trimmed().isEmpty()) {
        confere(chave);
        return;
    }
    db::ClientDataSet r;
    r.cloneCursor(nf.cdsit_nota_venda_referenciada);
    for (r.first(); !r.eof(); r.next()) {
        confere(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString());
    }
}

namespace {

// One order line behind a returned line, as the settlement reads it.
struct LinhaPedido {
    QString status_pedido;
    // Stays 0 when the outer join finds no live order line, for example a cancelled one; the
    // settlement skips such rows.
    int numero = 0;
    int seq = 0;
    int produto = 0;
    QString status_item;
    double quantidade_pedido = 0;
    double valor_pedido = 0;
    // The quantity on the invoice line that was read: the return's line when it carries its own
    // order link, or the sold invoice's line when the order is reached by key.
    double quantidade_nota = 0;
};

// Lists the order lines linked to one invoice. The invoice is found by its XML name when one is
// given, and series and number are then ignored; with an empty name they are the search.
std::vector<LinhaPedido> le_linhas_pedido(int serie, int numero, const QString& identificacao) {
    // Each run matches by one way only: an invoice whose XML name is empty would otherwise
    // match the run by number and series.
    const std::string filtro = identificacao.isEmpty() ? "AND N.NUMERO = :NUMERO AND N.SERIE = :SERIE "
                                                       : "AND N.IDENTIFICACAO_ARQUIVO_XML_NFE = :IDENTIFICACAO ";
    std::vector<std::pair<const char*, db::Value>> p{{"EMPRESA", db::Value(empresa_atual)},
                                                     {"CANCELADO", db::Value(QStringLiteral("Cancelado"))}};
    if (identificacao.isEmpty()) {
        p.emplace_back("NUMERO", db::Value(numero));
        p.emplace_back("SERIE", db::Value(serie));
    } else {
        p.emplace_back("IDENTIFICACAO", db::Value(identificacao));
    }
    // Lines without an order link are filtered out. The cancelled test sits in the join, so such
    // an order line leaves a row with null order columns instead of removing it. A null order line
    // status has to be admitted explicitly, as "<>" is not true for null.
    const std::vector<LinhaDevolucao> linhas = le_linhas(
        "SELECT P.STATUS AS STATUS_PEDIDO, IP.NUMERO, IP.SEQ, IP.PRODUTO, IP.STATUS AS STATUS_ITEM_PEDIDO, "
        "IP.QUANTIDADE AS QUANTIDADE_ITEM_PEDIDO, IP.VALOR AS VALOR_ITEM_PEDIDO, I.QUANTIDADE AS QUANTIDADE_ITEM_NOTA "
        "FROM MOV_NOTA_FISCAL_VENDA N "
        "LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO "
        "LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA IP ON IP.EMPRESA = I.EMPRESA AND IP.NUMERO = I.NUMERO_PEDIDO_IMPORTADO "
        "AND IP.SEQ = I.SEQ_PEDIDO_IMPORTADO AND (IP.STATUS <> :CANCELADO OR IP.STATUS IS NULL) "
        "LEFT OUTER JOIN MOV_PEDIDO_VENDA P ON P.EMPRESA = IP.EMPRESA AND P.NUMERO = IP.NUMERO "
        "WHERE N.EMPRESA = :EMPRESA AND I.NUMERO_PEDIDO_IMPORTADO IS NOT NULL " +
            filtro + "ORDER BY IP.NUMERO, IP.SEQ",
        p);
    std::vector<LinhaPedido> r;
    for (const LinhaDevolucao& l : linhas) {
        LinhaPedido x;
        x.status_pedido = de(l, "STATUS_PEDIDO").asString();
        x.numero = de(l, "NUMERO").asInteger();
        x.seq = de(l, "SEQ").asInteger();
        x.produto = de(l, "PRODUTO").asInteger();
        x.status_item = de(l, "STATUS_ITEM_PEDIDO").asString();
        x.quantidade_pedido = de(l, "QUANTIDADE_ITEM_PEDIDO").asDouble();
        x.valor_pedido = de(l, "VALOR_ITEM_PEDIDO").asDouble();
        x.quantidade_nota = de(l, "QUANTIDADE_ITEM_NOTA").asDouble();
        r.push_back(x);
    }
    return r;
}

// The columns an order line's copy carries, as far as the database has them.
std::vector<std::string> colunas_item_pedido(db::Transaction* tx) {
    // The list must keep the key columns and the ones divide replaces, or the copy would repeat
    // the old line's number or quantity.
    static const char* const kColunas[] = {
        "EMPRESA", "NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "QUANTIDADE", "VALOR", "PERCENTUAL_DESCONTO", "TOTAL",
        "PESO_BRUTO", "PESO_LIQUIDO", "VOLUME", "CUBAGEM", "QUANTIDADE_FATURADA", "PRECO_CUSTO", "CUSTO_MEDIO",
        "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "ITEM_CANCELADO", "DATA_INCLUSAO", "HASH_MD5", "REFERENCIA",
        "SITE_ITEM_PEDIDO", "HORA_INCLUSAO", "DATA_CANCELAMENTO", "HORA_CANCELAMENTO", "NUMERO_PEDIDO_COMPRA",
        "VALOR_ORIGINAL", "VALOR_COM_DESCONTO", "VALOR_FRETE", "VALOR_DESPESA", "NUMERO_ENTREGA_SITE", "STATUS",
        "NUMERO_LANCTO_NFE_COMPRA_LIB", "CONJUNTO_PRODUTO", "PREVISAO_ENTREGA_SITE", "PRECO_BASE_FORNECEDOR",
        "PERCENTUAL_COMISSAO_PARCEIRO"};
    // Firebird's system table tells which columns this database really has. The names are trimmed
    // because they are stored padded with blanks and would not match the list otherwise.
    db::Statement st(dm->Firebird,
                     "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'MOV_IT_PEDIDO_VENDA'",
                     tx);
    st.execute();
    std::vector<std::string> existentes;
    while (st.next()) {
        existentes.push_back(st.field(0).asString().trimmed().toStdString());
    }
    std::vector<std::string> r;
    for (const char* c : kColunas) {
        if (std::find(existentes.begin(), existentes.end(), c) != existentes.end()) {
            r.emplace_back(c);
        }
    }
    return r;
}

RegistroHash hash_item_pedido(int numero, int seq) {
    return registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"), {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                                 {QStringLiteral("NUMERO"), QString::number(numero)},
                                                                 {QStringLiteral("SEQ"), QString::number(seq)}});
}

double dois(double v) {
    return arredonda_valor(v, 2);
}

// Writes the order decisions inside the caller's transaction. Its digest steps share the global
// registros_hash: verifica replaces the list and grava works on whatever is in it, so no other
// digest step may come between a verifica and its grava.
class Liquidacao {
public:
    explicit Liquidacao(db::Transaction& tx) : tx_(tx) {}

    void executa(const std::string& sql, const std::vector<std::pair<const char*, db::Value>>& p) {
        db::Statement st(dm->Firebird, sql, &tx_);
        for (const auto& [nome, valor] : p) {
            st.param(nome) = valor;
        }
        st.execute();
    }
    void verifica(const RegistroHash& r) {
        registros_hash = {r};
        verifica_hash_registros(dm->Firebird);
    }
    void grava() { grava_hash_registros(dm->Firebird); }

    // A copy of the order line with the quantity returned, under the order's next line number.
    int divide(const LinhaPedido& l, const QString& status, bool sem_compra) {
        // The catalogue is read at the first split and the column list reused for the later ones.
        if (colunas_.empty()) {
            colunas_ = colunas_item_pedido(&tx_);
        }
        const std::vector<LinhaDevolucao> m = le_linhas("SELECT COALESCE(MAX(SEQ), 0) AS SEQ FROM MOV_IT_PEDIDO_VENDA "
                                               "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                                               {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(l.numero)}}, &tx_);
        const int nova = de(m.front(), "SEQ").asInteger() + 1;
        std::string destino, origem;
        for (const std::string& c : colunas_) {
            destino += (destino.empty() ? "" : ", ") + c;
            std::string v = c;
            // A bare parameter in a SELECT list gives Firebird no type to go by, hence the casts.
            // Columns without a branch here are copied from the source line as they are.
            if (c == "SEQ") v = "CAST(:SEQ_NOVO AS INTEGER)";
            else if (c == "QUANTIDADE") v = "CAST(:QUANTIDADE AS DOUBLE PRECISION)";
            else if (c == "TOTAL") v = "CAST(:TOTAL AS DOUBLE PRECISION)";
            else if (c == "QUANTIDADE_FATURADA") v = "CAST(:QUANTIDADE_FATURADA AS DOUBLE PRECISION)";
            else if (c == "STATUS") v = "CAST(:STATUS AS VARCHAR(30))";
            else if (sem_compra && (c == "NUMERO_PEDIDO_COMPRA" || c == "NUMERO_LANCTO_NFE_COMPRA_LIB")) v = "NULL";
            origem += (origem.empty() ? "" : ", ") + v;
        }
        // The new line starts with nothing billed, and its total comes from the order price: 3
        // units returned at 12.50 give 37.50.
        executa("INSERT INTO MOV_IT_PEDIDO_VENDA (" + destino + ") SELECT " + origem +
                    " FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ",
                {{"SEQ_NOVO", db::Value(nova)},
                 {"QUANTIDADE", db::Value(dois(l.quantidade_nota))},
                 {"TOTAL", db::Value(dois(l.valor_pedido * l.quantidade_nota))},
                 {"QUANTIDADE_FATURADA", db::Value(0.0)},
                 {"STATUS", db::Value(status)},
                 {"EMPRESA", db::Value(empresa_atual)},
                 {"NUMERO", db::Value(l.numero)},
                 {"SEQ", db::Value(l.seq)}});
        // No check comes before this, as the line is new. Its copied HASH_MD5 belongs to the
        // source line, so a digest is made for it here. This replaces the global list, and a
        // caller must fill that list again before its next grava.
        registros_hash = {hash_item_pedido(l.numero, nova)};
        grava();
        return nova;
    }
    // The existing line keeps what was not returned.
    void reduz(const LinhaPedido& l) {
        // The right-hand sides work on the quantity before the update, so a line of 10 at 5.00
        // with 4 returned becomes 6 with a total of 30.00.
        verifica(hash_item_pedido(l.numero, l.seq));
        executa("UPDATE MOV_IT_PEDIDO_VENDA SET QUANTIDADE = QUANTIDADE - :Q, TOTAL = VALOR * (QUANTIDADE - :Q2) "
                "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ",
                {{"Q", db::Value(dois(l.quantidade_nota))},
                 {"Q2", db::Value(dois(l.quantidade_nota))},
                 {"EMPRESA", db::Value(empresa_atual)},
                 {"NUMERO", db::Value(l.numero)},
                 {"SEQ", db::Value(l.seq)}});
        grava();
    }

    // Cancels what was returned from the order. An order already cancelled, or a line without a
    // positive quantity, is left untouched.
    void cancela(const LinhaPedido& l) {
        if (l.status_pedido == QLatin1String("Cancelado") || !(l.quantidade_nota > 0)) {
            return;
        }
        // Both sides are rounded to cents of a unit before comparing. With 10 ordered and 4
        // returned, a new cancelled line of 4 appears and the old one keeps 6; with 10 returned
        // the line itself is cancelled.
        if (dois(l.quantidade_nota) < dois(l.quantidade_pedido)) {
            divide(l, QStringLiteral("Cancelado"), false);
            reduz(l);
        } else {
            verifica(hash_item_pedido(l.numero, l.seq));
            executa("UPDATE MOV_IT_PEDIDO_VENDA SET STATUS = :STATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                    "AND SEQ = :SEQ",
                    {{"STATUS", db::Value(QStringLiteral("Cancelado"))},
                     {"EMPRESA", db::Value(empresa_atual)},
                     {"NUMERO", db::Value(l.numero)},
                     {"SEQ", db::Value(l.seq)}});
            grava();
        }
        // Counts what is still live in the order after the write above, so it has to read in the
        // same transaction. Lines with a null status count as live.
        const std::vector<LinhaDevolucao> s = le_linhas(
            "SELECT COALESCE(SUM(QUANTIDADE), 0) AS QUANTIDADE FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA "
            "AND NUMERO = :NUMERO AND (STATUS <> :CANCELADO OR STATUS IS NULL)",
            {{"EMPRESA", db::Value(empresa_atual)},
             {"NUMERO", db::Value(l.numero)},
             {"CANCELADO", db::Value(QStringLiteral("Cancelado"))}},
            &tx_);
        // Nothing live is left, so the order header gets the reason and date of cancellation, with
        // its own digest checked before and made again after.
        if (dois(de(s.front(), "QUANTIDADE").asDouble()) == 0) {
            verifica(registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"), {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                                        {QStringLiteral("NUMERO"), QString::number(l.numero)}}));
            executa("UPDATE MOV_PEDIDO_VENDA SET MOTIVO_CANCELAMENTO = :MOTIVO, DATA_CANCELAMENTO = :DATA "
                    "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                    {{"MOTIVO", db::Value(QStringLiteral("Produto Devolvido"))},
                     {"DATA", db::Value(relogio().date())},
                     {"EMPRESA", db::Value(empresa_atual)},
                     {"NUMERO", db::Value(l.numero)}});
            grava();
        }
    }

    // Puts the order line back to pending. With estorno the ties to the purchase order are cut as
    // well; without it they stay and the purchase orders are confirmed again. A line already
    // pending is skipped entirely.
    void reabre(const LinhaPedido& l, bool estorno) {
        if (l.status_item == QLatin1String("Pendente")) {
            return;
        }
        verifica(hash_item_pedido(l.numero, l.seq));
        // With 10 ordered and 4 returned, the old line keeps 6 with its status and purchase links,
        // and a new pending line of 4 is made without them.
        if (estorno && dois(l.quantidade_nota) < dois(l.quantidade_pedido)) {
            const int nova = divide(l, QStringLiteral("Pendente"), true);
            reduz(l);
            // divide and reduz each left the list with one line; both are listed here so that the
            // digests are made again from their final contents.
            registros_hash = {hash_item_pedido(l.numero, l.seq), hash_item_pedido(l.numero, nova)};
            grava();
        } else {
            // Here the line is not split. A plain reopening of 4 out of 10 billed makes the whole
            // line pending and lowers its billed quantity to 6.
            executa(std::string("UPDATE MOV_IT_PEDIDO_VENDA SET STATUS = :STATUS, "
                                "QUANTIDADE_FATURADA = QUANTIDADE_FATURADA - :Q") +
                        (estorno ? ", NUMERO_PEDIDO_COMPRA = NULL, NUMERO_LANCTO_NFE_COMPRA_LIB = NULL" : "") +
                        " WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ",
                    {{"STATUS", db::Value(QStringLiteral("Pendente"))},
                     {"Q", db::Value(l.quantidade_nota)},
                     {"EMPRESA", db::Value(empresa_atual)},
                     {"NUMERO", db::Value(l.numero)},
                     {"SEQ", db::Value(l.seq)}});
            grava();
        }
        // Purchase orders linked to any line of this sales order go back to "Confirmado", not just
        // the one of the line reopened.
        if (!estorno) {
            const std::vector<LinhaDevolucao> compras = le_linhas(
                "SELECT DISTINCT NUMERO_PEDIDO_COMPRA FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA "
                "AND NUMERO = :NUMERO AND NUMERO_PEDIDO_COMPRA IS NOT NULL",
                {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(l.numero)}}, &tx_);
            for (const LinhaDevolucao& c : compras) {
                executa("UPDATE MOV_PEDIDO_COMPRA SET STATUS = :STATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                        {{"STATUS", db::Value(QStringLiteral("Confirmado"))},
                         {"EMPRESA", db::Value(empresa_atual)},
                         {"NUMERO", de(c, "NUMERO_PEDIDO_COMPRA")}});
            }
        }
    }

private:
    // Held by reference, so the transaction has to outlive this object.
    db::Transaction& tx_;
    std::vector<std::string> colunas_;
};

// The order-option window until an answer stands; "Cancelar" only with the prevention password.
// Without the window there is no answer at all.
std::optional<QString> pergunta_pedido(int pedido, QWidget* janela) {
    // The window learns through this global which order it is asking about, and its answer comes
    // back in texto_retorno.
    numero_pedido_venda_opcao = QString::number(pedido);
    const QString titulo = janela ? janela->windowTitle() : titulo_tela_atual;
    for (;;) {
        texto_retorno.clear();
        // No value means the window could not be opened, which is different from an empty answer:
        // the caller gives up the settlement for the first and skips the order for the second.
        if (!abre_tela_ou_avisa(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"), QStringLiteral("Pedido de Venda"),
                                janela)) {
            return std::nullopt;
        }
        if (texto_retorno != QLatin1String("Cancelar")) {
            break;
        }
        // Cancelling needs the password, requested in the name of the logged-in user. If it is not
        // confirmed the loop shows the window again, so another option can still be chosen.
        usuario_prevencao_solicitado = usuario_logado;
        if (confirma_senha_prevencao()) {
            break;
        }
    }
    titulo_tela_atual = titulo;
    return texto_retorno.trimmed();
}

}  // namespace

// Applies the user's decision on each order behind a return. It acts while the invoice has one of
// the statuses listed below and its nature is flagged as a return; otherwise it leaves without
// asking.
void atualiza_pedidos_venda_devolucao(NotaFiscalVenda& nf, QWidget* janela) {
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    static const QStringList aceitos{"Pendente",      "NFE Pendente",  "NFE Gerada",    "NFSE Pendente",
                                     "NFSE Gerada",   "NFCE Pendente", "NFCE Gerada"};
    if (!aceitos.contains(n.fieldByName("STATUS").asString())) {
        return;
    }
    nf.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf.dspnatureza_operacao.param("CADASTRO") = n.fieldByName("NATUREZA_OPERACAO_01").asString();
    nf.dspnatureza_operacao.abre(nf.qrynatureza_operacao);
    if (nf.qrynatureza_operacao.fieldByName("DEVOLUCAO").asString() != QLatin1String("2")) {
        return;
    }
    const int serie = n.fieldByName("SERIE").asInteger();
    const int numero = n.fieldByName("NUMERO").asInteger();

    // First every question, then every write in one transaction: a failing statement leaves
    // every order as it was.
    struct Decisao {
        LinhaPedido linha;
        // One of the three known answers, or "Não Alterar" for other text. It is stored on the
        // lines of the return as well as steering the writes.
        QString decisao;
    };
    std::vector<Decisao> decisoes;
    numero_pedido_venda_opcao.clear();
    // One question per order, also when several returned invoices billed it.
    std::map<int, QString> respostas;
    // The return's own lines that carry order links are the same for every referenced row:
    // they are settled once, or an order line would be cancelled or split once per reference.
    const std::vector<LinhaPedido> proprias = le_linhas_pedido(serie, numero, {});
    // The first row decides: if its order was found, the return's own links are used, otherwise
    // the orders are looked up through the referenced invoices. Own links also carry the quantity
    // actually returned, which a key lookup does not.
    const bool usaProprias = !proprias.empty() && !proprias.front().status_pedido.isEmpty();
    bool propriasLidas = false;
    std::set<QString> chaves;
    db::ClientDataSet r;
    r.cloneCursor(nf.cdsit_nota_venda_referenciada);
    // The reference rows drive the loop even when the return's own lines are used, so without a
    // reference nothing is settled.
    for (r.first(); !r.eof(); r.next()) {
        std::vector<LinhaPedido> linhas;
        if (usaProprias) {
            if (propriasLidas) {
                continue;
            }
            propriasLidas = true;
            linhas = proprias;
        } else {
            const QString chave = r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString().remove(QLatin1Char(' '));
            // A key referenced twice still returns its invoice once.
            if (chave.isEmpty() || !chaves.insert(chave).second) {
                continue;
            }
            // The stored XML name is the access key plus this ending, so the lookup by name needs
            // it added.
            linhas = le_linhas_pedido(0, 0, chave + QStringLiteral("-nfe.xml"));
        }
        for (const LinhaPedido& l : linhas) {
            if (!(l.numero > 0)) {
                continue;
            }
            auto achada = respostas.find(l.numero);
            if (achada == respostas.end()) {
                // Without an answer the function returns at once. Nothing has been written yet, so
                // answers given for earlier orders are dropped with it.
                const std::optional<QString> r = pergunta_pedido(l.numero, janela);
                if (!r) {
                    return;
                }
                achada = respostas.emplace(l.numero, *r).first;
            }
            const QString& resposta = achada->second;
            // An empty answer leaves the order out altogether. It is remembered like the others,
            // so the user is not asked again for the order's next line.
            if (resposta.isEmpty()) {
                continue;
            }
            // An unknown answer is still recorded as a decision: the return is stamped with it
            // while the order stays as it is.
            const bool conhecida = resposta == QLatin1String("Cancelar") || resposta == QLatin1String("Reabrir") ||
                                   resposta == QLatin1String("Estornar");
            decisoes.push_back({l, conhecida ? resposta : QStringLiteral("Não Alterar")});
        }
    }
    if (decisoes.empty()) {
        return;
    }

    db::Transaction& tx = dm->Firebird.defaultTransaction();
    // A transaction already running is joined rather than replaced, so the commit or rollback
    // below also covers what it held before.
    tx.startIfNone();
    try {
        // The return's header and the lines the decisions are written on keep digests that hold
        // (one already broken stays so): checked before any write, made again before the commit.
        std::set<int> produtos;
        for (const Decisao& d : decisoes) {
            produtos.insert(d.linha.produto);
        }
        // The header is on the list because it receives the order situation. Lines are listed by
        // product, matching the update below, which stamps every line of the return with that
        // product.
        std::vector<RegistroHash> devolucao{registro_hash_nota_venda(serie, numero)};
        for (const LinhaDevolucao& l :
             le_linhas("SELECT SEQ, PRODUTO FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
                       "AND NUMERO = :NUMERO ORDER BY SEQ",
                       {{"EMPRESA", db::Value(empresa_atual)}, {"SERIE", db::Value(serie)}, {"NUMERO", db::Value(numero)}},
                       &tx)) {
            if (produtos.count(de(l, "PRODUTO").asInteger()) > 0) {
                devolucao.push_back(registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                                  {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                   {QStringLiteral("SERIE"), QString::number(serie)},
                                                   {QStringLiteral("NUMERO"), QString::number(numero)},
                                                   {QStringLiteral("SEQ"), de(l, "SEQ").asString()}}));
            }
        }
        // The list is lent to the global for the check and taken back afterwards, because the
        // settlement steps overwrite registros_hash with their own records.
        registros_hash = std::move(devolucao);
        verifica_hash_registros(dm->Firebird);
        devolucao = std::move(registros_hash);
        Liquidacao liq(tx);
        for (const Decisao& d : decisoes) {
            // The update goes by product, not by line. When two decisions concern the same
            // product, the later one is what the lines keep.
            liq.executa("UPDATE MOV_IT_NOTA_VENDA_PRODUTO SET NOTA_DEVOLUCAO_ACAO_PEDIDO = :ACAO WHERE EMPRESA = :EMPRESA "
                        "AND SERIE = :SERIE AND NUMERO = :NUMERO AND PRODUTO = :PRODUTO",
                        {{"ACAO", db::Value(d.decisao)},
                         {"EMPRESA", db::Value(empresa_atual)},
                         {"SERIE", db::Value(serie)},
                         {"NUMERO", db::Value(numero)},
                         {"PRODUTO", db::Value(d.linha.produto)}});
            QString situacao;
            if (d.decisao == QLatin1String("Cancelar")) {
                liq.cancela(d.linha);
                situacao = QStringLiteral("Cancelado");
            } else if (d.decisao == QLatin1String("Reabrir")) {
                liq.reabre(d.linha, false);
                situacao = QStringLiteral("Reaberto");
            } else if (d.decisao == QLatin1String("Estornar")) {
                liq.reabre(d.linha, true);
                situacao = QStringLiteral("Estornado");
            } else {
                situacao = QStringLiteral("Não Alterado");
            }
            // The header has one column for the situation and is rewritten for each decision, so
            // with several orders the last one processed stands.
            liq.executa("UPDATE MOV_NOTA_FISCAL_VENDA SET SITUACAO_PEDIDO_VENDA_ORIGINAL = :SITUACAO "
                        "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO",
                        {{"SITUACAO", db::Value(situacao)},
                         {"EMPRESA", db::Value(empresa_atual)},
                         {"SERIE", db::Value(serie)},
                         {"NUMERO", db::Value(numero)}});
        }
        // The return's own records go back on the list now that its header and lines have their
        // final contents, and their digests are made again before the commit.
        registros_hash = std::move(devolucao);
        grava_hash_registros(dm->Firebird);
        registros_hash.clear();
        tx.commit();
    } catch (...) {
        // The transaction may already have ended when the failure comes from the commit, so it is
        // rolled back just when still active. The digest list is emptied and the error passed on,
        // so the caller learns that no decision was applied.
        if (tx.active()) {
            tx.rollback();
        }
        registros_hash.clear();
        throw;
    }
}

}  // namespace zx
