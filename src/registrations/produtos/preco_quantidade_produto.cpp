// Discount by quantity: from which quantity which percentage comes off the sale price, with
// the resulting price shown beside each step.

#include "common/mensagens.h"
#include "platform/ui/grade_itens.h"
#include "registrations/produtos/grades_produto_interno.h"

#include <QLocale>
#include <QTableView>

#include <cmath>

namespace zx::produtos {
namespace {

// The calculated price follows the product's sale price as shown, never stored.
class ModeloPrecoQuantidade : public ui::ModeloGrade {
public:
    // Keeps the function and not a price, so each cell drawn asks for the sale price of that
    // moment.
    ModeloPrecoQuantidade(db::ClientDataSet& ds, std::function<double()> preco)
        : ui::ModeloGrade(ds), preco_(std::move(preco)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        // Columns are known by position: 2 is PRECO_VENDA and 1 is PERCENTUAL, in the order of
        // g.colunas. Reordering that list means changing the numbers here and in g.salto.
        if (index.column() != 2 || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            return ui::ModeloGrade::data(index, role);
        }
        const QVariant p = ui::ModeloGrade::data(this->index(index.row(), 1), Qt::EditRole);
        const double percentual = QString(p.toString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const double venda = preco_();
        // With a sale price of 200 and 12.5 percent, 200 - 0.125 * 200 shows as "175,00".
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(venda - percentual / 100.0 * venda, 'f', 2);
    }

private:
    std::function<double()> preco_;
};

}  // namespace

void monta_preco_quantidade(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    g.pagina = GradesProduto::Pagina::PrecoQuantidade;
    g.nome = "dbproduto_preco_por_quantidade";
    // The zero PRECO_VENDA only gives the grid a column to show; the model replaces its value.
    g.sql =
        "SELECT EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL, CAST(0 AS DOUBLE PRECISION) AS PRECO_VENDA "
        "FROM CAD_IT_PRODUTO_PRECO_POR_QTDE WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY QUANTIDADE";
    g.colunas = {{"QUANTIDADE", QStringLiteral("A partir de (Qtde.)")},
                 {"PERCENTUAL", QStringLiteral("(%) Perc. Desconto"), QStringLiteral("0.###### %")},
                 {"PRECO_VENDA", QString::fromUtf8("Preço de Venda"), {}, true}};
    // Holds e by reference, so e must outlive the model. While no regras.campo is set the sale
    // price is 0, and so is each calculated one.
    g.criaModelo = [&e](db::ClientDataSet& ds) {
        return new ModeloPrecoQuantidade(ds, [&e] {
            return e.regras.campo ? e.regras.campo("PRECO_VENDA").asDouble() : 0.0;
        });
    };
    g.novaLinha = [](db::ClientDataSet& ds) {
        ds.fieldByName("QUANTIDADE").setValue(db::Value(0));
        ds.fieldByName("PERCENTUAL").setValue(db::Value(0.0));
    };
    // A row counts as empty only while it is being inserted and still has the values novaLinha
    // gave it, so the two must change together. A stored row edited down to zeros is not empty.
    g.vazia = [](db::ClientDataSet& ds) {
        return ds.state() == db::ClientDataSet::State::Insert && ds.fieldByName("QUANTIDADE").asInteger() == 0 &&
               ds.fieldByName("PERCENTUAL").asFloat() == 0.0;
    };
    g.cds.beforePost = [](db::ClientDataSet& ds) {
        // The 0 that novaLinha puts in is refused too, so a quantity has to be typed before the
        // row can be posted.
        if (ds.fieldByName("QUANTIDADE").asInteger() <= 0) {
            recusa_linha(QString::fromUtf8("Quantidade Inválida"));
        }
        if (std::nearbyint(ds.fieldByName("PERCENTUAL").asFloat()) == 0.0) {
            recusa_linha(QString::fromUtf8("Percentual de Desconto Inválido. Informe um Percentual."));
        }
    };
    g.pergunta = [](db::ClientDataSet&) { return QStringLiteral("Desejas Realmente Excluir?"); };
    // Column 2 is calculated and takes no typing, so reaching it finishes the row: a pending row
    // is posted, which runs beforePost, then a new one is opened and the jump lands on column 0.
    // Other columns are returned unchanged.
    g.salto = [&g](int coluna) {
        if (coluna == 2) {
            if (g.cds.state() != db::ClientDataSet::State::Browse) {
                g.cds.post();
            }
            g.grade->novaLinha();
            return 0;
        }
        return coluna;
    };
}

}  // namespace zx::produtos
