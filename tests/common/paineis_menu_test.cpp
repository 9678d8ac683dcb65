/*
 * Checks what the menu panels and screens show: favourites read from the database, the geometry of
 * their panel, skins and the background pictures of the point of sale. The database test writes
 * rows of which some must be left out, and then checks which remain and in what order. The folder
 * tests build a program folder and point the global diretorio_programa at it, since the skin and
 * picture routines are given only a file or window name. A picture that cannot be loaded shows as
 * one recorded message followed by Abort.
 */
#include "common/paineis_menu.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace zx {
namespace {

TEST(PainelFavoritos, CapacityAndSupportButtonPlace) {
    EXPECT_EQ(capacidade_painel_favoritos(300), 5);
    // The results fit 45 for each favourite below a start of 54: 54 + 5 x 45 = 279. Seven
    // favourites count as five, the panel's capacity, so the button does not move past the last
    // place.
    EXPECT_EQ(topo_botao_suporte(7, 5), 279);
    EXPECT_EQ(topo_botao_suporte(0, 5), 54);
}

class FavoritosTest : public test::DatabaseTest {};

TEST_F(FavoritosTest, NoTableYetMeansNoFavourites) {
    // The fixture's database has no favourites table; the next test has to create it. The lists
    // must come back empty instead of passing on the SQL error.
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
    // Screen codes run from 1 in the order of telas, so code 4 is frmcad_pais.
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
        // The fourth screen loses its consult right. The accented word goes in as a parameter,
        // which keeps the SQL text itself in plain ASCII.
        p.param("P") = i == 3 ? QStringLiteral("Não") : QStringLiteral("Sim");
        p.execute();
    }
    // The fourth column is the shown flag, the last one ORDEM. Paises has the lowest ORDEM and
    // would head the list if its consult right did not matter; Contas and Rotas share ORDEM 1.
    for (const char* sql :
         {"INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 1, 'Sim', 'Bancos', 2)",
          "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 2, 'Sim', 'Contas', 1)",
          "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 3, 'Sim', 'Rotas', 1)",
          "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 4, 'Sim', 'Paises', 0)"}) {
        db().execute(sql);
    }
    // User 2 has this one favourite, marked as not shown. It must appear neither in that user's
    // list nor in user 1's.
    db::Statement nao(db(),
                      "INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 2, 1, :N, 'Outro', 0)");
    nao.param("N") = QStringLiteral("Não");
    nao.execute();
    const auto f = lista_favoritos(db(), 1, 1);
    ASSERT_EQ(f.size(), 3u);  // Paises: consult right taken away
    // Same ORDEM: the display name descending.
    EXPECT_EQ(f[0].nome_exibicao, QStringLiteral("Rotas"));
    // By display name descending, Rotas precedes Contas; Bancos, with ORDEM 2, follows them.
    EXPECT_EQ(f[1].nome_exibicao, QStringLiteral("Contas"));
    EXPECT_EQ(f[2].nome_exibicao, QStringLiteral("Bancos"));
    EXPECT_EQ(f[2].nome_tela, QStringLiteral("frmcad_banco"));
    EXPECT_TRUE(lista_favoritos(db(), 1, 2).empty());
}

// A program folder of its own, with its Skins and picture folders.
class PastaProgramaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that files written by one test are not found by
        // another.
        pasta_ =
            QString::fromStdString(test::tempDir()) + QStringLiteral("/programa_") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(pasta_ + QStringLiteral("/Skins"));
        QDir().mkpath(pasta_ + QStringLiteral("/picture/ecf"));
        diretorio_programa = pasta_;
    }
    void TearDown() override {
        diretorio_programa.clear();
        // The style sheet belongs to the application and would outlive the test that set it.
        qApp->setStyleSheet(QString());
    }
    // The path is relative to the program folder. The file is closed when f goes out of scope, so
    // its contents are on disk before the routine under test opens it.
    void escreve(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta_ + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    QString pasta_;
};

TEST_F(PastaProgramaTest, SkinsAreTheSknFilesOfTheSkinsFolder) {
    EXPECT_TRUE(lista_arquivos_skin(pasta_).isEmpty());
    escreve(QStringLiteral("Skins/azul.skn"), "QPushButton { color: blue; }");
    escreve(QStringLiteral("Skins/verde.skn"), "QLabel { color: green; }");
    escreve(QStringLiteral("Skins/leia-me.txt"), "x");
    // A folder whose name ends in .skn must not be offered as a skin.
    QDir().mkpath(pasta_ + QStringLiteral("/Skins/pasta.skn"));
    QStringList skins = lista_arquivos_skin(pasta_);
    // Sorted here, so that the comparison does not depend on the order in which the folder is
    // listed.
    skins.sort();
    EXPECT_EQ(skins, (QStringList{QStringLiteral("azul.skn"), QStringLiteral("verde.skn")}));
    EXPECT_TRUE(lista_arquivos_skin(pasta_ + QStringLiteral("/nao_existe")).isEmpty());

    // The skin is given by file name alone and found in Skins under diretorio_programa; its text
    // becomes the application's style sheet unchanged.
    aplica_skin(QStringLiteral("azul.skn"));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QPushButton { color: blue; }"));
    // "Nenhum" switches a previous user's skin off; so do no value and a file that is gone.
    for (const QString& desliga :
         {QStringLiteral("Nenhum"), QString(), QStringLiteral("apagada.skn")}) {
        // A skin is switched on again in each round: otherwise the sheet would already be empty
        // and the check would prove nothing.
        aplica_skin(QStringLiteral("verde.skn"));
        ASSERT_FALSE(qApp->styleSheet().isEmpty());
        aplica_skin(desliga);
        EXPECT_TRUE(qApp->styleSheet().isEmpty()) << desliga.toStdString();
    }
}

TEST(FundoFrenteCaixa, EachPointOfSaleWindowHasItsPicture) {
    static const struct {
        const char* janela;
        const char* figura;
    } kCasos[] = {
        {"frmmov_cupom_fiscal", "fnd_ecf.JPG"},
        {"frmmov_cupom_fiscal_reducao_z", "fnd_reducao_z.JPG"},
        {"frmmov_cupom_fiscal_forma_pagamento_seleciona_cartao_cappta",
         "fnd_selecao_cartao_cappta.JPG"},
        {"frmcons_produto_preco", "fnd_consulta_preco.JPG"},
        {"frmcons_cupom_fiscal", "fnd_ecf.JPG"},
        {"frmcad_banco", ""},
        {"frmmov_produto_preco_x", ""},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.janela);
        EXPECT_EQ(arquivo_fundo_tela_frente_caixa(QString::fromLatin1(c.janela)),
                  QString::fromLatin1(c.figura));
    }
}

TEST_F(PastaProgramaTest, APointOfSaleBackgroundIsLoadedOrItsFolderNamed) {
    // An unusual size, 40 by 30, by which the label's picture is recognised afterwards.
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkBlue);
    ASSERT_TRUE(figura.save(pasta_ + QStringLiteral("/picture/ecf/fnd_ecf.JPG"), "JPG"));
    QLabel imagem;
    carrega_fundo_tela_frente_caixa(QStringLiteral("frmmov_cupom_fiscal"), &imagem);
    EXPECT_EQ(imagem.pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(test::messages().shown.empty());

    // A window without a picture keeps what it shows.
    carrega_fundo_tela_frente_caixa(QStringLiteral("frmcad_banco"), &imagem);
    EXPECT_EQ(imagem.pixmap().size(), QSize(40, 30));

    // Two ways to fail that must end alike: the picture for sangria_caixa exists but cannot be
    // decoded, the one for cliente does not exist.
    escreve(QStringLiteral("picture/ecf/fnd_sangria.JPG"), "not a picture");
    for (const char* janela :
         {"frmmov_cupom_fiscal_sangria_caixa", "frmmov_cupom_fiscal_cliente"}) {
        SCOPED_TRACE(janela);
        // The list grows from one window to the next, so it is emptied for the count of one to
        // hold each time.
        test::messages().shown.clear();
        EXPECT_THROW(carrega_fundo_tela_frente_caixa(QString::fromLatin1(janela), &imagem), Abort);
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_EQ(test::messages().shown[0].text,
                  QStringLiteral("Não foram encontradas as imagens de fundo das telas de ECF. "
                                 "Verifique no diretório: ") +
                      pasta_ + QStringLiteral("/picture/ecf/"));
    }
}

}  // namespace
}  // namespace zx
