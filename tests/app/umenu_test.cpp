/*
 * Drives the main window frmmenu against a test database and checks what it offers, disables and
 * opens. A typical test writes users, screens, privileges or reminders with SQL, calls
 * monta_menu_privilegios to rebuild the menu from them, and then reads actions, side-bar buttons
 * and panels or triggers them. Windows are plain dialogs registered by screen name, and a
 * zero-interval timer answers modal ones from inside their own event loop. Session globals, screen
 * registrations and function hooks are shared by the whole process, so what a test sets must be
 * undone at its end. The free functions for layout, text splitting and the engine version are
 * checked with plain tables and calls.
 */
#include "app/umenu.h"
#include "app/arvore_menu.h"
#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/modo_atualizacao.h"
#include "common/uglobal.h"
#include "database/updater/funcoes_servidor.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"
#include "telas_a_fazer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QImage>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace zx {
namespace {

// Runs `acao` and answers the first modal window it opens by closing it; returns its name.
QString janela_aberta_por(const std::function<void()>& acao) {
    // Stays empty when acao opens no modal window, which callers use to prove that nothing opened.
    QString nome;
    QTimer olho;
    // A modal dialog blocks acao in a nested event loop. The timer keeps firing in that loop, and
    // this is the only way to reach the dialog before acao returns.
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // Dialogs that are merely alive but hidden, or not modal, are passed over.
            if (d && d->isVisible() && d->isModal()) {
                nome = d->objectName();
                // The watch ends with the first window, so acao must not open a second modal one:
                // nobody would close it and the test would hang.
                olho.stop();
                d->reject();
                return;
            }
        }
    });
    olho.start();
    acao();
    // Needed when nothing opened, since the timer is then still running.
    olho.stop();
    return nome;
}

// Logs user 2 of company 1 in with three kinds of privilege: the bank and route screens may be
// consulted, the account screen has a row that refuses it, and the person screen has no row. Tests
// add further rights on top and rebuild the menu.
class MenuTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("VENDEDOR"), QStringLiteral("V"));
        // With the current-schema template the screens already exist, so their codes are looked
        // up. Otherwise the rows are created with the fixed codes of the fields below.
        if (modelo_atual_) {
            // The whole catalogue is there; the route screen's letter case differs.
            executa("UPDATE CAD_TELA_SISTEMA SET NOME = 'FRMCAD_ROTA' WHERE NOME = 'frmcad_rota'");
            banco_ = codigo_tela(QStringLiteral("frmcad_banco"));
            conta_ = codigo_tela(QStringLiteral("frmcad_conta"));
            rota_ = codigo_tela(QStringLiteral("FRMCAD_ROTA"));
        } else {
            // The last number is the module the screen belongs to. Module 4 is the one behind
            // modulo_financeiro, as the test that deactivates it shows.
            cria_tela(banco_, QStringLiteral("frmcad_banco"), 4);
            cria_tela(conta_, QStringLiteral("frmcad_conta"), 4);
            cria_tela(rota_, QStringLiteral("FRMCAD_ROTA"), 1);  // letter case of the catalogue differs
            cria_tela(104, QStringLiteral("frmcad_pessoa"), 1);
        }
        concede(1, 2, banco_);
        // The row exists but denies consulting, which must hide the entry just as having no row
        // does.
        concede(1, 2, conta_, QStringLiteral("Não"));
        concede(1, 2, rota_);
        // A plain dialog takes the place of the bank window. Its object name is what
        // janela_aberta_por returns, so it has to match the screen name.
        registerScreen(QStringLiteral("frmcad_banco"), [](QWidget* pai) {
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(QStringLiteral("frmcad_banco"));
            return d;
        });
        registra_telas_shell();
        entra(1, 2);
    }
    void TearDown() override {
        // The style sheet belongs to the application and not to the window, so a skin applied by
        // one test would still be in force in the next.
        qApp->setStyleSheet(QString());
        unregisterScreen(QStringLiteral("frmcad_banco"));
        PastaServidorTest::TearDown();
    }

    bool visivel(const char* nome) { return frmmenu->acao(QLatin1String(nome))->isVisible(); }

    // Codes for the created rows. On the template they are overwritten in SetUp, so tests should
    // use the fields and not the numbers.
    int banco_ = 101;
    int conta_ = 102;
    int rota_ = 103;
};

// The same workstation on the current-schema template, for what later updates add (the
// favourites table, the reminders' urgency mark, the desktop shortcuts).
class MenuModeloTest : public MenuTest {
protected:
    // The flag is set in the constructor because SetUp, which runs later, already needs it to
    // choose the database and to fill the screen codes.
    MenuModeloTest() { modelo_atual_ = true; }
};

TEST_F(MenuTest, TheTreeIsCompleteFromTheStart) {
    // Every entry of the tree has its action, shown or not.
    int folhas = 0;
    for (const EntradaMenu& e : arvore_menu()) {
        // Nodes with an empty name are not looked up, since there is no name to find an action by.
        if (*e.nome) {
            ASSERT_NE(frmmenu->acao(QLatin1String(e.nome)), nullptr) << e.nome;
            ++folhas;
        }
    }
    // A floor on the count, so the loop cannot pass because the tree came back nearly empty.
    EXPECT_GT(folhas, 250);
    EXPECT_EQ(frmmenu->acao(QStringLiteral("mov_nota_fiscal_venda"))->text(),
              QStringLiteral("3.3.1.1 - Emissão da Nota Fiscal (NF-e)"));
}

TEST_F(MenuTest, OnlyConsultableScreensAreOffered) {
    frmmenu->monta_menu_privilegios();
    EXPECT_TRUE(visivel("cad_banco"));
    EXPECT_FALSE(visivel("cad_conta"));   // a row without the consult right
    EXPECT_TRUE(visivel("cad_rota"));     // names compare without regard to case
    EXPECT_FALSE(visivel("cad_pessoa"));  // no row at all
    EXPECT_FALSE(visivel("mov_nota_fiscal_venda"));
    // Fixed entries show regardless; "Suporte" waits for F10.
    EXPECT_TRUE(visivel("mnsair"));
    EXPECT_TRUE(visivel("mnatualizacao_sistema"));
    EXPECT_TRUE(visivel("mnmodo_atualizacao"));
    EXPECT_FALSE(visivel("mnsuporte"));
    EXPECT_FALSE(visivel("mnacessa_suporte_online"));
    // An active module shows while it has an entry to offer; an empty one opens nothing.
    EXPECT_TRUE(visivel("modulo_financeiro"));
    // User 2 has no right to any screen that would make this module visible, so the module
    // disappears as a whole.
    EXPECT_FALSE(visivel("modulo_compras"));
    EXPECT_FALSE(visivel("modulo_gerencial"));
    // Side-bar buttons follow their entries.
    EXPECT_FALSE(frmmenu->botao(QStringLiteral("sbcad_pessoa"))->isEnabled());
}

// A submenu, at any depth, shows only while one of its entries does.
TEST_F(MenuTest, AMenuWhoseEntriesAreAllHiddenIsHiddenToo) {
    // Searches the direct children of one top menu by caption and returns null when the caption is
    // not there. Submenus further down are not searched.
    const auto submenu = [](const char* topo, const QString& legenda) -> QAction* {
        for (QAction* a : frmmenu->acao(QLatin1String(topo))->menu()->actions()) {
            if (a->text() == legenda) {
                return a;
            }
        }
        return nullptr;
    };
    frmmenu->monta_menu_privilegios();
    // The same pointer is checked again after the second build, so a rebuild has to change the
    // visibility of the existing action and not replace it.
    QAction* email = submenu("modulo_geral", QStringLiteral("1.11 - Email"));
    ASSERT_NE(email, nullptr);
    EXPECT_FALSE(email->isVisible());
    // Fixed entries keep their submenu.
    EXPECT_TRUE(submenu("modulo_geral", QStringLiteral("1.13 - Configurações"))->isVisible());
    EXPECT_FALSE(submenu("modulo_geral", QStringLiteral("1.20 - SPED FISCAL"))->isVisible());
    // One grant in each of two places: the e-mail screen must bring back its submenu, and the
    // privilege report must bring back the managerial module.
    cria_tela(106, QStringLiteral("frmmov_email"), 1);
    concede(1, 2, 106);
    cria_tela(107, QStringLiteral("frmrel_privilegio_acesso"), 1);
    concede(1, 2, 107);
    frmmenu->monta_menu_privilegios();
    EXPECT_TRUE(email->isVisible());
    EXPECT_TRUE(visivel("mov_email"));
    // The submenu returns for the one granted entry, and its neighbour without a right stays
    // hidden.
    EXPECT_FALSE(visivel("mov_email_gerenciamento"));
    // The screen's own module row decides nothing here: the menu's tree does.
    EXPECT_TRUE(visivel("modulo_gerencial"));
}

// While the program has no technical-intervention password window, what would ask for it is
// disabled and says why; the first show's server-function notice does not end the program.
TEST_F(MenuTest, WithoutTheTechnicalPasswordWindowItsEntriesAreDisabledAndTheProgramGoesOn) {
    // A null hook stands for a program without the password window.
    mostra_senha_intervencao_tecnica = nullptr;
    frmmenu->show();  // the database declares no server function: the notice shows
    EXPECT_FALSE(frmmenu->encerrado());
    ASSERT_FALSE(test::messages().shown.empty());
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(
        QStringLiteral("O Sistema Detectou uma Nova Versão da Udf.dll")));
    // These entries need the technical password. They stay in the menu but are disabled, with the
    // reason in the status tip.
    for (const char* nome : {"mnmodo_atualizacao", "mnparametro_sistema", "mnsuporte_tecnico"}) {
        QAction* a = frmmenu->acao(QLatin1String(nome));
        EXPECT_FALSE(a->isEnabled()) << nome;
        EXPECT_TRUE(a->statusTip().contains(QStringLiteral("senha de intervenção técnica")))
            << nome;
    }
    EXPECT_TRUE(visivel("mnmodo_atualizacao"));
    // The hook just has to exist while the menu is built; here it would refuse the password if it
    // were called.
    mostra_senha_intervencao_tecnica = [] { senha_prevencao_confirmada = false; };
    frmmenu->monta_menu_privilegios();
    // Cleared before the checks: an entry's state is decided during the build, so the entries keep
    // the state they got while the hook was set.
    mostra_senha_intervencao_tecnica = nullptr;
    EXPECT_TRUE(frmmenu->acao(QStringLiteral("mnmodo_atualizacao"))->isEnabled());
    EXPECT_TRUE(frmmenu->acao(QStringLiteral("mnmodo_atualizacao"))->statusTip().isEmpty());
}

// On a 1366x768 screen: the scrolling banner never widens the window, the user's login fits
// its panel, the side-bar buttons show their whole hints.
TEST_F(MenuTest, TheMainWindowFitsASmallScreen) {
    // Declares the server functions first, so that the first show does not bring up the notice
    // about them.
    for (const QString& d : declaracoes_funcoes_servidor()) {
        executa(d.toStdString());
    }
    frmmenu->show();
    // The login is changed after the show, so a timer tick runs before any width is measured.
    login_usuario = QStringLiteral(" ADMINISTRADOR");
    frmmenu->timer1Timer();
    // The banner has to be long for the width limits below to prove anything: a text of over 150
    // characters must not push the minimum width past 1000.
    EXPECT_GT(frmmenu->banner().size(), 150);
    EXPECT_LE(frmmenu->minimumSizeHint().width(), 1000);
    EXPECT_LE(frmmenu->sizeHint().width(), 1366);
    auto* painel = frmmenu->findChild<QLabel*>(QStringLiteral("sbpainel_4"));
    EXPECT_GE(painel->width(), painel->fontMetrics().horizontalAdvance(login_usuario));
    for (const char* nome : {"sbcad_produto", "sbmov_ordem_servico_tecnico", "sbbackup"}) {
        const QToolButton* b = frmmenu->botao(QLatin1String(nome));
        // Button captions are broken into lines. With the breaks turned back into blanks they must
        // equal the tool tip, which shows that no word was cut off.
        EXPECT_EQ(QString(b->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')), b->toolTip())
            << nome;
    }
}

TEST_F(MenuTest, AnEntryWhoseWindowDoesNotExistYetIsShownDisabled) {
    // The user may consult this screen, but no window is registered under its name.
    cria_tela(105, QStringLiteral("frmcad_centro_custo"), 4);
    concede(1, 2, 105);
    frmmenu->monta_menu_privilegios();
    EXPECT_TRUE(visivel("cad_centro_custo"));
    EXPECT_FALSE(frmmenu->acao(QStringLiteral("cad_centro_custo"))->isEnabled());
    // The bank entry has both the right and a registered window, so it shows that the rebuild does
    // not disable everything.
    EXPECT_TRUE(frmmenu->acao(QStringLiteral("cad_banco"))->isEnabled());
}

// One rule for the menu and the side bar: what is enabled opens a registered screen (or is
// the main window's own action); what is shown but has no window yet is disabled and says so.
TEST_F(MenuTest, EnabledEntriesAndButtonsOpenRegisteredScreensAndTheOthersSayWhy) {
    const QString dica = QStringLiteral(
        "Indisponível nesta versão: a janela desta opção ainda não faz parte do sistema.");
    cria_tela(105, QStringLiteral("frmcad_centro_custo"), 4);
    concede(1, 2, 105);
    cria_tela(106, QStringLiteral("frmmov_ordem_servico_oficina_mecanica"), 3);
    concede(1, 2, 106);
    // With the hook set, the entries that need the technical password are not disabled for that
    // reason and do not blur the rule under test.
    mostra_senha_intervencao_tecnica = [] { senha_prevencao_confirmada = false; };
    frmmenu->monta_menu_privilegios();
    mostra_senha_intervencao_tecnica = nullptr;
    int habilitadas = 0;
    int sem_janela = 0;
    for (const EntradaMenu& e : arvore_menu()) {
        QAction* a = frmmenu->acao(QLatin1String(e.nome));
        // Skips nodes without a name or action, submenus and hidden entries, which leaves the
        // entries a user could click.
        if (!*e.nome || !a || a->menu() || !a->isVisible()) {
            continue;
        }
        SCOPED_TRACE(e.nome);
        const QString janela = janela_entrada(e);
        // Two outcomes are checked: an enabled entry must not carry the hint, and a disabled one
        // whose window is not registered must. An entry disabled for another reason passes
        // unchecked.
        if (a->isEnabled()) {
            ++habilitadas;
            // Entries without a window of their own are the main window's actions.
            EXPECT_TRUE(janela.isEmpty() || telaRegistrada(janela));
            EXPECT_NE(a->statusTip(), dica);
        } else if (!janela.isEmpty() && !telaRegistrada(janela)) {
            ++sem_janela;
            EXPECT_EQ(a->statusTip(), dica);
            EXPECT_EQ(a->toolTip(), dica);
        }
    }
    // The counts keep the loop from passing with nothing tested. The two screens granted above,
    // cost centre and work order, already give the two without a window.
    EXPECT_GT(habilitadas, 3);
    EXPECT_GE(sem_janela, 2);
    EXPECT_FALSE(frmmenu->acao(QStringLiteral("cad_centro_custo"))->isEnabled());

    // The work-order button stands for the shown work-order entry, whose window is missing.
    QToolButton* os = frmmenu->botao(QStringLiteral("sbmov_ordem_servico"));
    EXPECT_FALSE(os->isEnabled());
    EXPECT_EQ(os->statusTip(), dica);
    for (const char* nome : {"sbmov_pedido_venda", "sbmov_ordem_servico_gerenciar",
                             "sbmov_ordem_servico_tecnico"}) {
        const QToolButton* b = frmmenu->botao(QLatin1String(nome));
        EXPECT_FALSE(b->isEnabled()) << nome;
        EXPECT_EQ(b->statusTip(), dica) << nome;
    }
    // Not granted: disabled, and nothing is missing.
    EXPECT_FALSE(frmmenu->botao(QStringLiteral("sbcad_produto"))->isEnabled());
    EXPECT_TRUE(frmmenu->botao(QStringLiteral("sbcad_produto"))->statusTip().isEmpty());

    // Once the window exists the button opens it.
    registerScreen(QStringLiteral("frmmov_ordem_servico_oficina_mecanica"), [](QWidget* pai) {
        auto d = std::make_unique<QDialog>(pai);
        d->setObjectName(QStringLiteral("frmmov_ordem_servico_oficina_mecanica"));
        return d;
    });
    // Registering a window changes nothing on screen by itself; the enabled state follows at the
    // next build.
    frmmenu->monta_menu_privilegios();
    ASSERT_TRUE(os->isEnabled());
    EXPECT_TRUE(os->statusTip().isEmpty());
    EXPECT_TRUE(frmmenu->acao(QStringLiteral("mov_ordem_servico_oficina_mecanica"))->statusTip().isEmpty());
    // A leftover document number. The click must set it to 0 so that the work order opens blank.
    numero_documento = 7;
    EXPECT_EQ(janela_aberta_por([os] { os->click(); }),
              QStringLiteral("frmmov_ordem_servico_oficina_mecanica"));
    EXPECT_EQ(numero_documento, 0);
    // TearDown removes just the bank window, so a test has to unregister the others it added.
    unregisterScreen(QStringLiteral("frmmov_ordem_servico_oficina_mecanica"));
}

TEST_F(MenuTest, AnInactiveOrBlockedModuleTakesItsScreensAway) {
    // Module 4 becomes inactive, which takes away the bank entry although the user still has the
    // right to it.
    executa("UPDATE CAD_MODULO_SISTEMA SET INATIVO = '2' WHERE CADASTRO = 4");
    // The literal 103 is the route screen's code on the small schema this fixture uses.
    executa("UPDATE CAD_TELA_SISTEMA SET BLOQUEADO = '2' WHERE CADASTRO = 103");
    frmmenu->monta_menu_privilegios();
    EXPECT_FALSE(visivel("cad_banco"));
    EXPECT_FALSE(visivel("modulo_financeiro"));
    EXPECT_FALSE(visivel("cad_rota"));
    // The general module survives the loss of the route screen because it still has fixed entries
    // to show.
    EXPECT_TRUE(visivel("modulo_geral"));
}

TEST_F(MenuTest, AGrantedEntryOpensItsWindowWithItsMarks) {
    frmmenu->monta_menu_privilegios();
    // Set to the opposite of the expected value, so that only opening the entry can turn it on.
    mostra_botao_novo_consulta = false;
    const QString aberta =
        janela_aberta_por([] { frmmenu->acao(QStringLiteral("cad_banco"))->trigger(); });
    EXPECT_EQ(aberta, QStringLiteral("frmcad_banco"));
    EXPECT_TRUE(mostra_botao_novo_consulta);  // mark N
}

TEST_F(MenuTest, TheUpdaterEntryOpensTheUpdaterWindow) {
    frmmenu->monta_menu_privilegios();
    // Triggering a disabled action does nothing, so this is checked first. Otherwise a disabled
    // entry would look like a window that failed to open.
    ASSERT_TRUE(frmmenu->acao(QStringLiteral("mnatualizacao_sistema"))->isEnabled());
    const QString aberta = janela_aberta_por(
        [] { frmmenu->acao(QStringLiteral("mnatualizacao_sistema"))->trigger(); });
    EXPECT_EQ(aberta, QStringLiteral("frmatualizacao"));
}

TEST_F(MenuTest, OffLineOnlyTheFixedOffLineEntriesShow) {
    modo_off_line = true;
    frmmenu->monta_menu_privilegios();
    // Off-line, a granted right counts for nothing: the entry hides although the bank row is still
    // in the database.
    EXPECT_FALSE(visivel("cad_banco"));
    EXPECT_TRUE(visivel("mnsair"));
    EXPECT_TRUE(visivel("mnalterar_usuario"));
    // A fixed entry too, but one that shows on-line only. Being fixed is therefore not enough to
    // appear in off-line mode.
    EXPECT_FALSE(visivel("mnatualizacao_sistema"));
    EXPECT_FALSE(visivel("modulo_geral"));
    EXPECT_FALSE(frmmenu->botao(QStringLiteral("sbbackup"))->isEnabled());
}

TEST_F(MenuModeloTest, FavouritesAreReloadedFromTheirTable) {
    // The value '2' switches the favourites panel on for user 2, and the '1' written near the end
    // switches it off again.
    executa("UPDATE CAD_USUARIO_SISTEMA SET USA_MENU_ACESSO_FAVORITO = '2' WHERE CADASTRO = 2");
    // The favourites window edits the table; here it saves two rows, one of a screen the
    // user may not consult.
    mostra_favoritos = [this] {
        executa(
            "INSERT INTO CAD_REGISTRO_TELA_FAVORITO (EMPRESA, USUARIO, TELA, FAVORITO, "
            "NOME_EXIBICAO, ORDEM) "
            "VALUES (1, 2, " + std::to_string(banco_) + ", 'Sim', 'Bancos', 1)");
        executa(
            "INSERT INTO CAD_REGISTRO_TELA_FAVORITO (EMPRESA, USUARIO, TELA, FAVORITO, "
            "NOME_EXIBICAO, ORDEM) "
            "VALUES (1, 2, " + std::to_string(conta_) + ", 'Sim', 'Contas', 2)");
    };
    frmmenu->show();
    frmmenu->monta_menu_privilegios();
    auto* painel = frmmenu->findChild<QWidget*>(QStringLiteral("pnlfavoritos"));
    EXPECT_TRUE(painel->isVisibleTo(frmmenu));
    // No favourite has been saved yet, so the panel shows without a button for the bank.
    EXPECT_EQ(frmmenu->findChild<QPushButton*>(QStringLiteral("sbfavorito_cad_banco")), nullptr);

    // The click runs the hook, which inserts the rows, and then reloads the panel. No menu build
    // comes in between, so the new button is due to the click alone.
    frmmenu->findChild<QPushButton*>(QStringLiteral("lblfavoritos"))->click();
    mostra_favoritos = nullptr;
    auto* banco = frmmenu->findChild<QPushButton*>(QStringLiteral("sbfavorito_cad_banco"));
    ASSERT_NE(banco, nullptr);
    EXPECT_EQ(banco->text(), QStringLiteral("Bancos"));
    // The account row was saved as a favourite too, but the user's right says no, so it gets no
    // button.
    EXPECT_EQ(frmmenu->findChild<QPushButton*>(QStringLiteral("sbfavorito_cad_conta")), nullptr);
    EXPECT_EQ(janela_aberta_por([banco] { banco->click(); }), QStringLiteral("frmcad_banco"));

    executa("UPDATE CAD_USUARIO_SISTEMA SET USA_MENU_ACESSO_FAVORITO = '1' WHERE CADASTRO = 2");
    frmmenu->monta_menu_privilegios();
    // Hiding works on the same panel object that was visible before.
    EXPECT_FALSE(painel->isVisibleTo(frmmenu));
}

TEST_F(MenuTest, TheFirstShowBuildsTheMenuAndTheBanner) {
    // Without these declarations the notice about server functions would appear during the show.
    for (const QString& d : declaracoes_funcoes_servidor()) {
        executa(d.toStdString());
    }
    frmmenu->show();
    // If the window did give up, the last message shown becomes the failure text, because that is
    // where the reason would be.
    EXPECT_FALSE(frmmenu->encerrado())
        << (test::messages().shown.empty() ? std::string()
                                           : test::messages().shown.back().text.toStdString());
    EXPECT_TRUE(visivel("cad_banco"));
    // The first show counts as having checked the certificate, so the flag is already set when the
    // user reaches a fiscal entry.
    EXPECT_TRUE(frmmenu->certificado_verificado);
    EXPECT_EQ(login_usuario, QStringLiteral("VENDEDOR"));
    // The banner scrolls two characters a tick and keeps its length.
    const QString banner = frmmenu->banner();
    ASSERT_TRUE(banner.contains(QStringLiteral("Suporte  Técnico")));
    frmmenu->timer1Timer();
    frmmenu->timer1Timer();
    auto* painel = frmmenu->findChild<QLabel*>(QStringLiteral("sbpainel_5"));
    // Two ticks of two characters move four from the front to the back: ABCDEFGH would become
    // EFGHABCD. The length stays the same.
    EXPECT_EQ(painel->text(), banner.mid(4) + banner.left(4));
    EXPECT_EQ(frmmenu->findChild<QLabel*>(QStringLiteral("sbpainel_2"))->text(),
              QStringLiteral("Versão 3.03.01"));
}

TEST_F(MenuTest, TheFirstShowAppliesTheUsersSkin) {
    for (const QString& d : declaracoes_funcoes_servidor()) {
        executa(d.toStdString());
    }
    // Skins are read from a Skins folder inside the server folder, so one is made with a single
    // file.
    QDir().mkpath(QString::fromStdString(pasta_) + QStringLiteral("/Skins"));
    QFile skin(QString::fromStdString(pasta_) + QStringLiteral("/Skins/azul.skn"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("QMainWindow { background: navy; }");
    skin.close();
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET APARENCIA_VISUAL_SISTEMA = 'azul.skn' WHERE "
        "CADASTRO = 2");
    qApp->setStyleSheet(QStringLiteral("QLabel { color: red; }"));  // a previous user's
    frmmenu->show();
    // The skin replaces the earlier style sheet as a whole; the red label rule must be gone and
    // not merely added to.
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QMainWindow { background: navy; }"));
    EXPECT_EQ(lista_arquivos_skin(), QStringList{QStringLiteral("azul.skn")});

    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET APARENCIA_VISUAL_SISTEMA = 'Nenhum' WHERE "
        "CADASTRO = 2");
    // The UPDATE changes just the database. The session has to be read again before
    // aplica_skin_usuario can see 'Nenhum', which clears the style sheet.
    carrega_dados_sessao();
    aplica_skin_usuario();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(MenuTest, ACancelledLoginLeavesAtTheFirstShow) {
    // Stands for a user who closed the login window.
    login_efetuado = false;
    frmmenu->show();
    EXPECT_TRUE(frmmenu->encerrado());
    // No server function is declared here, yet no notice appears: the login is checked first and
    // the window leaves before it gets that far.
    EXPECT_TRUE(test::messages().shown.empty());
}

TEST_F(MenuTest, UpdateModeOnAtStartShowsTheBanner) {
    for (const QString& d : declaracoes_funcoes_servidor()) {
        executa(d.toStdString());
    }
    // Runs before the UPDATE of MODO_ATUALIZACAO, whose value '2' the first show must turn into
    // modo_atualizacao_ativo.
    abre_modo_atualizacao(banco());
    executa("UPDATE CAD_EMPRESA SET MODO_ATUALIZACAO = '2' WHERE CADASTRO = 1");
    frmmenu->show();
    EXPECT_TRUE(modo_atualizacao_ativo);
    EXPECT_TRUE(
        frmmenu->findChild<QLabel*>(QStringLiteral("lblmodo_atualizacao"))->isVisibleTo(frmmenu));
    // While the mode is on, the same entry offers to switch it off.
    EXPECT_EQ(frmmenu->acao(QStringLiteral("mnmodo_atualizacao"))->text(),
              QStringLiteral("Desativar Modo Atualização"));
}

TEST_F(MenuTest, TheTillsGoOffLineAndBackThroughTheMarkerFile) {
    // In a server run the folder is \\HOST\..., reached here through Diretorio Linux.
    const QString marcador =
        QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line");
    bool senha = false;
    // Reads senha by reference, so one hook can refuse first and accept later. It points at a
    // local variable and must be cleared before the test ends.
    mostra_senha_prevencao = [&] { senha_prevencao_confirmada = senha; };
    // The yes to the confirmation question. The password comes after it, which is why a refused
    // password leaves exactly one message, the question.
    test::messages().answers = {true};
    frmmenu->executa_entrada(QStringLiteral("mnfrente_caixa_offline"));
    EXPECT_FALSE(QFileInfo::exists(marcador));  // refused password: nothing, no message of its own
    EXPECT_EQ(test::messages().shown.size(), 1u);

    senha = true;
    test::messages().answers = {true};
    frmmenu->executa_entrada(QStringLiteral("mnfrente_caixa_offline"));
    EXPECT_TRUE(QFileInfo::exists(marcador));
    EXPECT_EQ(
        test::messages().shown.back().text,
        QStringLiteral("Aguarde 30 Segundos até que Todos os Frente de Caixa estejam Off-Line"));

    // Emptied so that the next count covers this call alone. No answer is queued either, since the
    // entry must stop before asking.
    test::messages().shown.clear();
    frmmenu->executa_entrada(QStringLiteral("mnfrente_caixa_offline"));  // no question, no password
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Os Frente de Caixa já Estão Trabalhando Off-Line. Verifique..."));

    // Going back on-line asks again and uses the same password hook, which still confirms.
    test::messages().answers = {true};
    frmmenu->executa_entrada(QStringLiteral("mnfrente_caixa_online"));
    EXPECT_FALSE(QFileInfo::exists(marcador));
    EXPECT_EQ(
        test::messages().shown.back().text,
        QStringLiteral("Aguarde 30 Segundos até que Todos os Frente de Caixa estejam On-Line"));
    mostra_senha_prevencao = nullptr;
}

TEST_F(MenuTest, AChosenWallpaperShowsAndOnlyABitmapOrJpegBecomesTheCompanysDefault) {
    const QString programa = QString::fromStdString(pasta_);
    const QString figuras = programa + QStringLiteral("/picture");
    ASSERT_TRUE(QDir().mkpath(figuras));
    // An empty file that plays the earlier default picture, to see whether a new choice replaces
    // it or leaves it alone.
    QFile antiga(figuras + QStringLiteral("/fundo_1.jpg"));
    ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
    antiga.close();
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    // The upper-case extension is deliberate: the stored copy must still be recognised as a bitmap
    // and end up as fundo_1.bmp.
    const QString bmp = programa + QStringLiteral("/escolhida.BMP");
    const QString png = programa + QStringLiteral("/escolhida.png");
    ASSERT_TRUE(figura.save(bmp, "BMP"));
    ASSERT_TRUE(figura.save(png, "PNG"));
    auto* image1 = frmmenu->findChild<QLabel*>(QStringLiteral("image1"));

    // Chooses `arquivo` in the picture dialog and answers the default question with `padrao`.
    const auto escolhe = [&](const QString& arquivo, bool padrao) {
        QString titulo, pergunta;
        QTimer olho;
        olho.setInterval(0);
        // Two windows come one after the other, the picture dialog and then the question. The
        // timer therefore keeps running and tells them apart by type.
        QObject::connect(&olho, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QFileDialog*>(modal)) {
                titulo = d->windowTitle();
                d->selectFile(arquivo);
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object system.
                QMetaObject::invokeMethod(d, "accept");
            } else if (auto* m = qobject_cast<QMessageBox*>(modal)) {
                pergunta = m->windowTitle() + QLatin1Char('|') + m->text();
                m->button(padrao ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        olho.start();
        // Clears the label first, so that a picture from an earlier call cannot satisfy the pixmap
        // check.
        image1->clear();
        frmmenu->executa_entrada(QStringLiteral("mnpapel_parede"));
        EXPECT_EQ(titulo, QStringLiteral("Selecionar Papel de Parede"));
        EXPECT_EQ(pergunta, QStringLiteral("Papel de Parede Padrão|Desejas configurar o papel de "
                                           "parede como padrão do sistema ?"));
        EXPECT_FALSE(image1->pixmap().isNull());  // shown at once, whatever the answer
    };
    // Lists the stored defaults whatever their extension, so an old file left beside the new one
    // would show up as a second name.
    const auto guardadas = [&] {
        return QDir(figuras).entryList({QStringLiteral("fundo_1.*")}, QDir::Files, QDir::Name);
    };

    // Answering no shows the picture but leaves the stored jpg as it was.
    escolhe(bmp, false);
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("fundo_1.jpg")});
    escolhe(bmp, true);
    // Answering yes stores the bitmap and removes the jpg, so one default remains.
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("fundo_1.bmp")});
    // Loading it proves that a real picture was copied and not just a file name created.
    EXPECT_FALSE(QImage(figuras + QStringLiteral("/fundo_1.bmp")).isNull());
    escolhe(png, true);
    // A png is shown, but even a yes does not store it, and the bitmap from the step before stays
    // the default.
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("fundo_1.bmp")});
}

TEST_F(MenuTest, AMarkerThatCannotBeWrittenOrRemovedIsReportedAndTheTillsStayAsTheyWere) {
    mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
    // Both error messages end with this text followed by the state the tills are still in.
    const QString continua = QStringLiteral("\r\rOs Frente de Caixa continuam a Trabalhar ");

    // Off-line with a server folder that is not there.
    const QString servidor = diretorio_servidor;
    // The folder is swapped just for this one call and put back at once, since the second half
    // needs the real one.
    diretorio_servidor = QStringLiteral("/nao/existe/servidor");
    test::messages().answers = {true};
    frmmenu->executa_entrada(QStringLiteral("mnfrente_caixa_offline"));
    diretorio_servidor = servidor;
    ASSERT_FALSE(test::messages().shown.empty());
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("O Sistema Encontrou Problemas ao Criar o Arquivo "
                             "/nao/existe/servidor/Trabalhar_Frente_Caixa_OFF_Line") +
                  continua + QStringLiteral("On-Line"));

    // On-line with a marker the file system will not delete (a folder with a file in it).
    const QString marcador =
        QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line");
    // Deleting a file does not remove a folder with something inside, so this marker survives on
    // any system, whatever the user's rights.
    ASSERT_TRUE(QDir().mkpath(marcador + QStringLiteral("/preso")));
    test::messages().answers = {true};
    frmmenu->executa_entrada(QStringLiteral("mnfrente_caixa_online"));
    // The marker is still there, so the tills count as off-line and the message must say so.
    EXPECT_TRUE(QFileInfo::exists(marcador));
    const QString m = test::messages().shown.back().text;
    EXPECT_TRUE(m.startsWith(QStringLiteral("O Sistema não Conseguiu Excluir o Arquivo "))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line") + continua +
                           QStringLiteral("Off-Line")))
        << m.toStdString();
    // The folder takes the marker's place and has to be removed with its contents.
    QDir(marcador).removeRecursively();
    mostra_senha_prevencao = nullptr;
}

TEST_F(MenuModeloTest, PendingRemindersShowUnderTheirDays) {
    // The name is longer than the space a reminder line gives it, so the cut can be checked as
    // well.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (50, "
        "'COMERCIAL DE ALIMENTOS SANTA TEREZINHA LTDA')");
    // The rows are out of order on purpose. Of the five, number 4 is finished and number 6 belongs
    // to user 1, so 7, 3 and 5 remain for the panel.
    static const struct {
        int cadastro;
        int usuario;
        // Pasted into the SQL without quotes, so "NULL" becomes a real null and "50" the number of
        // the person inserted above.
        const char* cliente;
        const char* data;
        const char* descricao;
        const char* status;
    } kLembretes[] = {
        {7, 2, "50", "2026-03-10", "LIGAR PARA CONFIRMAR O PEDIDO DO MES DE MARCO", "Pendente"},
        {3, 2, "NULL", "2026-03-10", "REVISAR A TABELA DE PRECOS", "Pendente"},
        {5, 2, "50", "2026-03-02", "VISITA", "Pendente"},
        {4, 2, "50", "2026-03-02", "JA FEITO", "Concluido"},
        {6, 1, "50", "2026-03-02", "DE OUTRO USUARIO", "Pendente"},
    };
    for (const auto& l : kLembretes) {
        executa(
            "INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, CLIENTE, "
            "DATA_AGENDAMENTO, DESCRICAO, STATUS) VALUES (1, " +
            std::to_string(l.cadastro) + ", " + std::to_string(l.usuario) + ", " + l.cliente +
            ", '" + l.data + "', '" + l.descricao + "', '" + l.status + "')");
    }
    // Flattens the tree into lines, with days at the margin and reminders indented by two blanks,
    // so that order and nesting are compared in one step.
    const auto arvore = [] {
        QStringList linhas;
        auto* tv = frmmenu->findChild<QTreeWidget*>(QStringLiteral("tviagendamento"));
        for (int i = 0; i < tv->topLevelItemCount(); ++i) {
            linhas << tv->topLevelItem(i)->text(0);
            for (int j = 0; j < tv->topLevelItem(i)->childCount(); ++j) {
                linhas << QStringLiteral("  ") + tv->topLevelItem(i)->child(j)->text(0);
            }
        }
        return linhas;
    };
    auto* painel = frmmenu->findChild<QWidget*>(QStringLiteral("pnlagendamento"));
    frmmenu->show();
    // No urgency mark: each reminder shows its customer.
    frmmenu->monta_menu_privilegios();
    EXPECT_TRUE(painel->isVisibleTo(frmmenu));
    // The expected place is computed from the window's actual sizes, since those depend on the
    // screen and the style.
    EXPECT_EQ(
        painel->mapTo(frmmenu, QPoint()),
        posicao_painel_lembretes(frmmenu->size(), frmmenu->statusBar()->height(),
                                 frmmenu->findChild<QToolBar*>(QStringLiteral("CoolBar1"))->width(),
                                 painel->size()));
    // Days run from the oldest, and within a day the lower number comes first: 3 before 7,
    // although 7 was inserted earlier. Names are cut to 30 characters, and a reminder without a
    // customer shows nothing after the colon.
    const QStringList esperado = {QStringLiteral("Dia: 02/03/2026"),
                                  QStringLiteral("  Lembrete 5: COMERCIAL DE ALIMENTOS SANTA T"),
                                  QStringLiteral("Dia: 10/03/2026"),
                                  QStringLiteral("  Lembrete 3: "),
                                  QStringLiteral("  Lembrete 7: COMERCIAL DE ALIMENTOS SANTA T")};
    EXPECT_EQ(arvore(), esperado);

    // An urgent reminder shows its own text.
    executa("UPDATE CAD_LEMBRETE SET URGENTE = '2' WHERE CADASTRO = 7");
    frmmenu->monta_menu_privilegios();
    // Reminder 7 switches from the customer's name to its description, cut to the same 30
    // characters, so the last one here is a blank.
    EXPECT_EQ(arvore().last(), QStringLiteral("  Lembrete 7: LIGAR PARA CONFIRMAR O PEDIDO "));

    // The label hides and shows the panel; no pending reminder hides it at the next build.
    frmmenu->findChild<QPushButton*>(QStringLiteral("lblagendamento"))->click();
    EXPECT_FALSE(painel->isVisibleTo(frmmenu));
    frmmenu->findChild<QPushButton*>(QStringLiteral("lblagendamento"))->click();
    EXPECT_TRUE(painel->isVisibleTo(frmmenu));
    // Finishing all the reminders changes nothing on screen until the next build, which empties
    // the tree and hides the panel.
    executa("UPDATE CAD_LEMBRETE SET STATUS = 'Concluido'");
    frmmenu->monta_menu_privilegios();
    EXPECT_FALSE(painel->isVisibleTo(frmmenu));
    EXPECT_TRUE(arvore().isEmpty());
}

TEST_F(MenuModeloTest, DesktopButtonsFollowTheUsersShortcutsOnAFullWidthWindow) {
    executa(
        "UPDATE CAD_PRIVILEGIO_ACESSO SET MOSTRA_ATALHO_DESKTOP = 'Sim', DESCRICAO_ATALHO = "
        "'CADASTRO DOS BANCOS E AGENCIAS' WHERE USUARIO_SISTEMA = 2 AND TELA_SISTEMA = " +
        std::to_string(banco_));
    executa(
        "UPDATE CAD_PRIVILEGIO_ACESSO SET MOSTRA_ATALHO_DESKTOP = 'Sim', DESCRICAO_ATALHO = "
        "'ROTAS' WHERE USUARIO_SISTEMA = 2 AND TELA_SISTEMA = " + std::to_string(rota_));
    // A third shortcut with a valid right whose screen is then blocked, to show that the block
    // outweighs both.
    const int pais = codigo_tela(QStringLiteral("frmcad_pais"));
    concede(1, 2, pais);
    executa(
        "UPDATE CAD_PRIVILEGIO_ACESSO SET MOSTRA_ATALHO_DESKTOP = 'Sim', DESCRICAO_ATALHO = "
        "'PAISES' WHERE USUARIO_SISTEMA = 2 AND TELA_SISTEMA = " + std::to_string(pais));
    executa("UPDATE CAD_TELA_SISTEMA SET BLOQUEADO = '2' WHERE CADASTRO = " + std::to_string(pais));
    const auto botoes = [] {
        QStringList nomes;
        for (auto* b : frmmenu->findChildren<QToolButton*>()) {
            if (b->objectName().startsWith(QLatin1String("sb_desktop"))) {
                nomes << b->objectName();
            }
        }
        // Sorted so that the result does not depend on the order of creation. Upper-case letters
        // come first, hence CAD_ROTA before cad_banco.
        nomes.sort();
        return nomes;
    };
    frmmenu->show();
    ASSERT_FALSE(frmmenu->encerrado());
    frmmenu->monta_menu_privilegios();
    // The switch off: no buttons, however often the timer ticks.
    frmmenu->timer_monta_menuTimer();
    EXPECT_TRUE(botoes().isEmpty());
    // Empty means that the buttons are still to be built, so a later tick tries again once the
    // conditions are met.
    EXPECT_TRUE(frmmenu->icones_montados.isEmpty());

    executa("UPDATE CAD_USUARIO_SISTEMA SET USA_ICONES_AREA_TRABALHO = '2' WHERE CADASTRO = 2");
    // The window leaves the maximised state before the resize, and pending events are processed so
    // that the new width is in force when the timer runs.
    frmmenu->showNormal();
    frmmenu->resize(500, 400);
    QApplication::processEvents();
    frmmenu->timer_monta_menuTimer();  // the user row is re-read, but the window is too narrow
    EXPECT_TRUE(botoes().isEmpty());
    frmmenu->showMaximized();
    QApplication::processEvents();
    frmmenu->timer_monta_menuTimer();
    // Marks the build as done. It is set now because the switch is on and the window is wide
    // enough, the two things that held it back before.
    EXPECT_EQ(frmmenu->icones_montados, QStringLiteral("sim"));
    // A blocked screen gives no button.
    // The button keeps the catalogue's letter case (FRMCAD_ROTA) and still opens the entry.
    EXPECT_EQ(botoes(), (QStringList{QStringLiteral("sb_desktop_CAD_ROTA"),
                                     QStringLiteral("sb_desktop_cad_banco")}));
    auto* banco = frmmenu->findChild<QToolButton*>(QStringLiteral("sb_desktop_cad_banco"));
    // The blank at character 20 is the first one between 19 and 24, so the text breaks there:
    // CADASTRO DOS BANCOS has 19 characters and the rest goes to the second line.
    EXPECT_EQ(banco->text(), QStringLiteral("CADASTRO DOS BANCOS\nE AGENCIAS"));
    EXPECT_EQ(banco->size(), QSize(150, 70));
    EXPECT_EQ(janela_aberta_por([banco] { banco->click(); }), QStringLiteral("frmcad_banco"));
    // Registered in lower case while the catalogue holds FRMCAD_ROTA, so the button must find its
    // window without regard to case.
    registerScreen(QStringLiteral("frmcad_rota"), [](QWidget* pai) {
        auto d = std::make_unique<QDialog>(pai);
        d->setObjectName(QStringLiteral("frmcad_rota"));
        return d;
    });
    auto* rota = frmmenu->findChild<QToolButton*>(QStringLiteral("sb_desktop_CAD_ROTA"));
    EXPECT_EQ(janela_aberta_por([rota] { rota->click(); }), QStringLiteral("frmcad_rota"));
    unregisterScreen(QStringLiteral("frmcad_rota"));

    // The next menu build drops them; the next tick builds them again.
    frmmenu->monta_menu_privilegios();
    EXPECT_TRUE(botoes().isEmpty());
    EXPECT_TRUE(frmmenu->icones_montados.isEmpty());
    // Switches off the shortcuts of user 2, so the following tick has nothing to build.
    executa("UPDATE CAD_PRIVILEGIO_ACESSO SET MOSTRA_ATALHO_DESKTOP = 'Nao' WHERE USUARIO_SISTEMA = 2");
    frmmenu->timer_monta_menuTimer();
    EXPECT_TRUE(botoes().isEmpty());
    // The mark is set although no button came out of it: it says that the build has run, not that
    // buttons exist.
    EXPECT_EQ(frmmenu->icones_montados, QStringLiteral("sim"));
}

TEST_F(MenuModeloTest, ADoubleClickedReminderOpensItsWindowAndThePanelIsRefilled) {
    // Both reminders fall on the same day, so the tree has a single date node with two children.
    for (const auto& [cadastro, descricao] : {std::pair{7, "LIGAR PARA O CLIENTE"}, std::pair{3, "REVISAR PRECOS"}}) {
        executa("INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, DATA_AGENDAMENTO, DESCRICAO, "
                "STATUS) VALUES (1, " +
                std::to_string(cadastro) + ", 2, '2026-03-10', '" + descricao + "', 'Pendente')");
    }
    // Remembered so that a window registered elsewhere is neither replaced nor unregistered by
    // this test.
    const bool registrada = telaRegistrada(QStringLiteral("frmcad_lembrete"));
    int aberto = -1;
    if (!registrada) {
        registerScreen(QStringLiteral("frmcad_lembrete"), [&aberto](QWidget* pai) {
            // Read while the window is being created, so this is the document number the menu had
            // set by that moment.
            aberto = numero_documento;
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(QStringLiteral("frmcad_lembrete"));
            return d;
        });
    }
    frmmenu->show();
    frmmenu->monta_menu_privilegios();
    auto* tv = frmmenu->findChild<QTreeWidget*>(QStringLiteral("tviagendamento"));
    ASSERT_EQ(tv->topLevelItemCount(), 1);
    QTreeWidgetItem* dia = tv->topLevelItem(0);
    ASSERT_EQ(dia->childCount(), 2);
    const auto duploClique = [tv](QTreeWidgetItem* item) {
        // Worked out for each call, because folding and unfolding moves the items.
        const QPoint ponto = tv->visualItemRect(item).center();
        // A double click as the mouse gives it: a click, then the second press.
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
        return janela_aberta_por(
            [&] { QTest::mouseDClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier, ponto); });
    };
    EXPECT_EQ(duploClique(dia), QString());  // a date node opens nothing (it folds)
    // The double click folded the date node. Its children have no visible rectangle until it is
    // open again, and a click would miss them.
    tv->expandAll();
    // The reminder is done in its window: the panel drops it once the window closes.
    executa("UPDATE CAD_LEMBRETE SET STATUS = 'Concluido' WHERE CADASTRO = 7");
    // Zeroed so that the 7 seen by the window can come only from the double click.
    numero_documento = 0;
    // Reminders are sorted by number, so 3 is child 0 and 7 is child 1.
    QTreeWidgetItem* lembrete = dia->child(1);
    ASSERT_TRUE(lembrete->text(0).startsWith(QStringLiteral("Lembrete 7: ")));
    EXPECT_EQ(duploClique(lembrete), QStringLiteral("frmcad_lembrete"));
    if (!registrada) {
        EXPECT_EQ(aberto, 7);
        unregisterScreen(QStringLiteral("frmcad_lembrete"));
    }
    // Read again from the tree: the refill may have deleted the items that dia and lembrete point
    // to, so they must not be used from here on.
    ASSERT_EQ(tv->topLevelItemCount(), 1);
    ASSERT_EQ(tv->topLevelItem(0)->childCount(), 1);
    EXPECT_TRUE(tv->topLevelItem(0)->child(0)->text(0).startsWith(QStringLiteral("Lembrete 3: ")));
}

TEST_F(MenuModeloTest, TheWindowsKeysActWhateverControlHasTheFocus) {
    // One pending reminder is needed for the panel to show and for the tree to have an item that
    // can hold the focus.
    executa("INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, DATA_AGENDAMENTO, DESCRICAO, "
            "STATUS) VALUES (1, 3, 2, '2026-03-10', 'REVISAR A TABELA DE PRECOS', 'Pendente')");
    // Names registered by this test alone, so that the clean-up leaves other registrations in
    // place.
    std::vector<QString> registradas;
    for (const char* nome : {"frmcons_produto_individual", "frmcad_empresa_configuracoes"}) {
        const QString tela = QLatin1String(nome);
        if (!telaRegistrada(tela)) {
            registerScreen(tela, [tela](QWidget* pai) {
                auto d = std::make_unique<QDialog>(pai);
                d->setObjectName(tela);
                return d;
            });
            registradas.push_back(tela);
        }
    }
    frmmenu->show();
    frmmenu->monta_menu_privilegios();
    auto* painel = frmmenu->findChild<QWidget*>(QStringLiteral("pnlagendamento"));
    auto* tv = frmmenu->findChild<QTreeWidget*>(QStringLiteral("tviagendamento"));
    ASSERT_TRUE(painel->isVisibleTo(frmmenu));
    QAction* suporte = frmmenu->acao(QStringLiteral("mnsuporte"));
    // F10 toggles the entry, so the check compares with the state before and not with a fixed
    // value.
    const bool suporteAntes = suporte->isVisible();

    // Each key pressed on the reminders' tree, the control a click leaves the focus on.
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        // Empty for keys that act on the main window itself and open nothing.
        const char* janela;
    } kTeclas[] = {
        {Qt::Key_F2, Qt::NoModifier, "frmcons_produto_individual"},
        {Qt::Key_C, Qt::ControlModifier, "frmcad_empresa_configuracoes"},
        {Qt::Key_F10, Qt::NoModifier, ""},
        {Qt::Key_F11, Qt::NoModifier, ""},
    };
    for (const auto& t : kTeclas) {
        SCOPED_TRACE(t.tecla);
        // Focus and current item are set again for each key, because a window opened by the
        // previous one may have taken the focus.
        tv->setFocus();
        tv->setCurrentItem(tv->topLevelItem(0)->child(0));
        const QString aberta = janela_aberta_por([&] { QTest::keyClick(tv, t.tecla, t.modificadores); });
        EXPECT_EQ(aberta, QLatin1String(t.janela));
    }
    EXPECT_EQ(suporte->isVisible(), !suporteAntes);  // F10
    EXPECT_FALSE(painel->isVisibleTo(frmmenu));     // F11
    for (const QString& tela : registradas) {
        unregisterScreen(tela);
    }
}

TEST(PainelLembretes, SitsInTheLowerRightCornerInsideTheBars) {
    // Both bars count twice: the side bar of 40 takes 80 from the width and the status bar of 20
    // takes 40 from the height. This gives 677 and 492.
    EXPECT_EQ(posicao_painel_lembretes(QSize(1024, 768), 20, 40, QSize(300, 200)),
              QPoint(1024 - 80 - 300 + 33, 768 - 40 - 200 - 36));
    EXPECT_EQ(posicao_painel_lembretes(QSize(800, 600), 0, 0, QSize(300, 200)), QPoint(533, 364));
}

TEST(AtalhoDesktop, ButtonsFillLinesAsWideAsThePicture) {
    static const struct {
        int largura;
        int quantidade;
        std::vector<QPoint> posicoes;
    } kCasos[] = {
        {1000, 7, {{10, 10}, {180, 10}, {350, 10}, {520, 10}, {690, 10}, {15, 105}, {185, 105}}},
        {340, 3, {{10, 10}, {15, 105}, {15, 200}}},
        {1000, 0, {}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.largura);
        EXPECT_EQ(posicoes_icones_area_trabalho(c.largura, c.quantidade), c.posicoes);
    }
}

TEST_F(MenuTest, TheCertificateIsCheckedOnceByTheFiscalEntriesNotByTheSideBar) {
    cria_tela(106, QStringLiteral("frmmov_nota_fiscal_venda"), 3);
    concede(1, 2, 106);
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda"), [](QWidget* pai) {
        // Closes itself: the timer fires once the dialog's own event loop runs, so the click and
        // the two entries below return without the usual helper.
        auto d = std::make_unique<QDialog>(pai);
        QTimer::singleShot(0, d.get(), &QDialog::reject);
        return d;
    });
    int verificacoes = 0;
    // Counts the checks in a local variable, so the hook must be cleared before the test returns.
    verifica_validade_certificado_nfe = [&] { ++verificacoes; };
    frmmenu->monta_menu_privilegios();
    frmmenu->certificado_verificado = false;  // a user change clears it
    QToolButton* lateral = frmmenu->botao(QStringLiteral("sbmov_nota_fiscal_venda"));
    ASSERT_TRUE(lateral->isEnabled());
    lateral->click();
    // The side-bar button opens the same window and sets the document model, but leaves the
    // certificate alone and the flag still false.
    EXPECT_EQ(verificacoes, 0);
    EXPECT_EQ(modelo_documento_fiscal, QStringLiteral("NFe"));
    frmmenu->executa_entrada(QStringLiteral("mov_nota_fiscal_venda"));
    frmmenu->executa_entrada(QStringLiteral("mov_nota_fiscal_venda"));
    // The first run from the menu checks and sets the flag, and the second finds it set.
    EXPECT_EQ(verificacoes, 1);
    verifica_validade_certificado_nfe = nullptr;
    unregisterScreen(QStringLiteral("frmmov_nota_fiscal_venda"));
}

TEST_F(MenuTest, ChangingTheUserRebuildsTheMenuForTheNewUser) {
    frmmenu->monta_menu_privilegios();
    ASSERT_TRUE(visivel("cad_banco"));
    // Set so that the change of user has something to clear.
    frmmenu->certificado_verificado = true;
    // The login window is modal: the administrator logs in through it.
    QTimer olho;
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmsenha_acesso") && w->isVisible()) {
                // Stopped before the button is clicked, so that the login is not filled in and
                // confirmed a second time.
                olho.stop();
                auto* usuario = w->findChild<QComboBox*>(QStringLiteral("cbusuario"));
                usuario->setCurrentIndex(usuario->findText(QStringLiteral("ADMINISTRADOR")));
                w->findChild<QLineEdit*>(QStringLiteral("edtsenha"))
                    ->setText(QStringLiteral("SENHA-ADMIN"));
                w->findChild<QPushButton*>(QStringLiteral("btnok"))->click();
                return;
            }
        }
    });
    olho.start();
    usuario_padrao = QStringLiteral("0");
    frmmenu->executa_entrada(QStringLiteral("mnalterar_usuario"));
    // The login, the session name and the menu must all have moved to user 1 by the time the entry
    // returns.
    EXPECT_EQ(usuario_logado, 1);
    EXPECT_EQ(login_usuario, QStringLiteral("ADMINISTRADOR"));
    EXPECT_FALSE(visivel("cad_banco"));  // the administrator has no privilege rows here
    EXPECT_FALSE(frmmenu->certificado_verificado);
}

struct CasoAtalho {
    const char* texto;
    const char* esperado;
};
// A line holds at most 24 characters. A text of 52 without blanks is cut after 24, gives 24 more
// to the second line and loses the last four. A blank used for the break is dropped, and a short
// text still gets the separator, with an empty second line.
const CasoAtalho kAtalhos[] = {
    // first blank among characters 19 to 24 is character 22
    {"ABCDEFGHIJKLMNOPQRSTU VWXYZABCDEFGHIJ", "ABCDEFGHIJKLMNOPQRSTU\rVWXYZABCDEFGHIJ"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ",
     "ABCDEFGHIJKLMNOPQRSTUVWX\rYZABCDEFGHIJKLMNOPQRSTUV"},
    {"CURTO", "CURTO\r"},
};

TEST(AtalhoDesktop, TextIsSplitInTwoLines) {
    for (const CasoAtalho& c : kAtalhos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(quebra_texto_atalho(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado));
    }
}

TEST(VersaoFirebird, OurEngineOrAServerFolderWithoutAFiscalPrinterPasses) {
    // Version 3.0 passes even with a fiscal printer and a local folder.
    EXPECT_TRUE(versao_firebird_aceita(QStringLiteral("3.0"), QStringLiteral("Sim"),
                                       QStringLiteral("/dados")));
    EXPECT_FALSE(versao_firebird_aceita(QStringLiteral("1.5"), QStringLiteral("Sim"),
                                        QStringLiteral("\\\\S\\D")));
    // Version 1.5 passes in this one combination: "Nao" together with a folder that begins with
    // two backslashes. Changing either one, as the cases before and after do, makes it fail.
    EXPECT_TRUE(versao_firebird_aceita(QStringLiteral("1.5"), QStringLiteral("Nao"),
                                       QStringLiteral("\\\\S\\D")));
    EXPECT_FALSE(versao_firebird_aceita(QStringLiteral("1.5"), QStringLiteral("Nao"),
                                        QStringLiteral("/dados")));
}

}  // namespace
}  // namespace zx

namespace zx {
namespace {

// The receivables button of the side bar opens the receivables window, as its menu entry does.
TEST_F(MenuModeloTest, TheReceivablesButtonOpensTheReceivablesWindow) {
    // The screen code is looked up because the template's own catalogue assigns the numbers.
    concede(1, 2, codigo_tela(QStringLiteral("frmmov_contas_receber")));
    registerScreen(QStringLiteral("frmmov_contas_receber"), [](QWidget* pai) {
        auto d = std::make_unique<QDialog>(pai);
        d->setObjectName(QStringLiteral("frmmov_contas_receber"));
        return d;
    });
    frmmenu->monta_menu_privilegios();
    QToolButton* receber = frmmenu->botao(QStringLiteral("sbmov_contas_receber"));
    // A click on a disabled button is ignored, so the state is checked before the window is
    // expected.
    ASSERT_TRUE(receber->isEnabled());
    EXPECT_EQ(janela_aberta_por([receber] { receber->click(); }), QStringLiteral("frmmov_contas_receber"));
    // The same window through the menu entry, so that button and entry cannot drift apart.
    EXPECT_EQ(janela_aberta_por([this] { frmmenu->executa_entrada(QStringLiteral("mov_contas_receber")); }),
              QStringLiteral("frmmov_contas_receber"));
    unregisterScreen(QStringLiteral("frmmov_contas_receber"));
}

}  // namespace
}  // namespace zx

namespace zx {
namespace {

// The payables, expenses and finance-movement windows open from their entries through the main
// window (the vehicle window from its side-bar button too); the freight bill, the purchase
// order and the supplier advance open blank, the menu clearing the document handed over. A window still being built
// (on telas_a_fazer.txt) waits, its entry still disabled, until it leaves the list.
TEST_F(MenuModeloTest, ThePayablesAndExpensesEntriesOpenTheirWindows) {
    struct Caso {
        const char* entrada;
        const char* tela;
        // True when the window must open blank, with numero_documento set to 0 by the menu.
        bool zeraDocumento;
    };
    const Caso casos[] = {
        {"cad_acessorio_veiculo", "frmcad_acessorio_veiculo", false},
        {"cad_veiculo", "frmcad_veiculo", false},
        {"mov_adiantamento_fornecedor", "frmmov_adiantamento_fornecedor", true},
        {"mov_cheque_emitido", "frmmov_cheque_emitido", false},
        {"mov_cheque_recebido", "frmmov_cheque_recebido", false},
        {"mov_conhecimento_frete", "frmmov_conhecimento_frete", true},
        {"mov_contas_pagar", "frmmov_contas_pagar", false},
        {"mov_despesa", "frmmov_despesa", false},
        {"mov_extrato_financeiro", "frmmov_extrato_financeiro", false},
        {"mov_ordem_compra", "frmmov_ordem_compra", true},
        {"mov_ordem_compra_gerenciar", "frmmov_ordem_compra_gerenciar", false},
        {"mov_recibo", "frmmov_recibo", false},
    };
    // Stand-ins by name (the windows themselves are built in their own libraries): each records
    // the document it was handed.
    int documento = -1;
    for (const Caso& c : casos) {
        const QString tela = QString::fromLatin1(c.tela);
        const int codigo = codigo_tela(tela);
        // A screen that is not in the catalogue could not be granted, and the failure would show
        // up later as an entry that does not open.
        ASSERT_GT(codigo, 0) << c.tela << " is in the screen catalogue";
        concede(1, 2, codigo);
        // The name is copied into the function, because it is called long after this pass of the
        // loop. The document variable is shared by reference, so the registrations must be gone
        // before the test returns.
        registerScreen(tela, [tela, &documento](QWidget* pai) {
            documento = numero_documento;
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(tela);
            return d;
        });
    }
    frmmenu->monta_menu_privilegios();
    const QSet<QString> porFazer = test::telasAFazer();
    QStringList aguardando;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        // Screens still on the list are collected and passed over, so one unfinished window does
        // not keep the others from being tested.
        if (porFazer.contains(QLatin1String(c.tela))) {
            aguardando << QLatin1String(c.tela);
            continue;
        }
        // 77 is a leftover the menu has to clear. The -1 differs from both 77 and 0, so a window
        // that did not open cannot pass the later check for 0.
        numero_documento = 77;
        documento = -1;
        // An entry designed disabled shows but opens nothing; its window opens from elsewhere.
        const EntradaMenu* e = entrada_menu(QLatin1String(c.entrada));
        ASSERT_NE(e, nullptr);
        // For an entry with this mark the expected window name is empty, and the document check is
        // skipped because no window was created.
        const bool desabilitada = QString::fromLatin1(e->marcas).contains(QStringLiteral("desabilitado"));
        EXPECT_EQ(janela_aberta_por([this, &c] { frmmenu->executa_entrada(QLatin1String(c.entrada)); }),
                  desabilitada ? QString() : QString::fromLatin1(c.tela));
        if (desabilitada) {
            continue;
        }
        // Windows without the flag may receive any document number; nothing is claimed about them.
        if (c.zeraDocumento) {
            EXPECT_EQ(documento, 0);
        }
    }
    // Puts the global back, since a case that does not clear it would leave 77 for the next test.
    numero_documento = 0;
    QToolButton* veiculo = frmmenu->botao(QStringLiteral("sbcad_veiculo"));
    ASSERT_NE(veiculo, nullptr);
    // The button is held to the same condition as the entry: while the vehicle window is on the
    // list, its state is not checked.
    if (!porFazer.contains(QStringLiteral("frmcad_veiculo"))) {
        ASSERT_TRUE(veiculo->isEnabled());
        EXPECT_EQ(janela_aberta_por([veiculo] { veiculo->click(); }), QStringLiteral("frmcad_veiculo"));
    }
    for (const Caso& c : casos) {
        unregisterScreen(QString::fromLatin1(c.tela));
    }
    // Comes last because skipping returns at once. By now the finished windows have been checked
    // and the registrations removed, and the result still names the windows that wait.
    if (!aguardando.isEmpty()) {
        GTEST_SKIP() << "still to come: " << aguardando.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace
}  // namespace zx
