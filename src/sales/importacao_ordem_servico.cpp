// The service-order importer: the items of closed workshop orders of the invoice's customer, a
// whole order at a time; an NF-e takes the orders' products, any other kind their services.
// Items cancelled on the order are no part of it.

#include "sales/importacao_filtros.h"
#include "sales/importacao_nota.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "app/regras_nfe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>

namespace zx {
namespace importacao_ordem_servico {
namespace {

// One order's header as leOrdem read it. numero stays 0 when no row was found, and the callers
// test that instead of a separate flag.
struct Ordem {
    int numero = 0;
    int cliente = 0;
    double frete = 0, despesa = 0, desconto = 0;
    QString status;
};

// Reads the header of one order of the current company. A missing order is no error: the defaults
// come back, so a numero below 1 means there is none.
Ordem leOrdem(int numero) {
    Ordem o;
    db::Statement st(dm->Firebird, R"sql(SELECT NUMERO, CLIENTE, STATUS, VALOR_FRETE,
VALOR_DESPESA, VALOR_DESCONTO
FROM MOV_ORDEM_SERVICO
WHERE EMPRESA = :EMPRESA
AND NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    if (st.next()) {
        o.numero = st.field(0).asInteger();
        o.cliente = st.field(1).asInteger();
        o.status = st.field(2).asString();
        o.frete = st.field(3).asDouble();
        o.despesa = st.field(4).asDouble();
        o.desconto = st.field(5).asDouble();
    }
    return o;
}

const char* const kItens = R"sql(SELECT I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, PR.DESCRICAO AS DESCRICAO_PRODUTO,
PR.UNIDADE AS UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.TOTAL, PR.TRIBUTO_ICMS, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI,
PR.TIPO, PR.CLASSIFICACAO_FISCAL, PR.CODIGO_ANP, PR.REFERENCIA, I.VALOR_ORIGINAL
FROM MOV_ORDEM_SERVICO O
LEFT OUTER JOIN MOV_IT_ORDEM_SERVICO I ON I.EMPRESA = O.EMPRESA AND I.NUMERO = O.NUMERO
LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
)sql";

}  // namespace

// Both filters end in carrega, which fills the temporary table, and then leave the freight,
// expense and discount in the shared valor_ variables. These are set after the load, and
// passo_cabecalho in the invoice's routines later adds them to the header.
class Tfrmmov_nota_fiscal_venda_importacao_ordem_servico : public JanelaImportacaoNota {
public:
    explicit Tfrmmov_nota_fiscal_venda_importacao_ordem_servico(QWidget* pai) : JanelaImportacaoNota(declaracao(), pai) {
        opcao_ = monta_opcao_importacao(this, QStringLiteral(" Importar as Ordens  "), [this] { rgopcao_importacaoClick(); });

        gbordem_ = new QGroupBox(QStringLiteral(" Importação das Ordens de Serviço "), this);
        gbordem_->setObjectName(QStringLiteral("gbordem_servico"));
        auto* ln = new QHBoxLayout(gbordem_);
        ln->addWidget(new QLabel(QStringLiteral("Número"), gbordem_));
        // The first lambda gives the number back when the order exists in the company and 0 when
        // it does not.
        edtnumero_ = campoDocumento({"edtnumero_ordem_servico", "sbnumero_ordem_servico",
                                     QStringLiteral("frmcons_ordem_servico"),
                                     QStringLiteral("frmmov_ordem_servico_oficina_mecanica"),
                                     [](int numero) { return leOrdem(numero).numero; },
                                     // The lookup lists every customer's orders, searched by this one.
                                     [this] { texto_retorno = QString::number(cliente_selecionado); }},
                                    ln);
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), gbordem_);
        filtrar->setObjectName(QStringLiteral("btnfiltrar"));
        // In a QDialog a push button is auto-default, so without this Enter in the number field
        // could press Filtrar.
        filtrar->setAutoDefault(false);
        ln->addWidget(filtrar);
        ln->addStretch();
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });

        periodo_ = monta_periodo_importacao(this, QStringLiteral(" Importação das Ordens de Serviço por Período "),
                                            [this] { btnfiltrar_periodoClick(); });

        lbltipo_ = new QLabel(this);
        lbltipo_->setObjectName(QStringLiteral("lbltipo_importacao"));
        areaFiltros()->addWidget(opcao_.grupo);
        areaFiltros()->addWidget(gbordem_);
        areaFiltros()->addWidget(periodo_.grupo);
        areaFiltros()->addWidget(lbltipo_);
    }

    // Static because its result goes to the base constructor, before this object's own members
    // exist.
    static Declaracao declaracao() {
        Declaracao d;
        d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_ordem_servico");
        d.titulo = QStringLiteral("Importação das Ordens de Serviço");
        d.grade = QStringLiteral("dbordem_servico");
        // An extra column of the temporary table: carrega fills it, and the invoice takes its unit
        // price from it for service orders.
        d.colunas = {coluna_importacao("VALOR_ORIGINAL", db::ColumnInfo::Type::Float)};
        const QString qtd = QStringLiteral(",0.000");
        d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                           {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                           {"QUANTIDADE", QStringLiteral("Qtde."), qtd},
                           {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                           {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                           {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")}};
        d.prefixo_referencia = QStringLiteral("REF.ORDEM DE SERVICO N  ");
        return d;
    }

    // Shows the filter group that matches the checked option and hides the other one, then puts
    // the focus in the first field of the visible group.
    void rgopcao_importacaoClick() {
        const bool numero = opcao_.numero->isChecked();
        gbordem_->setVisible(numero);
        periodo_.grupo->setVisible(!numero);
        (numero ? edtnumero_ : periodo_.inicial)->setFocus();
    }

    // Loads one order by its number. The checks run before carrega, so a refused order leaves the
    // rows and amounts of the former filter as they were.
    void btnfiltrarClick() {
        const Ordem o = leOrdem(numeroDigitado(edtnumero_));
        // Throws on every call, so the checks below need no return: the code after them can rely
        // on an existing, closed order of the right customer.
        const auto recusa = [this](const QString& texto) {
            mostra_mensagem(texto);
            edtnumero_->setFocus();
            throw Abort();
        };
        if (o.numero < 1) {
            recusa(QStringLiteral("Nº da Ordem de Serviço não Informado ou Inexistente. Verifique..."));
        }
        if (o.status != QLatin1String("Fechada")) {
            recusa(QStringLiteral("A Ordem de Serviço encontra-se com o Status ") + o.status +
                   QStringLiteral(". Somente é Possível Importar Ordens\ncom Status \"Fechada\""));
        }
        // The number can be typed freely and the query below asks only for company and number, so
        // this check is what keeps another customer's order out.
        if (o.cliente != cliente_selecionado) {
            recusa(QStringLiteral("A Ordm de Serviço Nº ") + QString::number(o.numero) +
                   QStringLiteral(" não pertence ao cliente ") + cliente_janela_importacao(this) +
                   QStringLiteral(". Verifique..."));
        }
        db::Statement st(dm->Firebird, std::string(kItens) + R"sql(WHERE I.EMPRESA = :EMPRESA
AND I.NUMERO = :NUMERO
AND I.ITEM_CANCELADO = 'Não'
AND PR.TIPO = :TIPO
ORDER BY PR.DESCRICAO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = o.numero;
        st.param("TIPO") = tipoImportado();
        carrega(st);
        // The order's amounts are taken whole, however many of its items were loaded, and are
        // assigned rather than added, so filtering again does not count them twice.
        valor_frete = o.frete;
        valor_despesa = o.despesa;
        valor_desconto_item = o.desconto;
    }

    // Only closed orders are taken, as by number: an order still open or cancelled is no
    // invoice's source.
    void btnfiltrar_periodoClick() {
        const auto [inicial, final_] = le_periodo_importacao(periodo_);
        // ORDER BY starts with the order number because carrega spots a new order only by
        // comparing with the row before. Rows of orders 7, 7, 9 give 7 and 9; unsorted rows 7, 9,
        // 7 would name 7 twice and add its freight twice.
        db::Statement st(dm->Firebird, std::string(kItens) + R"sql(WHERE O.EMPRESA = :EMPRESA
AND O.CLIENTE = :CLIENTE
AND O.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
AND O.STATUS = 'Fechada'
AND I.ITEM_CANCELADO = 'Não'
AND PR.TIPO = :TIPO
ORDER BY I.NUMERO, PR.DESCRICAO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.param("DATA_INICIAL") = inicial;
        st.param("DATA_FINAL") = final_;
        st.param("TIPO") = tipoImportado();
        const std::vector<int> ordens = carrega(st);
        // Each order with an item of the imported kind adds its amounts once.
        valor_frete = valor_despesa = valor_desconto_item = 0;
        // The amounts sit on the order's header, so they are read once per order and not per item:
        // orders with freight 10 and 5 give 15, however many rows each one has.
        for (int numero : ordens) {
            const Ordem o = leOrdem(numero);
            valor_frete += o.frete;
            valor_despesa += o.despesa;
            valor_desconto_item += o.desconto;
        }
    }

protected:
    // Puts the window back to a search by number with empty fields. The groups are shown and
    // hidden here directly, without relying on the option's handler to run when the button is
    // checked in code.
    void limpa() override {
        edtnumero_->clear();
        periodo_.inicial->clear();
        periodo_.final_->clear();
        opcao_.numero->setChecked(true);
        gbordem_->show();
        periodo_.grupo->hide();
        lbltipo_->setText(modelo_documento_fiscal == QLatin1String("NFe")
                              ? QStringLiteral("Importando Somente os Produtos das Ordens de Serviço...")
                              : QStringLiteral("Importando Somente os Serviços das Ordens de Serviço..."));
        edtnumero_->setFocus();
    }

private:
    // The text compared with PR.TIPO in both queries. The comparison is an equality, so it must
    // match the stored product type exactly.
    static QString tipoImportado() {
        return modelo_documento_fiscal == QLatin1String("NFe") ? QStringLiteral("Produto")
                                                               : QStringLiteral("Prestação de Serviço");
    }

    // The rows with a quantity; the orders the query named, in their order.
    std::vector<int> carrega(db::Statement& st) {
        // The load is bracketed: inicia_carga comes before the first append, and finaliza_carga
        // after the last post, with the statement already closed.
        inicia_carga();
        st.execute();
        auto& t = tbtemp();
        std::vector<int> ordens;
        while (st.next()) {
            const auto v = [&](const char* c) { return st.fieldByName(c); };
            const int numero = v("NUMERO").asInteger();
            // The order is noted before the quantity test, so one whose rows are all skipped below
            // still counts towards the amounts of a period.
            if (ordens.empty() || ordens.back() != numero) {
                ordens.push_back(numero);
            }
            const double q = quantidade(v("QUANTIDADE").asDouble());
            // Written as a negation so that zero, negative and not-a-number quantities are left
            // out alike.
            if (!(q > 0)) {
                continue;
            }
            t.append();
            const auto poe = [&](const char* campo, const db::Value& valor) { t.fieldByName(campo).setValue(valor); };
            // These columns have the same name in the query and in the temporary table; those that
            // are renamed, rounded or worked out follow one by one.
            for (const char* c : {"NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO",
                                  "TRIBUTO_ICMS", "CLASSIFICACAO_FISCAL", "CODIGO_ANP"}) {
                poe(c, v(c));
            }
            poe("REFERENCIA_PRODUTO", v("REFERENCIA"));
            poe("TIPO_PRODUTO", v("TIPO"));
            poe("QUANTIDADE", q);
            // An order is imported whole, so the full quantity is left to invoice and none counts
            // as invoiced before.
            poe("QUANTIDADE_A_FATURAR", q);
            poe("QUANTIDADE_FATURADA", 0.0);
            const double valor = dinheiro(v("VALOR").asDouble());
            poe("VALOR", valor);
            poe("VALOR_ORIGINAL", dinheiro(v("VALOR_ORIGINAL").asDouble()));
            poe("PERCENTUAL_DESCONTO", 0.0);
            // Worked out from the rounded price, so the total agrees with the price in the grid:
            // 10.33 times 3 gives 30.99.
            poe("TOTAL", dinheiro(valor * q));
            poe("ALIQUOTA_ICMS", dinheiro(v("ALIQUOTA_ICMS").asDouble()));
            poe("ALIQUOTA_IPI", dinheiro(v("ALIQUOTA_IPI").asDouble()));
            marca_inicial();
            t.post();
        }
        st.close();
        finaliza_carga();
        // A walk of a query that named no order (no item at all) has its single empty row.
        ordens.erase(std::remove(ordens.begin(), ordens.end(), 0), ordens.end());
        return ordens;
    }

    OpcaoImportacao opcao_;
    PeriodoImportacao periodo_;
    // The group and the label have this window as their Qt parent, which deletes them, so these
    // pointers are for access only.
    QGroupBox* gbordem_ = nullptr;
    QLineEdit* edtnumero_ = nullptr;
    QLabel* lbltipo_ = nullptr;
};

}  // namespace importacao_ordem_servico

// Registers the window under the name by which importa_produtos_nota opens it; the two texts must
// stay equal for the importer to be found. Each call of the lambda builds a new window.
void registra_tela_importacao_ordem_servico() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao_ordem_servico"),
                   QStringLiteral("Importação das Ordens de Serviço"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<importacao_ordem_servico::Tfrmmov_nota_fiscal_venda_importacao_ordem_servico>(pai);
                   });
}

}  // namespace zx
