// The screen privileges window over a small module of its own: routines with active and
// inactive screens, one user without privilege rows.

#include "admin/admin_teste.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTableView>

#include <utility>

namespace zx {
namespace {

using test::Driver;

// Fixture whose tests open the window through filtra and then act on it through d_. The driver
// points at the dialog that filtra returned, so it is of use only while the test keeps that dialog
// alive, and a second filtra replaces it.
class PrivilegioAcessoTest : public test::AdminTest {
protected:
    // INATIVO '1' marks a row in use and '2' one that is switched off. Module 950 is therefore the
    // one to filter by, and 960 the one that must yield nothing.
    void SetUp() override {
        test::AdminTest::SetUp();
        executa(
            "INSERT INTO CAD_MODULO_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (950, "
            "'TESTES', '1', '1')");
        executa(
            "INSERT INTO CAD_MODULO_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (960, "
            "'PARADO', '2', '1')");
        for (const char* r :
             {"(951, 'ROTINA A', '1')", "(952, 'ROTINA B', '1')", "(953, 'ROTINA PARADA', '2')"}) {
            executa(std::string(
                        "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO) VALUES ") +
                    r);
        }
        // Only 9101 and 9102 can appear for module 950: 9103 hangs on the inactive routine 953,
        // 9104 is itself inactive and 9105 belongs to module 960. Codes and captions run in
        // opposite order on purpose of the checks: the grid lists TELA A (9102) first, while the
        // stored rows, sorted by code, begin with TELA B (9101).
        for (const char* t : {"(9101, 'frmteste_b', 'TELA B', 950, 951, '1')",
                              "(9102, 'frmteste_a', 'TELA A', 950, 951, '1')",
                              "(9103, 'frmteste_c', 'TELA C', 950, 953, '1')",
                              "(9104, 'frmteste_d', 'TELA D', 950, 952, '2')",
                              "(9105, 'frmteste_e', 'TELA E', 960, 951, '1')"}) {
            executa(std::string(
                        "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, "
                        "ROTINA_SISTEMA, INATIVO) VALUES ") +
                    t);
        }
        // The administrator has rows only for the program's own screens, none of these.
        nome_ =
            linhas(QStringLiteral(
                       "SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = 1 AND CADASTRO = 1"))
                .value(0);
    }

    // Opens the window, types both codes and filters. Messages raised on the way stay in the log
    // for the test to read, and the caller owns the dialog returned.
    std::unique_ptr<QDialog> filtra(const QString& usuario, const QString& modulo) {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_privilegio_acesso"));
        d_ = std::make_unique<Driver>(j.get());
        d_->digita(QStringLiteral("edtusuario_sistema"), usuario);
        d_->digita(QStringLiteral("edtmodulo_sistema"), modulo);
        d_->clica(QStringLiteral("btnfiltrar"));
        return j;
    }
    // One string per row with the cells joined by '|', the name in column 0. For module 950, row 0
    // is the routine heading, row 1 TELA A and row 2 TELA B; the tests address cells by these
    // numbers.
    QStringList grade(QDialog* j) {
        return test::linhasDaGrade(j, QStringLiteral("dbprivilegio_acesso"));
    }
    // Reads the table itself, so it shows what was saved and not what the grid holds. The bound on
    // TELA_SISTEMA keeps out the rows for the program's own screens, and a null column reads as
    // <null>.
    QStringList gravadas() {
        return linhas(QStringLiteral(
            "SELECT TELA_SISTEMA, PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
            "USA_SENHA_PREVENCAO_ALTERACAO, CAMPO_INICIAL, MOSTRA_ATALHO_DESKTOP, "
            "DESCRICAO_ATALHO FROM CAD_PRIVILEGIO_ACESSO WHERE EMPRESA = 1 AND "
            "USUARIO_SISTEMA = 1 AND TELA_SISTEMA > 9100 ORDER BY TELA_SISTEMA"));
    }
    // The "Sim" is queued before the click because the question is asked, and answered, while the
    // click is still running.
    void grava() {
        test::messages().answers.push_back(true);
        d_->clica(QStringLiteral("btngravar"));
    }
    // Hands the text straight to the model, without opening a cell editor; the result tells
    // whether the model took it.
    bool digitaCelula(QDialog* j, int linha, int coluna, const QString& texto) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbprivilegio_acesso"));
        return g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole);
    }

    std::unique_ptr<Driver> d_;
    QString nome_;
};

// Columns 1 to 7 of an untouched screen. The caption in column 7 is empty, so the text ends in
// '|'; stored rows carry <null> after it, as an empty caption is saved as null.
const QString kPadrao = QStringLiteral("Nao|Nao|Nao|Nao|Padrao|Nao|");

TEST_F(PrivilegioAcessoTest, AUserWithoutRowsSeesTheDefaultsAndGravarStoresExactlyThem) {
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d_->texto(QStringLiteral("edtnome_usuario")), nome_);
    EXPECT_EQ(grade(j.get()), (QStringList{QStringLiteral("ROTINA A|||||||"),
                                           QStringLiteral("               TELA A|") + kPadrao,
                                           QStringLiteral("               TELA B|") + kPadrao}));
    grava();
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Gravar os Privilégios de "
                                         "Acesso do Usuário ") +
                          nome_ + QStringLiteral(" do Módulo TESTES ?")});
    EXPECT_EQ(gravadas(),
              (QStringList{QStringLiteral("9101|") + kPadrao + QStringLiteral("<null>"),
                           QStringLiteral("9102|") + kPadrao + QStringLiteral("<null>")}));
    // "Limpar" followed.
    EXPECT_EQ(grade(j.get()), QStringList());
    EXPECT_EQ(d_->texto(QStringLiteral("edtusuario_sistema")), QString());
}

TEST_F(PrivilegioAcessoTest, TypedValuesBecomeTheirWordsAndHeadingsTakeNone) {
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    struct Caso {
        int coluna;
        QString digitado, esperado;
    };
    // The cases run in order on the same row, and each leaves its value for the next. That gives
    // the refusals their meaning: "x" yields "Nao" in column 1 after "s" made it "Sim", and
    // "Padrao" in column 5 after "Cadastro", so a value that was merely ignored would fail.
    const Caso casos[] = {
        {1, "s", "Sim"}, {1, "x", "Nao"},         {2, "SIM", "Sim"},           {3, "sim ", "Sim"},
        {3, "n", "Nao"}, {5, "c", "Cadastro"},    {5, "cadastro", "Cadastro"}, {5, "x", "Padrao"},
        {6, "S", "Sim"}, {7, "Atalho", "Atalho"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.digitado + QStringLiteral(" -> ") + c.esperado).toStdString());
        digitaCelula(j.get(), 1, c.coluna, c.digitado);
        // The section number equals the column number, since the name is section 0: column 5 of
        // "TELA A|Nao|Nao|Nao|Nao|Cadastro|Nao|" is "Cadastro".
        EXPECT_EQ(grade(j.get()).value(1).section(QLatin1Char('|'), c.coluna, c.coluna),
                  c.esperado);
        // The heading row takes nothing.
        digitaCelula(j.get(), 0, c.coluna, c.digitado);
        EXPECT_EQ(grade(j.get()).value(0), QStringLiteral("ROTINA A|||||||"));
    }
    // The grid never grows.
    EXPECT_EQ(grade(j.get()).size(), 3);
}

TEST_F(PrivilegioAcessoTest, ABulkListAsksAndADeclinedQuestionChangesNothing) {
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    const QStringList antes = grade(j.get());
    // Each choice in a bulk list asks one question, so one answer is queued ahead of each choice:
    // first a refusal, then two agreements below.
    test::messages().answers.push_back(false);
    test::escolheItem(*d_, QStringLiteral("cbpermite_consultar"), 0);
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Realmente Conceder o Privilégio ao "
                                   "Usuário ") +
                    nome_ + QStringLiteral("\rde Consultar Todas as Telas do Módulo TESTES ?")});
    EXPECT_EQ(grade(j.get()), antes);
    test::messages().answers.push_back(true);
    test::escolheItem(*d_, QStringLiteral("cbpermite_gravar"), 0);
    test::messages().answers.push_back(true);
    test::escolheItem(*d_, QStringLiteral("cbcampo_inicial"), 0);
    // Empties the log of the two questions, whose wording is not checked here.
    test::mensagens();
    EXPECT_EQ(grade(j.get()),
              (QStringList{QStringLiteral("ROTINA A|||||||"),
                           QStringLiteral("               TELA A|Nao|Sim|Nao|Nao|Cadastro|Nao|"),
                           QStringLiteral("               TELA B|Nao|Sim|Nao|Nao|Cadastro|Nao|")}));
    // The pop-up's "Sim" on a heading does nothing; on a screen's "Excluir" it sets it.
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbprivilegio_acesso"));
    // The pop-up action works on the current cell, so the cell is set before each trigger. Column
    // 3 is "Excluir"; row 0 is the heading and row 2 is TELA B.
    g->setCurrentIndex(g->model()->index(0, 3));
    j->findChild<QAction*>(QStringLiteral("misim"))->trigger();
    g->setCurrentIndex(g->model()->index(2, 3));
    j->findChild<QAction*>(QStringLiteral("misim"))->trigger();
    EXPECT_EQ(grade(j.get()).value(0), QStringLiteral("ROTINA A|||||||"));
    EXPECT_EQ(grade(j.get()).value(2),
              QStringLiteral("               TELA B|Nao|Sim|Sim|Nao|Cadastro|Nao|"));
    // Nothing was written yet.
    EXPECT_EQ(gravadas(), QStringList());
}

TEST_F(PrivilegioAcessoTest, AnInactiveModuleFillsNothingAndGravarReportsTheEmptyGrid) {
    auto j = filtra(QStringLiteral("1"), QStringLiteral("960"));
    EXPECT_EQ(grade(j.get()), QStringList());
    // Clicked directly and not through grava(), because no question comes with an empty grid and a
    // queued answer would be left over. The single message below also shows that the filter itself
    // said nothing about the inactive module.
    d_->clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Nenhuma Tela do Sistema foi Selecionado. Verifique...")});
    EXPECT_EQ(gravadas(), QStringList());
}

TEST_F(PrivilegioAcessoTest, AnUnknownUserOrModuleStopsTheFilterWithItsMessage) {
    auto j = filtra(QStringLiteral("78"), QStringLiteral("950"));
    // Said as the field is left, then by the filter.
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Atenção: Usuário não Informado ou Inexistente. Verifique..."),
                           QStringLiteral("Atenção: Usuário do Sistema não Informado ou Inexistente. Verifique...")}));
    EXPECT_EQ(d_->focado(), QStringLiteral("edtusuario_sistema"));
    // Only the user is corrected, so the filter now gets past it and stops at the module. An
    // unknown module is reported once, where the unknown user was reported twice.
    d_->digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("1"));
    d_->digita(QStringLiteral("edtmodulo_sistema"), QStringLiteral("999"));
    d_->clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Módulo do Sistema não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(grade(j.get()), QStringList());
}

TEST_F(PrivilegioAcessoTest, AfterGravarTheRightsCheckOpensTheGrantedScreenAndRefusesTheOthers) {
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    // Row 1 is TELA A, whose form is frmteste_a; column 1 is the right to consult and column 2 the
    // right to save.
    digitaCelula(j.get(), 1, 1, QStringLiteral("s"));
    // The cell typed last, not yet left, is saved too.
    digitaCelula(j.get(), 1, 2, QStringLiteral("s"));
    grava();
    test::mensagens();
    // The check returns the right to consult and leaves the other two in the globals read next, so
    // those must be looked at before the call for frmteste_b. That screen was saved too, with
    // "Nao" throughout, and is refused.
    EXPECT_TRUE(
        verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmteste_a"), QStringLiteral("A")));
    EXPECT_TRUE(permite_gravar_tela);
    EXPECT_FALSE(permite_excluir_tela);
    EXPECT_FALSE(
        verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmteste_b"), QStringLiteral("B")));
}

// A screen whose row the database refuses is reported and the screens after it are still saved.
TEST_F(PrivilegioAcessoTest, AScreenRefusedAtGravarIsReportedAndTheOthersAreSaved) {
    // A rule of the database's own (here a test trigger) refuses one caption.
    executa("CREATE TRIGGER TST_RECUSA_ATALHO FOR CAD_PRIVILEGIO_ACESSO BEFORE INSERT OR UPDATE AS "
            "BEGIN IF (NEW.DESCRICAO_ATALHO = 'RECUSADA') THEN NEW.EMPRESA = 1 / 0; END");
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    // The refused caption goes on TELA A, the first screen in the grid. TELA B comes after it, so
    // finding 9101 stored proves that saving went on past the refusal.
    ASSERT_TRUE(digitaCelula(j.get(), 1, 7, QStringLiteral("RECUSADA")));
    grava();
    const QStringList m = test::mensagens();
    // Stops the test here when the count differs, as m[1] is read next. The first message is the
    // confirmation question.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1], QStringLiteral("Atenção: O Banco de Dados Recusou a Operação. O Erro foi Registrado no Arquivo "
                                   "erros.log. Verifique..."));
    EXPECT_EQ(gravadas(),
              QStringList{QStringLiteral("9101|") + kPadrao + QStringLiteral("<null>")});
}

// A caption longer than its column is cut to the column as it is typed, never refused at "Gravar".
TEST_F(PrivilegioAcessoTest, ACaptionLongerThanItsColumnIsCutAsTyped) {
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    // Sixty characters go in and 48 come back from the table. The one message counted below is the
    // confirmation question, so no refusal was reported.
    ASSERT_TRUE(digitaCelula(j.get(), 1, 7, QString(60, QLatin1Char('X'))));
    grava();
    EXPECT_EQ(test::mensagens().size(), 1);
    // Index 1 is 9102, TELA A, since the stored rows are sorted by code and not in grid order.
    EXPECT_EQ(gravadas().value(1), QStringLiteral("9102|") + kPadrao + QString(48, QLatin1Char('X')));
}

// The keys, pressed on their controls: F3 and F4 in the two codes (this window's rights read
// again after a registration), Enter, Ctrl+Delete and Down in the grid, F10.
TEST_F(PrivilegioAcessoTest, TheKeysWorkOnTheControlsTheyBelongTo) {
    const QString tela = QStringLiteral("frmcad_privilegio_acesso");
    // Granted before the window opens, because it reads its rights when first shown.
    direitos(tela, true, true, false);
    auto j = filtra(QStringLiteral("1"), QStringLiteral("950"));
    for (const auto& [campo, filho] : {std::pair{"edtusuario_sistema", "frmcad_usuario_sistema"},
                                       std::pair{"edtmodulo_sistema", "frmcad_modulo_sistema"}}) {
        d_->foca(QString::fromLatin1(campo));
        // The globals are spoiled on every pass, so that values left from the opening or from the
        // previous pass can't be mistaken for rights read again after the child window closes.
        tela_sistema_atual = 999;
        permite_gravar_tela = false;
        permite_excluir_tela = true;
        confereTelaAposFilho(*j, tela, Qt::Key_F3, QString::fromLatin1(filho));
    }
    test::confereTeclasAbremTelas(*d_,
                                  {{"edtusuario_sistema", Qt::Key_F4, "frmcons_usuario_sistema"},
                                   {"edtmodulo_sistema", Qt::Key_F4, "frmcons_modulo_sistema"},
                                   {"edtmodulo_sistema", Qt::Key_H, "frmcons_historico_sistema",
                                    Qt::ControlModifier}});
    // An unknown user typed and left: code and name cleared.
    d_->digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("999"));
    d_->tecla(Qt::Key_Tab);
    EXPECT_EQ(d_->texto(QStringLiteral("edtusuario_sistema")), QString());
    EXPECT_EQ(d_->texto(QStringLiteral("edtnome_usuario")), QString());
    d_->digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("1"));
    d_->tecla(Qt::Key_Tab);
    EXPECT_EQ(d_->texto(QStringLiteral("edtnome_usuario")), nome_);

    auto* g = d_->controle<QTableView>(QStringLiteral("dbprivilegio_acesso"));
    // Taken just before the grid keys, so the later comparison shows that Enter, Ctrl+Delete and
    // Down changed no value and neither removed nor added a row.
    const QStringList antes = grade(j.get());
    d_->foca(QStringLiteral("dbprivilegio_acesso"));
    g->setCurrentIndex(g->model()->index(1, 1));
    d_->tecla(Qt::Key_Return);
    EXPECT_EQ(d_->focado(), QStringLiteral("dbprivilegio_acesso"));
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), 2);
    d_->tecla(Qt::Key_Delete, Qt::ControlModifier);
    // Row 2 is the last one, where Down has no row to go to: focus must stay in the grid and no
    // new row may appear.
    g->setCurrentIndex(g->model()->index(2, 1));
    d_->tecla(Qt::Key_Down);
    EXPECT_EQ(d_->focado(), QStringLiteral("dbprivilegio_acesso"));
    EXPECT_EQ(grade(j.get()), antes);
    // A value typed into a cell is handed over by Enter, which goes on to the next column.
    g->setCurrentIndex(g->model()->index(2, 1));
    // Typing starts the edit and Enter ends it, so this goes through the cell editor, unlike
    // digitaCelula. The single letter is stored as "Sim".
    d_->tecla(Qt::Key_S);
    d_->tecla(Qt::Key_Return);
    EXPECT_EQ(grade(j.get()).value(2).section(QLatin1Char('|'), 1, 1), QStringLiteral("Sim"));
    EXPECT_EQ(g->currentIndex().column(), 2);
    EXPECT_EQ(d_->focado(), QStringLiteral("dbprivilegio_acesso"));

    // Clears what the earlier steps logged, the unknown user's warning among them, so that the
    // count after F10 covers the confirmation question alone.
    test::mensagens();
    test::messages().answers.push_back(true);
    d_->tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens().size(), 1);
    // Both screens get a row, including TELA A, which was left at its defaults.
    EXPECT_EQ(gravadas().size(), 2);
}

// The window checks the user's rights once, when first shown, and only a user who may save
// gets "Gravar".
TEST_F(PrivilegioAcessoTest, RightsCheckedOnFirstShowOnlyAndGravarFollowsTheRightToSave) {
    const QString tela = QStringLiteral("frmcad_privilegio_acesso");
    // The helpers receive a function and not a window, so they can set the rights first and open
    // the window themselves.
    confereDireitosAoMostrar(tela, [&] { return abreTelaAdmin(tela); });
    confereGravarSegueDireito(tela, [&] { return abreTelaAdmin(tela); });
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
