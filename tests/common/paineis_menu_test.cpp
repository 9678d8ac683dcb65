#include "common/paineis_menu.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

TEST(PainelFavoritos, CapacityAndSupportButtonPlace) {
    EXPECT_EQ(capacidade_painel_favoritos(300), 5);
    EXPECT_EQ(topo_botao_suporte(7, 5), 279);
    EXPECT_EQ(topo_botao_suporte(0, 5), 54);
}

class FavoritosTest : public test::DatabaseTest {};

TEST_F(FavoritosTest, NoTableYetMeansNoFavourites) {
    EXPECT_TRUE(lista_favoritos(db(), 1, 1).empty());
    EXPECT_TRUE(lista_lembretes(db(), 1, 1).empty());
}

TEST_F(FavoritosTest, ShownFavouritesOfConsultableScreensInTheirOrder) {
    db().execute(
        "CREATE TABLE CAD_REGISTRO_TELA_FAVORITO (EMPRESA INTEGER NOT NULL, USUARIO INTEGER NOT "
        "NULL, "
        "TELA INTEGER NOT NULL, FAVORITO VARCHAR(3) NOT NULL, NOME_EXIBICAO VARCHAR(25), ORDEM "
        "INTEGER, "
        "PRIMARY KEY (EMPRESA, USUARIO, TELA))");
    const char* telas[] = {"frmcad_banco", "frmcad_conta", "frmcad_rota", "frmcad_pais"};
    for (int i = 0; i < 4; ++i) {
        db::Statement st(
            db(),
            "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, MODULO_SISTEMA, INATIVO, BLOQUEADO) "
            "VALUES (:C, :N, 1, '1', '1')");
        st.param("C") = i + 1;
        st.param("N") = QString::fromLatin1(telas[i]);
        st.execute();
        db::Statement p(
            db(),
            "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, "
            "PERMITE_CONSULTAR) VALUES (1, 1, :C, :P)");
        p.param("C") = i + 1;
        p.param("P") = i == 3 ? QStringLiteral("Não") : QStringLiteral("Sim");
        p.execute();
    }
    for (const char* sql :
         {"INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 1, 'Sim', 'Bancos', 2)",
          "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 2, 'Sim', 'Contas', 1)",
          "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 3, 'Sim', 'Rotas', 1)",
          "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 4, 'Sim', 'Paises', 0)"}) {
        db().execute(sql);
    }
    db::Statement nao(db(),
                      "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 2, 1, :N, 'Outro', 0)");
    nao.param("N") = QStringLiteral("Não");
    nao.execute();
    const auto f = lista_favoritos(db(), 1, 1);
    ASSERT_EQ(f.size(), 3u);  // Paises: consult right taken away
    // Same ORDEM: the display name descending.
    EXPECT_EQ(f[0].nome_exibicao, QStringLiteral("Rotas"));
    EXPECT_EQ(f[1].nome_exibicao, QStringLiteral("Contas"));
    EXPECT_EQ(f[2].nome_exibicao, QStringLiteral("Bancos"));
    EXPECT_EQ(f[2].nome_tela, QStringLiteral("frmcad_banco"));
    EXPECT_TRUE(lista_favoritos(db(), 1, 2).empty());
}

}  // namespace
}  // namespace zx
