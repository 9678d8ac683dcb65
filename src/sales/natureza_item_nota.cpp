/*
 * Sets a product line's operation nature together with the tax rates that follow from it, and
 * picks the tax columns the product grid shows. A nature typed or looked up takes the same path:
 * the line's product is read, then the nature, then the nature is checked against the customer,
 * and the line is either filled or emptied. The reads leave their rows in the window's shared
 * queries, and the filling step takes its values from there, so that order matters. Column display
 * works apart from the lines: a listener on the invoice header reruns it when the first nature
 * changes.
 */
#include "sales/natureza_item_nota.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/modelo_grade.h"
#include "sales/cabecalho_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QTableView>

#include <map>
#include <memory>

namespace zx {
namespace natureza_item {

// zera_aliquotas_item sets these to 0 and aplica_aliquotas_item fills them; a rate added to one
// must be added to the other, or a refused nature would leave a stale rate on the line.
const char* const kAliquotas[] = {"ALIQUOTA_IMPORTACAO",    "ALIQUOTA_IPI",           "ALIQUOTA_ICMS",
                                  "ALIQUOTA_ICMS_DESTINO",  "ALIQUOTA_FCP_DESTINO",   "ALIQUOTA_INTERESTADUAL",
                                  "PERCENTUAL_PARTILHA"};

QString texto(db::ClientDataSet& ds, const char* coluna) {
    return ds.fieldByName(coluna).asString();
}

// Rounds to two decimals before storing, so code that reads a rate back from the line sees the
// rounded figure.
void poe(db::ClientDataSet& item, const char* coluna, double valor) {
    item.fieldByName(coluna).setValue(arredonda_valor(valor, 2));
}

// A line already being edited or inserted keeps its pending changes; an empty dataset has no row
// to edit, so one is appended.
void edita(db::ClientDataSet& item) {
    if (item.state() == db::ClientDataSet::State::Browse) {
        item.isEmpty() ? item.append() : item.edit();
    }
}

// The window's product of the line (none: false).
bool leProduto(NotaFiscalVenda& nf) {
    // Reopened for the line's current PRODUTO on each call; the row stays in qryproduto, where
    // aceitaNatureza takes the rates from.
    nf.dspproduto.param("EMPRESA") = empresa_atual;
    nf.dspproduto.param("CADASTRO") = nf.cdsit_nota_venda_produto.fieldByName("PRODUTO").asInteger();
    nf.dspproduto.abre(nf.qryproduto);
    return nf.qryproduto.fieldByName("CADASTRO").asInteger() > 0;
}

bool leNatureza(NotaFiscalVenda& nf, const QString& codigo) {
    nf.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf.dspnatureza_operacao.param("CADASTRO") = codigo;
    nf.dspnatureza_operacao.abre(nf.qrynatureza_operacao);
    return !texto(nf.qrynatureza_operacao, "CADASTRO").trimmed().isEmpty();
}

// The line's printed description of its nature, where the line keeps one (it is shown, not
// stored).
void descricaoNatureza(db::ClientDataSet& item, const db::Value& descricao) {
    if (db::Field* f = item.findField("DESCRICAO_NATUREZA_OPERACAO")) {
        f->setValue(descricao);
    }
}

void recusaNatureza(db::ClientDataSet& item) {
    item.fieldByName("NATUREZA_OPERACAO").clear();
    descricaoNatureza(item, db::Value());
    zera_aliquotas_item(item);
}

// A nature found and fitting the customer: the line takes it, its description and the rates
// of the window's current product.
void aceitaNatureza(Tfrmmov_nota_fiscal_venda& janela) {
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& item = nf.cdsit_nota_venda_produto;
    item.fieldByName("NATUREZA_OPERACAO").setValue(texto(nf.qrynatureza_operacao, "CADASTRO").trimmed());
    descricaoNatureza(item, nf.qrynatureza_operacao.fieldByName("DESCRICAO_NOTA_FISCAL").value());
    // Runs after NATUREZA_OPERACAO is stored, because aplica_aliquotas_item reads the nature from
    // the line and not from the query.
    aplica_aliquotas_item(item, nf.cdsnota_fiscal_venda, aliquotas_produto_item(nf.qryproduto),
                          janela.ano_nota_referenciada());
}

}  // namespace natureza_item

AliquotasProdutoItem aliquotas_produto_item(db::ClientDataSet& produto) {
    using namespace natureza_item;
    // The values go by position, so they must follow the member order of AliquotasProdutoItem:
    // importacao, ipi, icms, tributo_icms.
    return {produto.fieldByName("ALIQUOTA_IMPORTACAO").asFloat(), produto.fieldByName("ALIQUOTA_IPI").asFloat(),
            produto.fieldByName("ALIQUOTA_ICMS").asFloat(), produto.fieldByName("TRIBUTO_ICMS").asString()};
}

void zera_aliquotas_item(db::ClientDataSet& item) {
    using namespace natureza_item;
    for (const char* c : kAliquotas) {
        item.fieldByName(c).setValue(0.0);
    }
}

void aplica_aliquotas_item(db::ClientDataSet& item, db::ClientDataSet& nota, const AliquotasProdutoItem& p,
                           int ano_nota_referenciada) {
    using namespace natureza_item;
    const QString natureza = texto(item, "NATUREZA_OPERACAO");
    const QString consumidor = texto(nota, "NOTA_VENDA_CONSUMIDOR_FINAL");
    const QString finalidade = texto(nota, "FINALIDADE_EMISSAO_NFE");
    const QString empresa = dm->qryempresa.fieldByName("ESTADO").asString();
    const QString cliente = texto(nota, "ESTADO_CLIENTE");
    // Import tax applies to natures starting with 3 alone: with a product rate of 14, nature 3102
    // gives 14 and 5102 gives 0. A negative product rate also ends as 0.
    poe(item, "ALIQUOTA_IMPORTACAO", natureza.startsWith(u'3') && p.importacao > 0 ? p.importacao : 0.0);
    poe(item, "ALIQUOTA_IPI", obtem_aliquota_ipi_produto(natureza, p.ipi));
    // The goods of a return come from the customer: only the ICMS rule sees the states swapped.
    const bool devolucao = finalidade == QStringLiteral("Devolução");
    // On a return from a customer in PR to a company in SP, the ICMS rule gets PR as origin and SP
    // as destination, while the calls further down still get SP first.
    const QString estado_origem = devolucao ? cliente : empresa;
    const QString estado_destino = devolucao ? empresa : cliente;
    poe(item, "ALIQUOTA_ICMS",
        obtem_aliquota_icms_produto(natureza, consumidor, texto(nota, "CNPJ_CPF_CLIENTE"), texto(nota, "IE_RG_CLIENTE"),
                                    estado_origem, estado_destino, p.tributo_icms, p.icms));
    poe(item, "ALIQUOTA_ICMS_DESTINO",
        obtem_aliquota_icms_destino(natureza, consumidor, texto(item, "CLASSIFICACAO_FISCAL"), empresa, cliente,
                                    p.tributo_icms, p.icms));
    poe(item, "ALIQUOTA_FCP_DESTINO", obtem_aliquota_fcp(natureza, consumidor, empresa, cliente, p.tributo_icms, p.icms));
    poe(item, "ALIQUOTA_INTERESTADUAL",
        obtem_aliquota_interestadual(natureza, consumidor, empresa, cliente, p.tributo_icms, p.icms));
    poe(item, "PERCENTUAL_PARTILHA",
        obtem_percentual_partilha_icms(empresa, cliente, consumidor, texto(nota, "TIPO_IE"), finalidade, natureza,
                                       ano_nota_referenciada, nota.fieldByName("SERIE").asInteger(),
                                       nota.fieldByName("NUMERO").asInteger()));
    // An interstate sale to a final consumer is taxed at the interstate rate.
    const double interestadual = item.fieldByName("ALIQUOTA_INTERESTADUAL").asFloat();
    // Must come after the ICMS rate is written, since it overwrites it: an ICMS rate of 18 with an
    // interstate rate of 12 ends as 12, while an interstate rate of 0 leaves the 18.
    if (interestadual != 0) {
        item.fieldByName("ALIQUOTA_ICMS").setValue(interestadual);
    }
}

// The line is written without being opened here, so the caller must have it in edit or insert;
// consulta_natureza_item opens it itself.
void natureza_item_digitada(Tfrmmov_nota_fiscal_venda& janela, const QString& t) {
    using namespace natureza_item;
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& item = nf.cdsit_nota_venda_produto;
    if (!leProduto(nf)) {
        // Without a product there are no rates to start from: nature, IPI and ICMS become null
        // rather than 0, and the destination, interstate and sharing rates become 0.
        for (const char* c : {"NATUREZA_OPERACAO", "ALIQUOTA_IPI", "ALIQUOTA_ICMS"}) {
            item.fieldByName(c).clear();
        }
        descricaoNatureza(item, db::Value());
        for (const char* c : {"ALIQUOTA_ICMS_DESTINO", "ALIQUOTA_FCP_DESTINO", "ALIQUOTA_INTERESTADUAL", "PERCENTUAL_PARTILHA"}) {
            item.fieldByName(c).setValue(0.0);
        }
        return;
    }
    if (!leNatureza(nf, t.trimmed()) || !valida_natureza_operacao_estado_cliente(t.trimmed(), nf.cdsnota_fiscal_venda)) {
        recusaNatureza(item);
        return;
    }
    aceitaNatureza(janela);
}

void consulta_natureza_item(Tfrmmov_nota_fiscal_venda& janela) {
    using namespace natureza_item;
    if (!janela.emEdicao()) {
        return;
    }
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& item = nf.cdsit_nota_venda_produto;
    if (!item.active() || !leProduto(nf)) {
        return;
    }
    // The lookup answers through these globals. Clearing them first means that a screen closed
    // without a choice leaves an empty text and not the result of an earlier lookup.
    texto_retorno.clear();
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_natureza_operacao"), &janela);
    titulo_tela_atual = janela.windowTitle();
    const QString escolhida = texto_retorno.trimmed();
    // Nothing has been written to the line yet, so leaving here keeps its nature and rates. A text
    // longer than 8 characters is treated as no choice.
    if (escolhida.isEmpty() || escolhida.size() > 8) {
        return;
    }
    const bool achou = leNatureza(nf, escolhida);
    edita(item);
    if (!achou || !valida_natureza_operacao_estado_cliente(escolhida, nf.cdsnota_fiscal_venda)) {
        recusaNatureza(item);
        return;
    }
    aceitaNatureza(janela);
}

namespace natureza_item {

// The columns follow the header's first nature whatever writes it (typed, looked up, an
// import): a manual-tax or import nature chosen must open its columns at once.
class ColunasImpostosItens : public QObject, public ui::OuvinteDados {
public:
    explicit ColunasImpostosItens(Tfrmmov_nota_fiscal_venda& janela)
        : QObject(&janela), janela_(janela), fonte_(ui::FonteDados::de(janela.nota().cdsnota_fiscal_venda)) {
        // The name is how ajusta_colunas_impostos_itens finds an existing listener; without it
        // each call would add another one.
        setObjectName(QStringLiteral("colunas_impostos_itens"));
        fonte_->adiciona(this);
    }
    ~ColunasImpostosItens() override { fonte_->remove(this); }

    void avisoDados(ui::AvisoDados aviso, int campo) override {
        db::ClientDataSet& nota = janela_.nota().cdsnota_fiscal_venda;
        if (aviso != ui::AvisoDados::Campo || ajustando_ || !nota.active()) {
            return;
        }
        // The purpose box's own choice counts when the box is left (its exit handler).
        const db::Field* natureza = nota.findField("NATUREZA_OPERACAO_01");
        if (natureza && natureza->index() == campo) {
            ajustando_ = true;
            // Resets the flag on every way out, exceptions included; a flag left true would
            // silence the listener for good.
            struct Fim {
                bool& b;
                ~Fim() { b = false; }
            } fim{ajustando_};
            ajusta_colunas_impostos_itens(janela_);
        }
    }

private:
    Tfrmmov_nota_fiscal_venda& janela_;
    // Held so the destructor can unregister without going through janela_, whose own members are
    // already destroyed by the time QObject deletes its children.
    std::shared_ptr<ui::FonteDados> fonte_;
    bool ajustando_ = false;
};

}  // namespace natureza_item

void ajusta_colunas_impostos_itens(Tfrmmov_nota_fiscal_venda& janela) {
    using namespace natureza_item;
    // The window opening runs this first: from then on the header's changes run it too.
    if (!janela.findChild<ColunasImpostosItens*>(QStringLiteral("colunas_impostos_itens"), Qt::FindDirectChildrenOnly)) {
        new ColunasImpostosItens(janela);
    }
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& nota = nf.cdsnota_fiscal_venda;
    // A header being inserted counts although the dataset may still be empty, so a new invoice
    // gets its columns as soon as its nature is set.
    const bool cabecalho = nota.active() && (!nota.isEmpty() || nota.state() == db::ClientDataSet::State::Insert);
    // Read apart from the window's nature query, which a line being typed may hold open.
    const QString codigo = cabecalho ? texto(nota, "NATUREZA_OPERACAO_01").trimmed() : QString();
    const auto natureza = codigo.isEmpty()
                              ? std::map<QString, db::Value>{}
                              : le_linha_nota("SELECT CADASTRO, UTILIZA_IMPOSTO_MANUAL FROM CAD_NATUREZA_OPERACAO "
                                              "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                                              {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(codigo)}});
    const auto coluna_natureza = [&natureza](const char* c) {
        const auto i = natureza.find(QString::fromLatin1(c));
        return i == natureza.end() ? QString() : i->second.asString();
    };
    const bool manual = coluna_natureza("UTILIZA_IMPOSTO_MANUAL") == QLatin1String("2");
    // Taken from the row found, not from the header's text: 3102 opens the import columns only if
    // that nature is registered for the company.
    const bool importacao = coluna_natureza("CADASTRO").trimmed().startsWith(u'3');
    const bool complementar = cabecalho && texto(nota, "FINALIDADE_EMISSAO_NFE") == QLatin1String("Complementar");
    QTableView* grade = janela.tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos);
    auto* modelo = grade ? qobject_cast<ui::ModeloGrade*>(grade->model()) : nullptr;
    if (!modelo) {
        return;
    }
    const auto mostra = [&](std::initializer_list<const char*> campos, bool visivel) {
        for (const char* c : campos) {
            const int coluna = modelo->colunaDoCampo(c);
            if (coluna >= 0) {
                grade->setColumnHidden(coluna, !visivel);
            }
        }
    };
    mostra({"VALOR_UNITARIO_INVOICE", "NUMERO_ADICAO_IMPORTACAO", "SEQ_ADICAO_IMPORTACAO", "ALIQUOTA_IMPORTACAO",
            "BASE_CALCULO_IMPORTACAO", "VALOR_IMPORTACAO", "VALOR_DESPESA_ADUANEIRA", "VALOR_OPERACAO_FINANCEIRA"},
           importacao);
    // A nature such as 3102 shows this group and the import one; a complementary invoice with 5102
    // shows this group without the import columns, plus CLASSIFICACAO_FISCAL below.
    mostra({"TRIBUTO_ICMS", "TRIBUTO_SIMPLES_NACIONAL", "BASE_ICMS", "VALOR_ICMS", "TRIBUTO_IPI", "BASE_IPI", "VALOR_IPI",
            "BASE_SUBST_TRIBUTARIA", "VALOR_SUBST_TRIBUTARIA"},
           manual || importacao || complementar);
    mostra({"ALIQUOTA_ICMS", "ALIQUOTA_IPI", "ALIQUOTA_SUBST_TRIBUTARIA", "MVA_SUBST_TRIBUTARIA", "REDUCAO_SUBST_TRIBUTARIA"},
           true);
    mostra({"COMPLEMENTO"}, verifica_parametro_empresa(QStringLiteral("UTILIZA_COMPLEMENTO_ITEM_NFE")));
    mostra({"CLASSIFICACAO_FISCAL"}, complementar);
}

}  // namespace zx
