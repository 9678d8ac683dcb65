#include "app/ucad_favorito_tela.h"

#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QPointer>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx {
namespace {

// A stored favourite whose screen is changed in the grid: the row keeps its place under the new
// screen, and a screen the user already has is refused by the table's key without losing either,
// nor blocking the rows saved after it.
class FavoritoTrocaTelaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        const struct {
            int codigo;
            const char* descricao;
        } telas[] = {{10, "CADASTRO DE BANCOS"}, {11, "CONTAS A RECEBER"}, {12, "CADASTRO DE PRODUTOS"}};
        for (const auto& t : telas) {
            db::Statement st(banco(), "UPDATE CAD_TELA_SISTEMA SET DESCRICAO = :D WHERE CADASTRO = :C");
            st.param("D") = QString::fromUtf8(t.descricao);
            st.param("C") = t.codigo;
            st.execute();
            ASSERT_EQ(st.rowsAffected(), 1) << "the template has no screen " << t.codigo;
        }
        banco().execute("DELETE FROM CAD_REGISTRO_TELA_FAVORITO");
        banco().execute("INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 10, 'Sim', 'Bancos', 1)");
        banco().execute("INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 12, 'Sim', 'Produtos', 2)");
    }

    QPointer<Tfrmcad_favorito_tela> abre() {
        auto* j = new Tfrmcad_favorito_tela(banco());
        j->show();
        j->activateWindow();
        QApplication::processEvents();
        return j;
    }

    static void digita(Tfrmcad_favorito_tela* j, int linha, const char* campo, const QString& texto) {
        j->dbfavorito->setCurrentIndex(j->modelo->index(linha, j->modelo->colunaDoCampo(campo)));
        ASSERT_TRUE(j->modelo->setData(j->modelo->index(linha, j->modelo->colunaDoCampo(campo)), texto,
                                       Qt::EditRole));
    }

    QStringList gravados() {
        return linhas(QStringLiteral(
            "SELECT TELA || '|' || NOME_EXIBICAO || '|' || FAVORITO || '|' || ORDEM "
            "FROM CAD_REGISTRO_TELA_FAVORITO WHERE EMPRESA = 1 AND USUARIO = 1 ORDER BY ORDEM"));
    }
};

TEST_F(FavoritoTrocaTelaTest, AStoredFavouriteTakesTheNewScreenAndARefusedOneBlocksNoLaterRow) {
    auto j = abre();
    digita(j, 0, "TELA", QStringLiteral("11"));
    j->dbfavorito->setCurrentIndex(j->modelo->index(1, 0));  // leaving the row posts it
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("11|Contas a receber|Sim|1"),
                                       QStringLiteral("12|Produtos|Sim|2")}));
    EXPECT_TRUE(test::messages().shown.empty());

    // The second row takes the first one's screen: the table refuses, both rows stay.
    digita(j, 1, "TELA", QStringLiteral("11"));
    j->dbfavorito->setCurrentIndex(j->modelo->index(0, 0));
    EXPECT_FALSE(test::messages().shown.empty());
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("11|Contas a receber|Sim|1"),
                                       QStringLiteral("12|Produtos|Sim|2")}));
    // The refused row shows what is stored again, and stands in the way of no later row.
    EXPECT_EQ(j->modelo->data(j->modelo->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("12"));
    test::messages().shown.clear();
    digita(j, 0, "ORDEM", QStringLiteral("3"));
    j->dbfavorito->setCurrentIndex(j->modelo->index(1, 0));
    EXPECT_TRUE(test::messages().shown.empty());
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("12|Produtos|Sim|2"),
                                       QStringLiteral("11|Contas a receber|Sim|3")}));
    j->close();

    j = abre();
    EXPECT_EQ(j->modelo->data(j->modelo->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("12"));
    EXPECT_EQ(j->modelo->data(j->modelo->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("11"));
    j->close();
}

}  // namespace
}  // namespace zx
