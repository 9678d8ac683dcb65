/*
 * Lists products under their supplier with available stock and prices, taking each product once.
 * The company's settings decide whether suppliers come from the product itself or from its
 * supplier list, and that one choice, made when the window is constructed, governs the filter
 * column, the joins and the sort alias. filtra_dados runs the query and merges its rows by product
 * code into the temporary dataset tbtemp, whose fields are the ones the report columns name. It
 * then switches the dataset to supplier order, on which the group added by ajusta_relatorio
 * depends.
 */
#include "purchasing/urel_produto_por_fornecedor.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "purchasing/filtros_relatorio_compra.h"

#include <QDialog>

#include <memory>

namespace zx {
namespace relatorio_produto_fornecedor {

using report::Align;
using Tipo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_produto_por_fornecedor");
const QString kTitulo = QStringLiteral("Relatório dos Produtos Cadastrados por Fornecedor");

// The %1 stands for the alias that holds the supplier: PR for the product's own supplier, G for
// the supplier list. It must match the join text that follows, since G exists only in kLista.
const char* const kColunas =
    R"sql(SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.ESTOQUE, PR.ESTOQUE_EMPENHADO,
       %1.FORNECEDOR, FO.NOME NOME_FORNECEDOR, PR.PRECO_CUSTO, PR.PRECO_VENDA, SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO,
       GP.DESCRICAO GP_DESCRICAO, PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO
  FROM CAD_PRODUTO PR)sql";
const char* const kPrincipal = R"sql(
  LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = PR.FORNECEDOR))sql";
// A product comes once per listed supplier, so one with suppliers 3 and 7 gives two rows, which
// filtra_dados reduces to one. A product with an empty list still comes, with a null supplier.
const char* const kLista = R"sql(
  LEFT OUTER JOIN CAD_IT_PRODUTO_GRADE_FORNECEDOR G ON (G.EMPRESA = PR.EMPRESA AND G.PRODUTO = PR.CADASTRO)
  LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = G.FORNECEDOR))sql";
// Joined in both variants because the product group filter tests SP.GRUPO_PRODUTO; a product holds
// just its subgroup, and the group is reached through it.
const char* const kGrupos = R"sql(
  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO))sql";
// Supplier first, so that the first row met for a product carries its lowest supplier code.
// filtra_dados relies on this; another order would change the supplier a product is listed under.
const char* const kOrdem = " ORDER BY %1.FORNECEDOR, PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE";

// The company keeps a list of suppliers per product for its purchase invoices or orders.
bool lista_fornecedores() {
    // A column absent from the company's record counts as switched off instead of failing. Any
    // value other than "2" is off as well.
    const auto ligado = [](const char* coluna) {
        const db::Field* f = dm->qryempresa.findField(coluna);
        return f && f->asString() == QLatin1String("2");
    };
    return ligado("USA_GRADE_FORNECEDOR_COMPRA") || ligado("USA_GRADE_FORNECEDOR_PEDIDO");
}

// Takes the choice as a parameter because it runs while the base class is being constructed,
// before lista_ exists.
forms::DeclaracaoRelatorio declaracao_relatorio(bool lista) {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::B;
    d.alias = QStringLiteral("PR");
    // Builds a catalogue filter from its key: grupo_produto leads to the screens
    // frmcad_grupo_produto and frmcons_grupo_produto, so the key has to match the screen names.
    // The table may also be a subquery with an alias, as the subgroup's is.
    const auto catalogo = [](const char* chave, const char* legenda, const char* rotulo,
                             const char* tabela, const char* coluna) {
        forms::FiltroCodigo f;
        f.chave = QString::fromLatin1(chave);
        f.legenda = f.assunto = QString::fromUtf8(legenda);
        f.rotulo = QString::fromUtf8(rotulo);
        f.tabela = tabela;
        f.tela_cadastro = QStringLiteral("frmcad_") + f.chave;
        f.tela_consulta = QStringLiteral("frmcons_") + f.chave;
        f.coluna = QString::fromLatin1(coluna);
        return f;
    };
    // A subgroup is shown with its group: "group / subgroup".
    const forms::FiltroCodigo subgrupo =
        catalogo("subgrupo_produto", "SubGrupo do Produto", "SubGrupo Produto",
                 "(SELECT S.EMPRESA, S.CADASTRO, G.DESCRICAO || ' / ' || S.DESCRICAO DESCRICAO "
                 "FROM CAD_SUBGRUPO_PRODUTO S LEFT OUTER JOIN CAD_GRUPO_PRODUTO G "
                 "ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO)) SG",
                 "PR.SUBGRUPO_PRODUTO");
    const forms::FiltroCodigo grupo = catalogo("grupo_produto", "Grupo do Produto", "Grupo Produto",
                                               "CAD_GRUPO_PRODUTO", "SP.GRUPO_PRODUTO");
    // The supplier filter must test the same alias that the query joins. With the list in use a
    // product passes if the chosen supplier is anywhere in its list, and it is then shown under
    // that supplier.
    d.codigos = {relatorios_compra::filtro_fornecedor(lista ? QStringLiteral("G.FORNECEDOR")
                                                            : QStringLiteral("PR.FORNECEDOR")),
                 subgrupo, grupo};
    // Both orders refer to the filters by key and differ on purpose from the order in codigos:
    // validation takes the group before its subgroup and leaves the supplier for last, while the
    // filters run with the supplier first.
    d.ordem_validacao = {QStringLiteral("grupo_produto"), QStringLiteral("subgrupo_produto"),
                         QStringLiteral("fornecedor")};
    d.ordem_filtros = {QStringLiteral("fornecedor"), QStringLiteral("grupo_produto"),
                       QStringLiteral("subgrupo_produto")};
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), false, {}}};
    const QString q = QStringLiteral(",0.000");
    // The field names are those of the temporary dataset, not of the query: DESCRICAO_PRODUTO is
    // filled from DESCRICAO, and ESTOQUE holds stock less commitments.
    d.colunas = {{QStringLiteral("Produto"), "CADASTRO", 55, Align::Right},
                 {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 330},
                 {QStringLiteral("UN"), "UNIDADE_PRODUTO", 30},
                 {QStringLiteral("Estoque Disp."), "ESTOQUE", 95, Align::Right, q},
                 {QStringLiteral("Preço Custo"), "PRECO_CUSTO", 95, Align::Right, q},
                 {QStringLiteral("Preço Venda"), "PRECO_VENDA", 95, Align::Right, q}};
    return d;
}

class Tfrmrel_produto_por_fornecedor : public forms::JanelaRelatorio {
public:
    // The default argument is evaluated at each construction, so dm and its company query must be
    // ready by then. One value feeds both the declaration and lista_; reading the settings twice
    // could pair the filter on G with a query that never joins it.
    explicit Tfrmrel_produto_por_fornecedor(QWidget* pai, bool lista = lista_fornecedores())
        : forms::JanelaRelatorio(declaracao_relatorio(lista), pai), lista_(lista) {}

protected:
    // Declares the rows that filtra_dados fills. FORNECEDOR has no column of its own but feeds the
    // group, and the index names are used there to switch the order.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"CADASTRO", Tipo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", Tipo::String, 120});
        t.addFieldDef({"FORNECEDOR", Tipo::Integer});
        t.addFieldDef({"NOME_FORNECEDOR", Tipo::String, 80});
        t.addFieldDef({"UNIDADE_PRODUTO", Tipo::String, 3});
        t.addFieldDef({"ESTOQUE", Tipo::Float});
        t.addFieldDef({"PRECO_CUSTO", Tipo::Float});
        t.addFieldDef({"PRECO_VENDA", Tipo::Float});
        t.addIndex("IDXCADASTRO", "CADASTRO");
        t.addIndex("IDXDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO");
        t.addIndex("IDXNOME_FORNECEDOR", "NOME_FORNECEDOR;CADASTRO");
    }

    // A product is listed once, under the first supplier the query meets: the lowest code.
    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        // The product code order is active while rows are merged by CADASTRO; the order by
        // supplier is set after the last row is in.
        t.setIndexName("IDXCADASTRO");
        const QString alias = lista_ ? QStringLiteral("G") : QStringLiteral("PR");
        // The alias is put into each piece before they are joined, so a %1 typed into a filter
        // value is left alone. The filter text follows the last join and comes before the ORDER
        // BY.
        const std::string sql = QString::fromLatin1(kColunas).arg(alias).toStdString() +
                                (lista_ ? kLista : kPrincipal) + kGrupos +
                                filtro_relatorio.toStdString() +
                                QString::fromLatin1(kOrdem).arg(alias).toStdString();
        auto st = prepara(sql);
        st->execute();
        while (st->next()) {
            const db::Value fornecedor = st->fieldByName("FORNECEDOR");
            // Products without a supplier are left out, whether the code is null, as from an
            // unmatched outer join, or zero.
            if (fornecedor.isNull() || fornecedor.asInteger() == 0) {
                continue;
            }
            // Moves to the product's row or starts a new one; the Insert state tells that the
            // product is new. With suppliers 3 and 7 the row of 3 inserts and fixes supplier,
            // texts and prices, and the row of 7 finds the product there and rewrites just the
            // stock, with the same figure.
            mescla("CADASTRO", st->fieldByName("CADASTRO"));
            if (t.state() == db::ClientDataSet::State::Insert) {
                t.fieldByName("FORNECEDOR").setValue(fornecedor);
                t.fieldByName("NOME_FORNECEDOR").setValue(st->fieldByName("NOME_FORNECEDOR"));
                t.fieldByName("DESCRICAO_PRODUTO").setValue(st->fieldByName("DESCRICAO"));
                t.fieldByName("UNIDADE_PRODUTO").setValue(st->fieldByName("UNIDADE"));
                // Prices are rounded to the three decimals the columns show, so 12.34567 is stored
                // as 12.346.
                t.fieldByName("PRECO_CUSTO")
                    .setValue(arredonda(st->fieldByName("PRECO_CUSTO").asDouble(), 3));
                t.fieldByName("PRECO_VENDA")
                    .setValue(arredonda(st->fieldByName("PRECO_VENDA").asDouble(), 3));
            }
            // Available: what is not committed to orders; negative when more is committed.
            t.fieldByName("ESTOQUE").setValue(
                arredonda(st->fieldByName("ESTOQUE").asDouble() -
                              st->fieldByName("ESTOQUE_EMPENHADO").asDouble(),
                          3));
            // Completes the insert or edit before the next row is merged; it is needed in both
            // cases, since the stock is written either way.
            t.post();
        }
        // Supplier's name, then product code: this brings a supplier's products together for the
        // group. The cursor goes back to the start, as merging left it on the last product
        // handled.
        t.setIndexName("IDXNOME_FORNECEDOR");
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // A supplier's code changes where the group starts again, even under one name.
        Group& g = r.addGroup(QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_fornecedor"), 18, &g);
        cab.add(Element::line(QStringLiteral("qrlinha_grupo"), {0, 1}, {w, 1}));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_fornecedor"), {0, 4, 51, 13},
                                   QStringLiteral("FORNECEDOR"), negrito, Align::Right));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_nome"), {60, 4, 400, 13},
                                   QStringLiteral("NOME_FORNECEDOR"), negrito));
        // The footer carries nothing but a closing line; the group has no count or subtotal, as
        // prices and stocks of different products do not add up to a meaningful figure.
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_fornecedor"), 4, &g);
        rod.add(Element::line(QStringLiteral("qrlinha_rodape_grupo"), {0, 2}, {w, 2}));
        r.band(QStringLiteral("resumo")).visible = false;  // no totals
    }

private:
    bool lista_;
};

}  // namespace relatorio_produto_fornecedor

void registra_tela_relatorio_produto_por_fornecedor() {
    // Constructing the window reads the company's settings, so a changed setting takes effect in
    // the next window made, not in one already open.
    registerScreen(
        relatorio_produto_fornecedor::kTela, relatorio_produto_fornecedor::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<relatorio_produto_fornecedor::Tfrmrel_produto_por_fornecedor>(
                pai);
        });
}

}  // namespace zx
