/*
 * Builds a sales report that adds up quantity and value per customer route and product, from
 * fiscal coupons, sales invoices and approved orders. One SQL text per source is assembled with
 * parte, and mescla_vendas folds its rows into the in-memory table tbtemp, so a product sold
 * through two sources ends up on one line. filtra_dados merges under the route and product index
 * that the lookup needs, then switches to the index chosen for printing. ajusta_relatorio adds the
 * route groups, which rely on both indexes keeping a route's lines together.
 */
#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"
#include "reports/sales/vendas_faturadas.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace carga_por_rota {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_carga_por_rota");
const QString kTitulo = QStringLiteral("Relatório da Carga por Rota");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

// Every source answers the same columns: the customer's route, the item's product (or service)
// with the product registration's description and unit, and the summed quantity and value.
// The sale is aliased V in each, so the frame's filter (V.EMISSAO, V.VENDEDOR, CL.*) fits all.
// The sums are grouped on the codes alone and the descriptions joined to the groups: sorting
// every sold line with its texts cost most of the time.
const char* const kSoma =
    "SELECT V.EMPRESA EMPRESA, CL.CLI_ROTA CLI_ROTA, %1 I_PRODUTO, SUM(I.QUANTIDADE) I_QUANTIDADE, "
    "SUM(I.TOTAL) I_TOTAL";
// Left joined, so a sale without a matching customer still counts, under a null route, unless the
// filter itself tests a customer column.
const char* const kCliente = R"sql(
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = V.CLIENTE))sql";
// %1 must receive the same item column as in kSoma, because a selected column has to be either
// grouped or summed.
const char* const kPorRota = "\n GROUP BY V.EMPRESA, CL.CLI_ROTA, %1";
// Opens a derived table that kJuntaDescricoes closes as G, so the two texts are used as a pair
// around the grouped query.
const char* const kDescricoes = R"sql(SELECT G.CLI_ROTA, RO.DESCRICAO RO_DESCRICAO, G.I_PRODUTO, PR.DESCRICAO PR_DESCRICAO,
       PR.UNIDADE PR_UNIDADE, G.I_QUANTIDADE, G.I_TOTAL
  FROM ()sql";
// These joins must find at most one registration per group: a second match would repeat the group,
// and its sums would be merged twice. EMPRESA is grouped for the sake of the product join. Two
// companies selling one product on one route give two rows here, which mescla_vendas adds into one
// line.
const char* const kJuntaDescricoes = R"sql() G
  LEFT OUTER JOIN CAD_ROTA RO ON (RO.CADASTRO = G.CLI_ROTA)
  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = G.EMPRESA AND PR.CADASTRO = G.I_PRODUTO))sql";
// Items belong to a coupon by all four key columns; dropping one would attach items of other
// coupons and inflate the sums.
const char* const kCupons = R"sql(
  FROM MOV_CUPOM_FISCAL V
  LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = V.EMPRESA AND I.CAIXA = V.CAIXA AND I.ANO = V.ANO
                                           AND I.NUMERO = V.NUMERO))sql";
// No sum reads NA; it is joined because notas_faturadas receives that alias for its condition.
const char* const kNotasProdutos = R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = V.NATUREZA_OPERACAO_01))sql";
// The same invoices joined to their service items. Joining both item tables in one query would
// pair every product with every service of an invoice and multiply the sums, so the two are
// queried apart.
const char* const kNotasServicos = R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_SERVICO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = V.NATUREZA_OPERACAO_01))sql";
const char* const kPedidos = R"sql(
  FROM MOV_PEDIDO_VENDA V
  LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA I ON (I.EMPRESA = V.EMPRESA AND I.NUMERO = V.NUMERO))sql";

// Wraps the grouped query of one source in the description joins. The filter is appended after the
// arg calls, so a percent sign in it is not taken for a placeholder. Nothing here writes WHERE: it
// has to come with filtro or condicao.
std::string parte(const char* item, const char* de, const std::string& filtro, const std::string& condicao) {
    const QString coluna = QLatin1String(item);
    return kDescricoes + QString::fromLatin1(kSoma).arg(coluna).toStdString() + de + kCliente + filtro + condicao +
           QString::fromLatin1(kPorRota).arg(coluna).toStdString() + kJuntaDescricoes;
}

// The field names of the columns must match those created in define_tbtemp, and their widths are
// read again in ajusta_relatorio to place the route sums.
forms::DeclaracaoRelatorio declaracao_carga() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::B;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    d.alias = QStringLiteral("V");
    d.datas = {filtro_data_venda_vendedor()};
    for (const char* chave : {"vendedor", "rota", "cidade", "ramo_atividade"}) {
        d.codigos.push_back(filtro_venda_vendedor(QLatin1String(chave)));
    }
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    d.colunas = {{QStringLiteral("Cadastro"), "PRODUTO", 60, Align::Right},
                 {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 330},
                 {QStringLiteral("UN"), "UNIDADE_PRODUTO", 40},
                 {QStringLiteral("Quantidade"), "QUANTIDADE", 120, Align::Right, kQuantidade, true},
                 {QStringLiteral("Total"), "TOTAL", 120, Align::Right, kDinheiro, true}};
    d.contagem = QStringLiteral("Registros");
    return d;
}

// Route and product are the line's key; an empty one is a value of its own.
bool mesmo_codigo(const db::Value& a, const db::Value& b) {
    // Null against null matches, null against 5 does not, and the integers are compared only when
    // both exist, so a missing route is not confused with route 0.
    return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a.asInt64() == b.asInt64();
}

class Tfrmrel_carga_por_rota : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_carga_por_rota(QWidget* pai) : forms::JanelaRelatorio(declaracao_carga(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"ROTA", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_ROTA", TipoCampo::String, 50});
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        t.addFieldDef({"QUANTIDADE", TipoCampo::Float});
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        // Its field order is the order of the key that mescla_vendas passes to findNearest.
        t.addIndex("IDXROTA", "ROTA;PRODUTO");
        // ROTA follows the description so that two routes described alike do not interleave and
        // break into several groups.
        t.addIndex("IDXDESCRICAO_ROTA", "DESCRICAO_ROTA;ROTA;DESCRICAO_PRODUTO;PRODUTO");
    }

    void filtra_dados() override {
        // Under the description index the route and product key would be compared with the wrong
        // fields, existing lines would be missed and a product could appear twice.
        tbtemp().setIndexName("IDXROTA");
        const std::string filtro = filtro_relatorio.toStdString();
        const CondicaoSql cupons = cupons_faturados("V", QStringLiteral("RV"), "I");
        mescla_vendas(parte("I.PRODUTO", kCupons, filtro, cupons.texto), cupons);
        // UNION ALL: a product line and a service line of one route and code that agree in
        // every column are two sales, both counted.
        const CondicaoSql notas = notas_faturadas("V", "NA", false);
        // The IS NOT NULL tests drop the empty item row that the left join yields for an invoice
        // with services only, or with products only in the second half.
        mescla_vendas(parte("I.PRODUTO", kNotasProdutos, filtro, notas.texto + "  AND I.PRODUTO IS NOT NULL") +
                          "\nUNION ALL\n" +
                          parte("I.SERVICO", kNotasServicos, filtro, notas.texto + "  AND I.SERVICO IS NOT NULL"),
                      notas);
        const CondicaoSql pedidos = pedidos_aprovados("V");
        mescla_vendas(parte("I.PRODUTO", kPedidos, filtro, pedidos.texto), pedidos);
        // Changed only after the last merge. first() then goes to the top of the new order, since
        // merging leaves the cursor on the last line touched.
        tbtemp().setIndexName(marcada(QStringLiteral("cbordem_numerica")) ? "IDXROTA" : "IDXDESCRICAO_ROTA");
        tbtemp().first();
    }

    // Grouped by route: its code and description over its lines, its sums under them.
    void ajusta_relatorio(report::Report& r) override {
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        report::Group& g = r.addGroup(QStringLiteral("rota"), QStringLiteral("ROTA"));
        // The footer fields find these two totals by name, so a rename has to be made in both
        // places.
        r.addTotal(QStringLiteral("quantidade_rota"), QStringLiteral("QUANTIDADE"), &g);
        r.addTotal(QStringLiteral("total_rota"), QStringLiteral("TOTAL"), &g);

        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_rota"), 16, &g);
        cab.add(Element::label(QStringLiteral("qrlrota"), {0, 2, 40, 12}, QStringLiteral("Rota:"), negrito));
        cab.add(Element::dataField(QStringLiteral("qrdrota"), {40, 2, 50, 12}, QStringLiteral("ROTA"), negrito,
                                   Align::Right));
        cab.add(Element::dataField(QStringLiteral("qrddescricao_rota"), {96, 2, 400, 12},
                                   QStringLiteral("DESCRICAO_ROTA"), negrito));

        // Under the Quantidade and Total columns.
        double x_quantidade = 0;
        // Sums the widths of the columns before QUANTIDADE: 60 + 330 + 40 = 430. Resizing one of
        // those columns therefore moves the route sums along.
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.campo == "QUANTIDADE") {
                break;
            }
            x_quantidade += c.largura;
        }
        // 120 is the declared width of the Quantidade column, giving 430 + 120 = 550; the two
        // numbers must change together.
        const double x_total = x_quantidade + 120;
        Band& fim = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_rota"), 20, &g);
        fim.add(Element::line(QStringLiteral("qrlinha_rota"), {x_quantidade - 200, 1}, {w, 1}));
        fim.add(Element::label(QStringLiteral("qrlrota_total"), {0, 4, x_quantidade - 4, 13}, {}, negrito,
                               Align::Right));
        fim.add(Element::totalField(QStringLiteral("qrtquantidade_rota"), {x_quantidade, 4, 116, 13},
                                    QStringLiteral("quantidade_rota"), kQuantidade, negrito, Align::Right));
        fim.add(Element::totalField(QStringLiteral("qrttotal_rota"), {x_total, 4, 116, 13},
                                    QStringLiteral("total_rota"), kDinheiro, negrito, Align::Right));
        // The label was created empty because its text depends on the route being closed; a route
        // described as Centro prints "Centro ==>".
        fim.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlrota_total")).text =
                c.text(QStringLiteral("DESCRICAO_ROTA")) + QStringLiteral(" ==>");
        };
    }

private:
    // Merges the statement's rows into tbtemp by route and product, the sums rounded as the
    // line keeps them at every addition.
    void mescla_vendas(const std::string& sql, const CondicaoSql& condicao) {
        auto st = prepara(sql);
        vincula(*st, condicao);
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            const db::Value rota = st->fieldByName("CLI_ROTA");
            const db::Value produto = st->fieldByName("I_PRODUTO");
            // findNearest can stop on a neighbouring line when the key is absent, so both codes
            // are compared before the line is reused. An empty table has no line to compare and is
            // ruled out first.
            const bool achou = !t.isEmpty() && t.findNearest({rota, produto}) &&
                               mesmo_codigo(t.fieldByName("ROTA").value(), rota) &&
                               mesmo_codigo(t.fieldByName("PRODUTO").value(), produto);
            if (achou) {
                t.edit();
            } else {
                t.append();
                t.fieldByName("ROTA").setValue(rota);
                t.fieldByName("DESCRICAO_ROTA").setValue(st->fieldByName("RO_DESCRICAO"));
                t.fieldByName("PRODUTO").setValue(produto);
                t.fieldByName("DESCRICAO_PRODUTO").setValue(st->fieldByName("PR_DESCRICAO"));
                t.fieldByName("UNIDADE_PRODUTO").setValue(st->fieldByName("PR_UNIDADE"));
                // Starting from zero lets new and existing lines share the additions below.
                t.fieldByName("QUANTIDADE").setValue(0.0);
                t.fieldByName("TOTAL").setValue(0.0);
            }
            db::Field& quantidade = t.fieldByName("QUANTIDADE");
            // A line holding 2.5 from coupons that receives 1.25 from invoices is stored as 3.75,
            // kept to three decimals.
            quantidade.setValue(arredonda(quantidade.asFloat() + st->fieldByName("I_QUANTIDADE").asDouble(), 3));
            db::Field& total = t.fieldByName("TOTAL");
            total.setValue(arredonda(total.asFloat() + st->fieldByName("I_TOTAL").asDouble()));
            t.post();
        }
    }
};

}  // namespace carga_por_rota

void registra_carga_por_rota() {
    using carga_por_rota::kTela;
    // The factory builds a new window on every call and hands its ownership to the caller.
    registerScreen(kTela, carga_por_rota::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<carga_por_rota::Tfrmrel_carga_por_rota>(pai);
    });
}

}  // namespace zx::relatorios_vendas
