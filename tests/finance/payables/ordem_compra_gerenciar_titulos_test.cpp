// A click on a column title of the purchase-order list orders the rows by that column (the title
// turns blue), the order holds across the refreshes that follow, and the fields under the list
// still show the order of the row the cursor is on.
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace {

// Seeds three open orders, clicks four column titles in turn on one open dialog and checks the row
// order, the title colours and the supplier field after each click. The list is made to read its
// rows again between the click and the last checks, so an order applied just to the rows on screen
// would be lost and noticed. Each case starts from the sorting the previous one left behind.
class TitulosOrdemCompraTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (37, 'AUTO PECAS SUL', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (38, 'BORRACHARIA NORTE', '2')");
        // The values make the four sorted columns disagree: by number 1, 2, 3; by value 2, 3, 1
        // (100, 200, 300); by issue date 2, 1, 3 (11, 12, 13 June); by description 3, 2, 1 (ANEL,
        // FILTROS, PNEUS). Changing one can make two columns sort alike and hide a wrong one.
        ordem(1, 30, "PNEUS", "300", "2024-06-12");
        ordem(2, 37, "FILTROS", "100", "2024-06-11");
        ordem(3, 38, "ANEL", "200", "2024-06-13");
        mensagens();
    }
    void ordem(int numero, int fornecedor, const char* descricao, const char* valor, const char* emissao) {
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, DESCRICAO, FUNCIONARIO, VALOR, "
                "STATUS) VALUES (1, " +
                std::to_string(numero) + ", DATE '" + emissao + "', " + std::to_string(fornecedor) + ", '" + descricao +
                "', 35, " + valor + ", 'Pendente')");
    }
    // The section position is relative to the header's viewport, so the click goes there and not
    // to the header itself. A section starting at 100 and 80 wide is hit at x = 140, well away
    // from the edges, where a press would start a resize.
    static void clicaTitulo(QTableView* g, int coluna) {
        QHeaderView* h = g->horizontalHeader();
        const QPoint ponto(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, ponto);
        QCoreApplication::processEvents();
    }
    static QStringList numeros(const QTableView* g) {
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            r << g->model()->index(i, 0).data().toString();
        }
        return r;
    }
    // Gives -1 when no title has exactly this text, which the test asserts against before
    // clicking.
    static int titulo(const QTableView* g, const QString& texto) {
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->model()->headerData(c, Qt::Horizontal).toString() == texto) {
                return c;
            }
        }
        return -1;
    }
    // A model that gives no colour yields an invalid QColor, equal to neither blue nor black.
    static QColor cor(const QTableView* g, int coluna) {
        return g->model()->headerData(coluna, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
    }
};

TEST_F(TitulosOrdemCompraTest, AColumnTitleOrdersTheListAndTheOrderHoldsAcrossRefreshes) {
    auto j = criaTela(QStringLiteral("frmmov_ordem_compra_gerenciar"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbordem_compra"));
    ASSERT_EQ(numeros(g), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(cor(g, 0), QColor(Qt::blue));

    // Consecutive cases expect different orders, so a click that does nothing fails. The number
    // comes last, when the rows stand at 3, 2, 1, because the list already opens in that order.
    struct Caso {
        QString titulo;
        QStringList ordem;
    } const casos[] = {
        {QStringLiteral("Valor"), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}},
        {QStringLiteral("Emissão"), {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}},
        {QStringLiteral("Descrição da Ordem de Compra"), {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}},
        {QStringLiteral("Número"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        const int coluna = titulo(g, c.titulo);
        ASSERT_GE(coluna, 0);
        clicaTitulo(g, coluna);
        EXPECT_EQ(numeros(g), c.ordem);
        EXPECT_EQ(cor(g, coluna), QColor(Qt::blue));
        // A column other than the clicked one must be black: column 0, or column 1 when column 0
        // was clicked. In the first case this shows the blue leaving the title that had it on
        // opening.
        EXPECT_EQ(cor(g, coluna == 0 ? 1 : 0), QColor(Qt::black));
        // A status change reads the list again, in the order chosen.
        d.tecla(Qt::Key_F9);
        // Back to the open orders; all three are open, so the same rows are expected.
        d.tecla(Qt::Key_F7);
        EXPECT_EQ(numeros(g), c.ordem);
        EXPECT_EQ(cor(g, coluna), QColor(Qt::blue));
        // The fields under the list follow the row under the cursor, in that order.
        g->setCurrentIndex(g->model()->index(0, 0));
        QCoreApplication::processEvents();
        // The expected name is read through the order that should be first: sorted by value that
        // is order 2, supplier 37, AUTO PECAS SUL. The three suppliers differ, so a panel still
        // following the unsorted rows would show another name.
        const QString primeiro = linhas(QStringLiteral("SELECT P.NOME FROM MOV_ORDEM_COMPRA O JOIN CAD_PESSOA P ON "
                                                       "P.CADASTRO = O.FORNECEDOR WHERE O.EMPRESA = 1 AND O.NUMERO = ") +
                                        c.ordem.front())
                                     .value(0);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), primeiro);
    }
    j->reject();
}

}  // namespace
}  // namespace zx::test
