// The product history's column titles: the one the list is sorted by is drawn blue, and a click
// on "% Reajuste" of the price changes does nothing at all.

#include "registrations/produtos/consultas_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::historico_produto_titulos_teste {

using test::Driver;

// Fixture that registers the history screen itself and leaves one product, code 40, in company 1.
// The test picks that product through the global produto_historico.
class HistoricoTitulosTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        produtos::registra_tela_historico_produto();
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) "
                "VALUES (1, 40, 'CHAVE DE FENDA', 'UN', '1')");
    }
    // The global goes back to 0 and the screen is unregistered before the base class tears down,
    // so that no later test starts with product 40 or with this screen.
    void TearDown() override {
        produto_historico = 0;
        unregisterScreen(QStringLiteral("frmcons_historico_produto"));
        test::JanelaTest::TearDown();
    }
    // The titles drawn blue.
    static QStringList azuis(QTableView* grade) {
        QStringList r;
        auto* m = grade->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant cor = m->headerData(c, Qt::Horizontal, Qt::ForegroundRole);
            // A title with no colour of its own gives an invalid variant, which canConvert turns
            // away before the brush is read.
            if (cor.canConvert<QBrush>() && cor.value<QBrush>().color() == Qt::blue) {
                r << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            }
        }
        return r;
    }
};

TEST_F(HistoricoTitulosTest, TheSortedTitleIsBlueAndARiseClickChangesNothing) {
    // The product is inserted without naming a price and then priced twice, 10 and then 12.5, so
    // it has two price changes behind it before the window is created.
    for (const char* preco : {"10", "12.5"}) {
        db::Statement st(banco(), std::string("UPDATE CAD_PRODUTO SET PRECO_VENDA = ") + preco + " WHERE CADASTRO = 40");
        st.execute();
    }
    produto_historico = 40;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbgalteracao_preco"));
    // The whole list is compared, so a second blue title would fail as surely as a missing one.
    EXPECT_EQ(azuis(grade), QStringList{QStringLiteral("Seq.")});
    emit grade->horizontalHeader()->sectionClicked(5);  // "% Reajuste"
    EXPECT_EQ(azuis(grade), QStringList{QStringLiteral("Seq.")});
    emit grade->horizontalHeader()->sectionClicked(4);  // "Preço Atual"
    EXPECT_EQ(azuis(grade), QStringList{QStringLiteral("Preço Atual")});
    // The click on column 5 is repeated with another column sorted: the blue has to stay on column
    // 4, not go back to "Seq.".
    emit grade->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(azuis(grade), QStringList{QStringLiteral("Preço Atual")});
    // Elsewhere a title without an index still takes the colour, the sort staying.
    auto* os = d.controle<QTableView>(QStringLiteral("dbgordem_servico"));
    EXPECT_EQ(azuis(os), QStringList{QStringLiteral("Emissão")});
    emit os->horizontalHeader()->sectionClicked(4);  // "Status O.S."
    EXPECT_EQ(azuis(os), QStringList{QStringLiteral("Status O.S.")});
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace zx::historico_produto_titulos_teste
