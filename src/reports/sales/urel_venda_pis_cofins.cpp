// Products sold exempt from, or taxed by, PIS and COFINS: the till's receipts and the invoices
// whose item nature generates both, merged by product, with the period's discounts shared out
// over the listed products in the summary.

#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/tributos_vendas.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace venda_pis_cofins {

using TipoCampo = db::ColumnInfo::Type;

// One name serves both the declaration and registerScreen, so the window and its registration stay
// in step.
const QString kTela = QStringLiteral("frmrel_venda_pis_cofins");
const QString kTitulo = QStringLiteral("Relatório das Vendas de Pis / Cofins");

// The outer join keeps a receipt without items as one row with null item columns. SUM skips those
// nulls, and in the product listing the test on PR.PIS_COFINS drops such rows.
const char* const kJuncaoCupom = R"sql(  FROM MOV_CUPOM_FISCAL F
  LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = F.EMPRESA AND I.CAIXA = F.CAIXA AND I.ANO = F.ANO AND
       I.NUMERO = F.NUMERO)
)sql";
// Opens the WHERE and ends with a line break, because the texts appended to it continue the
// condition with AND. It names no alias but F, so it fits both the query joined to the items and
// the one that reads receipt headers alone.
const char* const kCondicaoCupom = R"sql( WHERE F.EMPRESA = :EMPRESA
   AND F.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql";
// The nature of each item decides whether its sale counts.
const char* const kJuncaoNota = R"sql(  FROM MOV_NOTA_FISCAL_VENDA N
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = I.EMPRESA AND NA.CADASTRO = I.NATUREZA_OPERACAO)
)sql";
// The invoice's discount goes by its first nature.
const char* const kJuncaoDescontoNota = R"sql(  FROM MOV_NOTA_FISCAL_VENDA N
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = N.NATUREZA_OPERACAO_01)
)sql";
// N is defined by both invoice joins, so the item query and the discount query can share this
// condition.
const char* const kCondicaoNota = R"sql( WHERE N.EMPRESA = :EMPRESA
   AND N.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql";
// mescla_produtos reads the result by these aliases. A column that isn't a SUM must also stand in
// the GROUP BY of kAgrupamento, so a new one has to be added in both places.
const char* const kProdutos =
    R"sql(SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO, PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO,
       SP.DESCRICAO SP_DESCRICAO, I.PRODUTO I_PRODUTO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE,
       SUM(I.QUANTIDADE) I_QUANTIDADE, SUM(I.TOTAL) I_TOTAL
)sql";
// Has to come after one of the item joins, since it starts from alias I, and before the WHERE. A
// product without a subgroup still gets through, with null group columns.
const char* const kJuncaoProduto =
    R"sql(  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
)sql";
// The leading spaces matter: the invoice condition ends in ":NA_COFINS" with no break after it,
// and they keep the next AND from running into the parameter name. The test on PR also removes
// items with no product record, since a null doesn't equal the parameter.
const char* const kAgrupamento = R"sql(   AND PR.PIS_COFINS = :PIS_COFINS
 GROUP BY SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, I.PRODUTO, PR.DESCRICAO, PR.UNIDADE
 ORDER BY SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, I.PRODUTO, PR.DESCRICAO, PR.UNIDADE)sql";

const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

// isentos() and agrupado() read these options back by key through marcada(), so a key changed here
// must be changed there too.
forms::DeclaracaoRelatorio declaracao_pis_cofins() {
    return declaracao_tributos(
        kTela, kTitulo, data_venda_tributos(),
        {{QStringLiteral("gbfiltrar"),
          QStringLiteral(" Listar "),
          true,
          {{QStringLiteral("cblistar_produto_isento"),
            QStringLiteral("Produtos Isentos de Pis / Cofins"), true},
           {QStringLiteral("cblistar_produto_tributado"),
            QStringLiteral("Produtos Tributados de Pis / Cofins"), false}}},
         {QStringLiteral("gbagrupar"),
          QStringLiteral(" Agrupar por "),
          true,
          {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
           {QStringLiteral("cbagrupar_grupo_subgrupo"), QStringLiteral("Grupo / SubGrupo"),
            false}}}});
}

// filtra_dados leaves the period's totals in members and ajusta_relatorio turns them into the
// summary's discount and sale lines, so the data must be loaded before the report is laid out.
class Tfrmrel_venda_pis_cofins : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_pis_cofins(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_pis_cofins(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"GRUPO_PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_GRUPO_PRODUTO", TipoCampo::String, 50});
        t.addFieldDef({"SUBGRUPO_PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_SUBGRUPO_PRODUTO", TipoCampo::String, 50});
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        t.addFieldDef({"QUANTIDADE", TipoCampo::Float});
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        // Serves twice: as the search key while the two sources are merged, and as the numeric
        // order of the ungrouped listing.
        t.addIndex("IDXPRODUTO", "PRODUTO");
        // PRODUTO after the description gives products with the same description a fixed order.
        t.addIndex("IDXDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO;PRODUTO");
        t.addIndex("IDXGRUPO_SUBGRUPO", "GRUPO_PRODUTO;SUBGRUPO_PRODUTO;PRODUTO");
        // Each description is followed by its code, so two groups or subgroups that share a
        // description don't have their rows interleaved, which would break the report's groups
        // into pieces.
        t.addIndex("IDXDESCRICAO_GRUPO_SUBGRUPO",
                   "DESCRICAO_GRUPO_PRODUTO;GRUPO_PRODUTO;DESCRICAO_SUBGRUPO_PRODUTO;SUBGRUPO_"
                   "PRODUTO;DESCRICAO_PRODUTO;"
                   "PRODUTO");
    }

    void limpa_membro() override { trava_data_venda_tributos(*this); }

    // The title depends on the same option that picks the products in mescla_produtos, so heading
    // and rows agree. The string passed in is left untouched.
    void monta_membro(QString&) override {
        titulo_relatorio =
            isentos() ? QStringLiteral("Relatório da Venda dos Produtos Isentos de Pis/Cofins")
                      : QStringLiteral("Relatório da Venda dos Produtos Tributados de Pis/Cofins");
    }

    void filtra_dados() override {
        // The last argument is the alias of the item table, so this condition belongs to queries
        // that join the items as I.
        const CondicaoSql cupons = cupons_faturados("F", QStringLiteral("RV"), "I");
        CondicaoSql notas = notas_venda_tributos("N");
        // The condition refers to the nature only as NA. Both invoice joins define that alias, one
        // from the item's nature and the other from the invoice's first nature, so the same text
        // works in the item queries and in the discount query.
        notas.texto +=
            "  AND NA.GERA_CREDITO_DEBITO_PIS = :NA_PIS  AND NA.GERA_CREDITO_DEBITO_COFINS = "
            ":NA_COFINS";
        notas.parametros.emplace_back("NA_PIS", db::Value(QStringLiteral("2")));
        notas.parametros.emplace_back("NA_COFINS", db::Value(QStringLiteral("2")));

        // What the listed products weigh against: every product of the period, whatever its flag.
        const std::string cupom = std::string(kJuncaoCupom) + kCondicaoCupom;
        const std::string nota = std::string(kJuncaoNota) + kCondicaoNota;
        // No PIS_COFINS test is applied here, unlike in mescla_produtos. This is the denominator
        // of the share worked out in ajusta_relatorio.
        total_vendas_ = soma("SELECT SUM(I.TOTAL) I_TOTAL\n" + cupom, cupons) +
                        soma("SELECT SUM(I.TOTAL) I_TOTAL\n" + nota, notas);
        // Discounts are summed from the headers, without joining the items. With the join, a
        // receipt of three items and a 5.00 discount would count 15.00. The receipt condition is
        // built without an item alias for the same reason: this query has no table I.
        total_desconto_ =
            soma("SELECT SUM(F.VALOR_DESCONTO) F_VALOR_DESCONTO\n  FROM MOV_CUPOM_FISCAL F\n" +
                     std::string(kCondicaoCupom),
                 cupons_faturados("F", QStringLiteral("RV"))) +
            soma("SELECT SUM(N.VALOR_DESCONTO) N_VALOR_DESCONTO\n" +
                     std::string(kJuncaoDescontoNota) + kCondicaoNota,
                 notas);

        db::ClientDataSet& t = tbtemp();
        // The merge goes by product, so the index on PRODUTO must be active before the first call
        // to mescla_produtos. The display order is set only after both sources are in.
        t.setIndexName("IDXPRODUTO");
        // The other two totals are assigned afresh in each run, but this one is accumulated by
        // mescla_produtos and would otherwise carry over the previous run's amount.
        total_listado_ = 0;
        mescla_produtos(std::string(kProdutos) + kJuncaoCupom + kJuncaoProduto + kCondicaoCupom,
                        cupons);
        mescla_produtos(std::string(kProdutos) + kJuncaoNota + kJuncaoProduto + kCondicaoNota,
                        notas);

        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        // The grouped report needs rows sorted by group and then subgroup, whether by code or by
        // description. The index chosen here has to match the groups that ajusta_relatorio creates
        // from the same option.
        if (agrupado()) {
            t.setIndexName(numerica ? "IDXGRUPO_SUBGRUPO" : "IDXDESCRICAO_GRUPO_SUBGRUPO");
        } else {
            t.setIndexName(numerica ? "IDXPRODUTO" : "IDXDESCRICAO_PRODUTO");
        }
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const auto& colunas = declaracao().colunas;
        double x_quantidade = 0;
        // Adds up the widths of all columns but the last two, which gives the left edge of the
        // quantity column. With five columns, i runs from 0 to 2. Writing i + 2 < size() avoids an
        // unsigned subtraction that would wrap on a short list.
        for (std::size_t i = 0; i + 2 < colunas.size(); ++i) {
            x_quantidade += colunas[i].largura;
        }
        // The totals line up with the listing only while quantity and total are the last two
        // declared columns, in that order.
        const double largura_quantidade = colunas[colunas.size() - 2].largura;
        const double x_total = x_quantidade + largura_quantidade;
        const double largura_total = colunas.back().largura;

        if (agrupado()) {
            struct Nivel {
                const char* nome;
                const char* chave;
                const char* descricao;
                double recuo;
            };
            // Outermost level first, matching the key order of both grouped indexes. The last
            // value shifts the header to the right: a group's code starts at x 0 and its
            // description at 50, a subgroup's at 20 and 70.
            const Nivel niveis[] = {
                {"grupo", "GRUPO_PRODUTO", "DESCRICAO_GRUPO_PRODUTO", 0},
                {"subgrupo", "SUBGRUPO_PRODUTO", "DESCRICAO_SUBGRUPO_PRODUTO", 20}};
            report::Group* grupos[2] = {};
            for (int i = 0; i < 2; ++i) {
                const Nivel& n = niveis[i];
                const QString nome = QLatin1String(n.nome);
                report::Group& g = r.addGroup(nome, QLatin1String(n.chave));
                grupos[i] = &g;
                r.addTotal(QStringLiteral("quantidade_") + nome, QStringLiteral("QUANTIDADE"), &g);
                r.addTotal(QStringLiteral("total_") + nome, QStringLiteral("TOTAL"), &g);
                Band& cab =
                    r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_") + nome, 15, &g);
                cab.add(Element::dataField(QStringLiteral("qrd") + nome, {n.recuo, 2, 45, 13},
                                           QLatin1String(n.chave), negrito, Align::Right));
                cab.add(Element::dataField(QStringLiteral("qrddescricao_") + nome,
                                           {n.recuo + 50, 2, 350, 13}, QLatin1String(n.descricao),
                                           negrito));
            }
            // Footers are added in reverse, subgroup before group, so that the inner total comes
            // ahead of the one that encloses it.
            for (int i = 1; i >= 0; --i) {
                const Nivel& n = niveis[i];
                const QString nome = QLatin1String(n.nome);
                Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_") + nome, 19,
                                      grupos[i]);
                rod.add(
                    Element::line(QStringLiteral("qrlinha_") + nome, {x_quantidade, 1}, {w, 1}));
                // Created without text; beforePrint fills it in for each group.
                rod.add(Element::label(QStringLiteral("qrldescricao_total_") + nome,
                                       {0, 4, x_quantidade - 4, 13}, {}, negrito, Align::Right));
                rod.add(Element::totalField(QStringLiteral("qrtquantidade_") + nome,
                                            {x_quantidade, 4, largura_quantidade - 4, 13},
                                            QStringLiteral("quantidade_") + nome, kQuantidade,
                                            negrito, Align::Right));
                rod.add(Element::totalField(
                    QStringLiteral("qrttotal_") + nome, {x_total, 4, largura_total - 4, 13},
                    QStringLiteral("total_") + nome, kDinheiro, negrito, Align::Right));
                const QString descricao = QLatin1String(n.descricao);
                // The names are captured by value because the locals end with this loop pass,
                // while the function runs later, at printing. A group described as ABC prints "ABC
                // ==>".
                rod.beforePrint = [nome, descricao](Band& b, Context& c) {
                    b.element(QStringLiteral("qrldescricao_total_") + nome).text =
                        c.text(descricao) + QStringLiteral(" ==>");
                };
            }
        } else {
            resumo_produtos_tributos(r);
        }

        // Share of the listed products in the period's sales, and with it their part of the
        // discounts.
        const double participacao =
            total_vendas_ == 0 ? 0 : 100 - (total_vendas_ - total_listado_) / total_vendas_ * 100;
        // With sales of 1000, 250 of them listed, and discounts of 40, the share is 100 - 750 /
        // 1000 * 100 = 25, the discount 40 / 100 * 25 = 10 and the sale 250 - 10 = 240. A period
        // without sales takes a share of 0, which avoids dividing by zero.
        const double desconto = total_desconto_ / 100 * participacao;
        const double venda = total_listado_ - desconto;
        Band& resumo = r.band(QStringLiteral("resumo"));
        // These amounts are computed rather than summed from a column, so they go in as labels
        // with text already formatted.
        const struct {
            const char* nome;
            const char* rotulo;
            double valor;
        } linhas[] = {{"desconto", "T.O.T.A.L.  D.E.S.C.O.N.T.O. ==>", desconto},
                      {"venda", "T.O.T.A.L.  V.E.N.D.A ==>", venda}};
        double y = 20;
        for (const auto& l : linhas) {
            const QString nome = QLatin1String(l.nome);
            resumo.add(Element::label(QStringLiteral("qrl") + nome, {x_total - 250, y, 246, 13},
                                      QString::fromLatin1(l.rotulo), negrito, Align::Right));
            resumo.add(
                Element::label(QStringLiteral("qrt") + nome, {x_total, y, largura_total - 4, 13},
                               ui::formataNumero(l.valor, kDinheiro), negrito, Align::Right));
            y += 15;
        }
        // The lines sit at y 20 and 35, which leaves y at 50 and makes the band 54 high. Another
        // entry in linhas makes it grow by 15.
        resumo.height = y + 4;
    }

private:
    // Anything but a ticked exempt option counts as taxed; there is no third case.
    bool isentos() const { return marcada(QStringLiteral("cblistar_produto_isento")); }
    bool agrupado() const { return marcada(QStringLiteral("cbagrupar_grupo_subgrupo")); }

    // The sql must already hold its WHERE, since the condition's text is appended to it. A SUM
    // without GROUP BY returns one row even when nothing matches, so an empty period arrives as a
    // null sum; the 0.0 covers a result with no row at all.
    double soma(const std::string& sql, const CondicaoSql& condicao) {
        auto st = prepara(sql + condicao.texto);
        vincula(*st, condicao);
        st->execute();
        return st->next() ? st->field(0).asDouble() : 0.0;
    }

    // One row per product; a product already listed takes the new quantity and amount on its own.
    void mescla_produtos(const std::string& sql, const CondicaoSql& condicao) {
        auto st = prepara(sql + condicao.texto + kAgrupamento);
        vincula(*st, condicao);
        // Bound here and not through the condition, because the parameter comes from kAgrupamento,
        // which this method appends itself.
        st->param("PIS_COFINS") = isentos() ? QStringLiteral("1") : QStringLiteral("2");
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            mescla("PRODUTO", st->fieldByName("I_PRODUTO"));
            // Both sources read these columns from the same product, subgroup and group records,
            // so writing them again for a product already merged leaves them as they were.
            t.fieldByName("GRUPO_PRODUTO").setValue(st->fieldByName("SP_GRUPO_PRODUTO"));
            t.fieldByName("DESCRICAO_GRUPO_PRODUTO").setValue(st->fieldByName("GP_DESCRICAO"));
            t.fieldByName("SUBGRUPO_PRODUTO").setValue(st->fieldByName("PR_SUBGRUPO_PRODUTO"));
            t.fieldByName("DESCRICAO_SUBGRUPO_PRODUTO").setValue(st->fieldByName("SP_DESCRICAO"));
            t.fieldByName("DESCRICAO_PRODUTO").setValue(st->fieldByName("PR_DESCRICAO"));
            t.fieldByName("UNIDADE_PRODUTO").setValue(st->fieldByName("PR_UNIDADE"));
            const double total = st->fieldByName("I_TOTAL").asDouble();
            // Adds to what the row holds and rounds the sum to three decimals, the precision of
            // the quantity mask. A product with 2.5 on receipts and 1.25 on invoices ends at 3.75.
            t.fieldByName("QUANTIDADE")
                .setValue(arredonda(t.fieldByName("QUANTIDADE").asFloat() +
                                        st->fieldByName("I_QUANTIDADE").asDouble(),
                                    3));
            t.fieldByName("TOTAL").setValue(arredonda(t.fieldByName("TOTAL").asFloat() + total));
            t.post();
            // Accumulates the amount just read, not the row's merged TOTAL, which would count the
            // receipts' part again when the invoices are added.
            total_listado_ += total;
        }
    }

    double total_vendas_ = 0;
    double total_listado_ = 0;
    double total_desconto_ = 0;
};

}  // namespace venda_pis_cofins

void registra_venda_pis_cofins() {
    using namespace venda_pis_cofins;
    // The function builds a new window at each call and passes its ownership to the caller.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_venda_pis_cofins>(pai);
    });
}

}  // namespace zx::relatorios_vendas
