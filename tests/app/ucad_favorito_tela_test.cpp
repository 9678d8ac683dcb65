/*
 * Drives the favourites window as a user would, typing into grid cells, moving between rows and
 * pressing keys, then checks the window's data set, the messages shown and the rows that reached
 * the table. The base fixture gives three screens known descriptions and empties the favourites
 * before a window opens, so a test finds only the rows it made itself. The derived fixture adds a
 * scripted lookup dialog, which exchanges filter, title and chosen code with the window through
 * the program's globals. Typing changes only the current row; posting it, directly or by moving to
 * another row, is what saves it.
 */
#include "app/ucad_favorito_tela.h"
#include "app/registro_telas.h"

#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zx {
namespace {

using Estado = db::ClientDataSet::State;

// Long enough to be cut by the 25-character limit on display names, and the cut falls exactly
// after TITULOS.
const QString kLonga =
    QStringLiteral("CONSULTA GERAL DE TITULOS A RECEBER DOS");  // 40 capitals and blanks

class FavoritosTest : public test::JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // Three screens of the catalogue the installation wrote, described as the cases need.
        const struct {
            int codigo;
            QString descricao;
        } telas[] = {{10, QStringLiteral("CADASTRO DE BANCOS")},
                     {11, kLonga},
                     {12, QStringLiteral("CADASTRO DE PRODUTOS")}};
        for (const auto& t : telas) {
            db::Statement st(db(), "UPDATE CAD_TELA_SISTEMA SET DESCRICAO = :D WHERE CADASTRO = :C");
            st.param("D") = t.descricao;
            st.param("C") = t.codigo;
            st.execute();
            // A fatal failure here also keeps the test body from running, so a missing screen
            // shows up as this message and not as a puzzling grid error later.
            ASSERT_EQ(st.rowsAffected(), 1) << "the template has no screen " << t.codigo;
        }
        db().execute("DELETE FROM CAD_REGISTRO_TELA_FAVORITO");
        // One above the highest code belongs to no screen whatever the catalogue holds. It is kept
        // as text because cells are typed into as text.
        telaInexistente = linhas(QStringLiteral("SELECT MAX(CADASTRO) + 1 FROM CAD_TELA_SISTEMA")).value(0);
    }

    db::Connection& db() { return banco(); }

    QString telaInexistente;

    // The result is a QPointer because a closed window may be deleted, and the pointer then turns
    // null instead of dangling. Events are processed before returning so that the window is shown
    // and the grid has been entered, which is what starts the new row the tests type into.
    QPointer<Tfrmcad_favorito_tela> abre() {
        auto* j = new Tfrmcad_favorito_tela(db());
        j->show();
        j->activateWindow();
        QApplication::processEvents();
        return j;
    }

    // Types into a cell of the current row, as the grid's editor hands it over.
    static bool digita(Tfrmcad_favorito_tela* j, const char* campo, const QString& texto) {
        const int linha = j->modelo->linhaAtual();
        return j->modelo->setData(j->modelo->index(linha, j->modelo->colunaDoCampo(campo)), texto,
                                  Qt::EditRole);
    }

    // Reads the table itself, not the window's data set, so a row appears here only once it has
    // been saved. Each row becomes "screen|display name|favourite|order", for example
    // "10|Bancos|Sim|1"; an order never filled in leaves nothing after the last bar.
    QStringList gravados() {
        db::Statement st(
            db(),
            "SELECT TELA, NOME_EXIBICAO, FAVORITO, ORDEM FROM CAD_REGISTRO_TELA_FAVORITO "
            "WHERE EMPRESA = 1 AND USUARIO = 1 ORDER BY ORDEM");
        st.execute();
        QStringList l;
        while (st.next()) {
            l << QStringLiteral("%1|%2|%3|%4")
                     .arg(st.field(0).asString(), st.field(1).asString(), st.field(2).asString(),
                          st.field(3).asString());
        }
        return l;
    }
};

TEST(NomeExibicaoFavorito, KeepsTheFirstLetterAndLowersTheRestToTwentyFive) {
    EXPECT_EQ(nome_exibicao_favorito(kLonga), QStringLiteral("Consulta geral de titulos"));
    EXPECT_EQ(nome_exibicao_favorito(kLonga).size(), 25);
    // An accented capital counts as the first letter and stays a capital, while the rest is
    // lowered.
    EXPECT_EQ(nome_exibicao_favorito(QStringLiteral("ÉTICA")), QStringLiteral("Ética"));
    EXPECT_EQ(nome_exibicao_favorito(QString()), QString());
}

TEST_F(FavoritosTest, FavouritesAreSavedAsEachRowIsPostedAndReloadedInTheirOrder) {
    auto j = abre();
    // Entering the grid starts a new row of the logged user.
    ASSERT_EQ(j->cdsfavorito.state(), Estado::Insert);
    EXPECT_EQ(j->modelo->rowCount(), 1);
    // Typing the code alone fills three other columns: the catalogue description, the display name
    // made from it and "Sim" as the favourite default.
    EXPECT_TRUE(digita(j, "TELA", QStringLiteral("10")));
    EXPECT_EQ(j->cdsfavorito.fieldByName("NOME_TELA").asString(),
              QStringLiteral("CADASTRO DE BANCOS"));
    EXPECT_EQ(j->cdsfavorito.fieldByName("NOME_EXIBICAO").asString(),
              QStringLiteral("Cadastro de bancos"));
    EXPECT_EQ(j->cdsfavorito.fieldByName("FAVORITO").asString(), QStringLiteral("Sim"));
    // Column 1 is the catalogue description, which follows from the code and cannot be typed over.
    EXPECT_FALSE(j->modelo->flags(j->modelo->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(digita(j, "ORDEM", QStringLiteral("2")));
    j->cdsfavorito.post();
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("10|Cadastro de bancos|Sim|2")});

    j->cdsfavorito.append();
    digita(j, "TELA", QStringLiteral("11"));
    digita(j, "NOME_EXIBICAO", QStringLiteral("Receber"));
    // Typed without capital or accent, the word is still stored as "Não", as the saved row below
    // shows.
    digita(j, "FAVORITO", QStringLiteral("nao"));
    digita(j, "ORDEM", QStringLiteral("1"));
    // Choosing another row in the grid posts this one.
    j->dbfavorito->setCurrentIndex(j->modelo->index(0, 0));
    // Screen 11 was entered second but has order 1, so it comes before screen 10 with order 2.
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("11|Receber|Não|1"),
                                       QStringLiteral("10|Cadastro de bancos|Sim|2")}));
    EXPECT_TRUE(test::messages().shown.empty());
    j->btnsair->click();

    // A second window has to load its rows from the table, so this shows what was stored and not
    // what the first window still held.
    j = abre();
    const auto& m = *j->modelo;
    // At least two, because entering the grid can add a new row after the stored ones.
    ASSERT_GE(m.rowCount(), 2);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("11"));
    // The description comes from the catalogue at full length, although the display name saved for
    // this row was "Receber".
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), kLonga);
    EXPECT_EQ(m.data(m.index(1, 2), Qt::DisplayRole).toString(),
              QStringLiteral("Cadastro de bancos"));
    j->close();
}

TEST_F(FavoritosTest, ARowIsRefusedWithTheSystemsMessageAndNothingIsSaved) {
    // The values go in by table position: company, user, screen, favourite, display name, order.
    // Company and user must both be 1, or neither the window nor gravados() would see the row.
    db().execute("INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 10, 'Sim', 'Bancos', 1)");
    struct Caso {
        const char* nome;
        int tela;
        const char* exibicao;  // nullptr: as the screen gives it
        const char* favorito;
        QString mensagem;
    } const casos[] = {
        {"already there", 10, nullptr, nullptr,
         QStringLiteral("A Tela  \"CADASTRO DE BANCOS\"  já se Encontra Lançada. Verifique...")},
        {"blank name", 12, "   ", nullptr,
         QStringLiteral(
             "Nome de Exibição da Tela Favorita não Informado ou Inválido. Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case expects exactly one message, so those of the previous case must go first.
        test::messages().shown.clear();
        auto j = abre();
        digita(j, "TELA", QString::number(c.tela));
        if (c.exibicao) {
            digita(j, "NOME_EXIBICAO", QLatin1String(c.exibicao));
        }
        // Moving to the stored row tries to post the new one, and that is when the checks run.
        j->dbfavorito->setCurrentIndex(j->modelo->index(0, 0));
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_EQ(test::messages().shown[0].text, c.mensagem);
        // The refused row is dropped rather than left open for correction: the data set is back in
        // browse and only the stored row remains.
        EXPECT_EQ(j->cdsfavorito.state(), Estado::Browse);
        EXPECT_EQ(j->modelo->rowCount(), 1);
        EXPECT_EQ(gravados(), QStringList{QStringLiteral("10|Bancos|Sim|1")});
        j->close();
    }

    // A word outside the two lists keeps the column as it was.
    auto j = abre();
    digita(j, "TELA", QStringLiteral("12"));
    // "Não" differs from the default "Sim", so finding it after "talvez" proves that the earlier
    // value was kept and the default not put back.
    digita(j, "FAVORITO", QStringLiteral("NÃO"));
    digita(j, "FAVORITO", QStringLiteral("talvez"));
    EXPECT_EQ(j->cdsfavorito.fieldByName("FAVORITO").asString(), QStringLiteral("Não"));
    j->close();
}

TEST_F(FavoritosTest, ClearingTheScreenCodeRemovesTheFavourite) {
    db().execute("INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 10, 'Sim', 'Bancos', 1)");
    db().execute("INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 12, 'Sim', 'Produtos', 2)");
    auto j = abre();
    // A new row with a code of no screen is emptied and goes away when posted.
    digita(j, "TELA", telaInexistente);
    EXPECT_TRUE(j->cdsfavorito.fieldByName("TELA").isNull());
    EXPECT_TRUE(j->cdsfavorito.fieldByName("NOME_TELA").isNull());
    EXPECT_TRUE(j->cdsfavorito.fieldByName("NOME_EXIBICAO").isNull());
    j->cdsfavorito.post();
    // The two stored rows remain; the emptied one was discarded without a message.
    EXPECT_EQ(j->modelo->rowCount(), 2);

    j->dbfavorito->setCurrentIndex(j->modelo->index(0, 0));
    // Text that is not a number clears the code just as an unknown code does. On a stored row,
    // leaving it then deletes the favourite from the table.
    digita(j, "TELA", QStringLiteral("abc"));
    j->dbfavorito->setCurrentIndex(j->modelo->index(1, 0));
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("12|Produtos|Sim|2")});
    EXPECT_EQ(j->modelo->rowCount(), 1);
    EXPECT_TRUE(test::messages().shown.empty());
    j->close();
}

// The screen lookup as the user leaves it: it sees the filter it was given and hands back a
// code (0 when the user picked nothing).
struct ConsultaTela {
    int escolha = 0;
    // Counts openings, so a test can also prove that a key opened nothing.
    int aberturas = 0;
    QString filtro;
};

class FavoritosConsultaTest : public FavoritosTest {
protected:
    void SetUp() override {
        FavoritosTest::SetUp();
        // The window finds its lookup by this registered name, so the factory below supplies the
        // dialog without the window knowing the difference.
        registerScreen(QStringLiteral("frmcons_tela_sistema"), [this](QWidget* pai) {
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(QStringLiteral("frmcons_tela_sistema"));
            // The zero timer waits for the event loop, so the answer is given once the dialog is
            // running. Tying it to the dialog cancels the call if the dialog is destroyed first.
            QTimer::singleShot(0, d.get(), [this, janela = d.get()] {
                ++consulta_.aberturas;
                // Copied while the dialog is open, because the window empties the global filter
                // once the lookup returns.
                consulta_.filtro = filtro_relatorio;
                // Overwrites the title on purpose, so the test can see the favourites window put
                // its own back.
                titulo_tela_atual = QStringLiteral("Consulta das Telas do Sistema");
                codigo_retorno = consulta_.escolha;
                // Even a successful choice ends in reject(): the answer travels in codigo_retorno,
                // not in the dialog's result.
                janela->reject();
            });
            return d;
        });
    }
    void TearDown() override {
        // The factory captures this fixture, so it must leave the registry before the fixture is
        // destroyed.
        unregisterScreen(QStringLiteral("frmcons_tela_sistema"));
        FavoritosTest::TearDown();
    }
    // Stays on the current row, so it posts nothing. The grid may still redirect the move, as it
    // does for NOME_TELA.
    static void vai(Tfrmcad_favorito_tela* j, const char* campo) {
        j->dbfavorito->setCurrentIndex(
            j->modelo->index(j->modelo->linhaAtual(), j->modelo->colunaDoCampo(campo)));
    }
    static const char* campoAtual(Tfrmcad_favorito_tela* j) {
        const int c = j->dbfavorito->currentIndex().column();
        return j->modelo->colunas().at(c).campo.c_str();
    }

    ConsultaTela consulta_;
};

TEST_F(FavoritosConsultaTest, F4OnTheScreenColumnLooksUpConsultableScreens) {
    auto j = abre();
    vai(j, "TELA");
    consulta_.escolha = 12;
    QTest::keyClick(j->dbfavorito, Qt::Key_F4);
    // The lookup opens and closes within the key press, so its effects can be checked straight
    // away.
    EXPECT_EQ(consulta_.aberturas, 1);
    EXPECT_EQ(consulta_.filtro, QStringLiteral(" AND P.PERMITE_CONSULTAR = 'Sim'"));
    EXPECT_TRUE(filtro_relatorio.isEmpty());
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Configuração dos Favoritos..."));
    EXPECT_EQ(j->cdsfavorito.fieldByName("TELA").asInteger(), 12);
    EXPECT_EQ(j->cdsfavorito.fieldByName("NOME_EXIBICAO").asString(),
              QStringLiteral("Cadastro de produtos"));

    // Nothing picked leaves the row as it was; F4 elsewhere opens nothing.
    consulta_.escolha = 0;
    QTest::keyClick(j->dbfavorito, Qt::Key_F4);
    EXPECT_EQ(consulta_.aberturas, 2);
    EXPECT_EQ(j->cdsfavorito.fieldByName("TELA").asInteger(), 12);
    vai(j, "ORDEM");
    QTest::keyClick(j->dbfavorito, Qt::Key_F4);
    EXPECT_EQ(consulta_.aberturas, 2);

    // A stored row is put in edit for the chosen screen.
    j->cdsfavorito.post();
    // The order was never typed, hence the empty part after the last bar.
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("12|Cadastro de produtos|Sim|")});
    vai(j, "TELA");
    consulta_.escolha = 10;
    QTest::keyClick(j->dbfavorito, Qt::Key_F4);
    EXPECT_EQ(j->cdsfavorito.state(), Estado::Edit);
    EXPECT_EQ(j->cdsfavorito.fieldByName("NOME_TELA").asString(),
              QStringLiteral("CADASTRO DE BANCOS"));
    j->close();
}

TEST_F(FavoritosConsultaTest, GridKeysMoveAsTheWindowWants) {
    db().execute("INSERT INTO CAD_REGISTRO_TELA_FAVORITO VALUES (1, 1, 10, 'Sim', 'Bancos', 1)");
    auto j = abre();
    ASSERT_EQ(j->modelo->rowCount(), 2);  // the stored row and the one entering the grid began
    vai(j, "TELA");
    // Enter is Tab, and the description column is passed over.
    QTest::keyClick(j->dbfavorito, Qt::Key_Return);
    EXPECT_STREQ(campoAtual(j), "NOME_EXIBICAO");
    vai(j, "NOME_TELA");
    // Even a direct move to the description column lands on the next one, and Left from there
    // skips it backwards to the code.
    EXPECT_STREQ(campoAtual(j), "NOME_EXIBICAO");
    QTest::keyClick(j->dbfavorito, Qt::Key_Left);
    EXPECT_STREQ(campoAtual(j), "TELA");
    // Ctrl+Delete deletes nothing.
    QTest::keyClick(j->dbfavorito, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(j->modelo->rowCount(), 2);
    // Enter on Favorito of a row without a screen leaves the grid for "Sair".
    vai(j, "FAVORITO");
    QTest::keyClick(j->dbfavorito, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j->btnsair);
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("10|Bancos|Sim|1")});
    EXPECT_EQ(j->modelo->rowCount(), 1);  // the untouched new row did not outlive the grid

    // Typed into a cell's editor, Enter hands the text over and moves on.
    j->dbfavorito->setFocus();
    vai(j, "TELA");
    // The first key both opens the editor and becomes its first character, so with the next one
    // the text is "12".
    QTest::keyClick(j->dbfavorito, Qt::Key_1);  // opens the cell's editor
    QWidget* editor = QApplication::focusWidget();
    // If no editor had opened, the remaining keys would go to the grid and the test would check
    // something else.
    ASSERT_NE(editor, j->dbfavorito);
    QTest::keyClick(editor, Qt::Key_2);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(j->cdsfavorito.fieldByName("NOME_TELA").asString(),
              QStringLiteral("CADASTRO DE PRODUTOS"));
    EXPECT_STREQ(campoAtual(j), "NOME_EXIBICAO");
    j->close();
}

}  // namespace
}  // namespace zx
