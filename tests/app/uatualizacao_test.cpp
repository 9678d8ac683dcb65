#include "app/uatualizacao.h"
#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "database/migrations/rotinas_udr.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace zx {
namespace {

class AtualizacaoTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        entra(1, 1);
        abre_arquivo = [this](const QString& c) { aberto_ = c; };
    }
    void TearDown() override {
        abre_arquivo = nullptr;
        PastaServidorTest::TearDown();
    }
    QString bloqueio() {
        db::Statement st(banco(), "SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1");
        st.execute();
        return st.next() ? st.field(0).asString() : QString();
    }
    QString aberto_;
};

TEST_F(AtualizacaoTest, ALockHeldElsewhereDisablesTheButtonWithoutAQuestion) {
    // Another station's updater, alive and holding the lock.
    db::Connection outra_estacao(banco().params());
    outra_estacao.connect();
    MotorAtualizacao outra(outra_estacao);
    ASSERT_TRUE(outra.verifica_banco_em_uso(true));
    Tfrmatualizacao janela;
    janela.show();
    janela.btnatualizarClick();
    ASSERT_EQ(test::messages().shown.size(), 1u);  // the notice only
    EXPECT_EQ(test::messages().shown[0].kind, QStringLiteral("Atenção"));
    EXPECT_FALSE(janela.findChild<QPushButton*>(QStringLiteral("btnatualizar"))->isEnabled());
    EXPECT_TRUE(janela.findChild<QLabel*>(QStringLiteral("lblbase_em_uso"))->isVisibleTo(&janela));
    janela.reject();
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));  // not ours to give back
}

// A "2" left by an update that was killed: nobody holds it any more, so the window offers the
// run, takes the lock over saying so, and gives it back when it closes.
TEST_F(AtualizacaoTest, ALockLeftByAKilledRunIsTakenOverSayingSo) {
    executa("UPDATE CAD_EMPRESA SET BANCO_EM_USO = '2' WHERE CADASTRO = 1");
    Tfrmatualizacao janela;
    janela.show();
    janela.Timer1Timer();
    EXPECT_TRUE(janela.findChild<QPushButton*>(QStringLiteral("btnatualizar"))->isEnabled());
    test::messages().answers = {false, false, false};
    janela.btnatualizarClick();
    ASSERT_EQ(test::messages().shown.size(), 3u);
    EXPECT_TRUE(test::messages().shown[1].text.startsWith(
        QStringLiteral("O bloqueio de atualização deixado por uma atualização interrompida")))
        << test::messages().shown[1].text.toStdString();
    EXPECT_EQ(test::messages().shown[2].text,
              QStringLiteral("Desejas Atualizar o Banco de Dados do Sistema ?"));
    janela.reject();
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
}

TEST_F(AtualizacaoTest, AnsweringNoKeepsTheLockUntilTheWindowCloses) {
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, false};
    janela.btnatualizarClick();
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Desejas Atualizar o Banco de Dados do Sistema ?"));
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));
    janela.Timer1Timer();
    EXPECT_FALSE(janela.findChild<QPushButton*>(QStringLiteral("btnatualizar"))->isEnabled());
    janela.reject();
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
}

TEST_F(AtualizacaoTest, ARunStampsTheDatabaseAndShowsItsLog) {
    // The version columns come with the first update steps.
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, true};
    janela.btnatualizarClick();
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
    ASSERT_FALSE(aberto_.isEmpty());
    if (!servidor_) {  // a \\HOST folder is not a path this workstation can open
        EXPECT_TRUE(QFileInfo::exists(aberto_));
        EXPECT_TRUE(QFileInfo(aberto_).fileName().startsWith(QStringLiteral("Upgrade_")));
        EXPECT_TRUE(
            QFileInfo::exists(QString::fromStdString(pasta_ + "/Upgrade/Upgrade_Frente_Caixa")));
    }
    db::Statement st(banco(),
                     "SELECT ULTIMA_ATUALIZACAO_ANO FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asInteger(), QDate::currentDate().year());
    QApplication::processEvents();  // the window closes once the handler has returned
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
}

TEST_F(AtualizacaoTest, ATillUpdatesItsOwnDatabaseAndMayLeaveTheServersAlone) {
    encerra_sistema();
    cria_banco_frente_caixa();
    executa_frente_caixa({"ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER",
                          "ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER"});
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    escreve_ini(QStringLiteral("Impressora_Fiscal=Sim\n"));
    entra(1, 1);
    Tfrmatualizacao janela;
    janela.show();
    // The notice, "Desejas Atualizar…" yes, "Atualizar o Banco de Dados do Servidor ?" no.
    test::messages().answers = {false, true, false};
    janela.btnatualizarClick();
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
    db::Connection caixa(test::paramsFor(pasta_ + "/FRENTE_CAIXA.FDB"));
    caixa.connect();
    db::Statement fc(caixa, "SELECT ULTIMA_ATUALIZACAO_ANO FROM PARAMETRO_SISTEMA");
    fc.execute();
    ASSERT_TRUE(fc.next());
    EXPECT_EQ(fc.field(0).asInteger(), QDate::currentDate().year());
    db::Statement st(banco(),
                     "SELECT ULTIMA_ATUALIZACAO_ANO FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_TRUE(st.field(0).isNull()) << "the server's database was left alone";
}

// What a step of the run saw while it ran, filled only while a test points at it.
struct VistoNoPasso {
    bool fora_da_interface = false;
    bool interface_respondeu = false;
    QPointer<Tfrmbarra_progresso> barra;
    QString texto_barra;
};
VistoNoPasso* visto_no_passo = nullptr;

TEST_F(AtualizacaoTest, TheRunGoesOnOffTheInterfaceThreadBehindTheProgressWindow) {
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    // A customer step dated far ahead: it always runs and never caps the stamp.
    static const bool registrado = [] {
        registro_atualizacao().registra_passo_especifico(
            {9999, 12, 0, QStringLiteral("teste_thread"), [](MotorAtualizacao&) {
                 if (!visto_no_passo) {
                     return;
                 }
                 VistoNoPasso& v = *visto_no_passo;
                 v.fora_da_interface = QThread::currentThread() != qApp->thread();
                 // Run on the interface thread itself, a blocking call to it could not be made.
                 v.interface_respondeu = QMetaObject::invokeMethod(
                     qApp,
                     [&v] {
                         if (frmbarra_progresso && frmbarra_progresso->isVisible()) {
                             v.barra = frmbarra_progresso;
                             v.texto_barra = frmbarra_progresso->lbtexto->text();
                         }
                     },
                     Qt::BlockingQueuedConnection);
             }});
        return true;
    }();
    ASSERT_TRUE(registrado);
    VistoNoPasso visto;
    visto_no_passo = &visto;
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, true};
    janela.btnatualizarClick();
    visto_no_passo = nullptr;
    EXPECT_TRUE(visto.fora_da_interface);
    EXPECT_TRUE(visto.interface_respondeu);
    EXPECT_EQ(visto.texto_barra, QStringLiteral("Atualizando o Banco de Dados. Aguarde..."));
    // Its last words before it closes.
    ASSERT_FALSE(visto.barra.isNull());
    EXPECT_EQ(visto.barra->lbtexto->text(),
              QStringLiteral("Atualizando as Tabelas do Banco de Dados."));
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
}

TEST_F(AtualizacaoTest, WithoutADesktopProgramTheLogOpensInTheProgramsOwnViewer) {
    abre_arquivo = nullptr;
    if (servidor_) {
        GTEST_SKIP() << "a \\\\HOST log is not a file this workstation can open";
    }
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    // The viewer is modal: a timer reads it once it waits for the user, then closes it.
    QString titulo;
    QString texto;
    QTimer olho;
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("frmvisualiza_texto")) {
            titulo = modal->windowTitle();
            texto = modal->findChild<QPlainTextEdit*>(QStringLiteral("mmtexto"))->toPlainText();
            olho.stop();
            modal->findChild<QPushButton*>(QStringLiteral("btnfechar"))->click();
        }
    });
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, true};
    olho.start();
    janela.btnatualizarClick();
    olho.stop();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Registro da Atualização - ")));
    EXPECT_TRUE(QFileInfo(titulo.section(QStringLiteral(" - "), 1))
                    .fileName()
                    .startsWith(QStringLiteral("Upgrade_")))
        << titulo.toStdString();
    EXPECT_FALSE(texto.isEmpty());
}

// A database that still declares the server functions through the legacy interface, updated
// from the menu of a session whose report path is attached too: the run leaves the functions
// the module's external routines, which every trigger then calls.
bool roda_passo_rotinas_udr = false;

TEST_F(AtualizacaoTest, ARunFromASessionMovesTheLegacyDeclarationsToTheModulesRoutines) {
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    for (const QString& d : declaracoes_funcoes_servidor()) {
        executa(d.toStdString());
    }
    const auto formas = [this] {
        db::Statement st(banco(), "SELECT TRIM(COALESCE(RDB$ENGINE_NAME, 'legacy')), COUNT(*) "
                                  "FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME STARTING WITH "
                                  "'UDF_' GROUP BY 1");
        st.execute();
        QStringList r;
        while (st.next()) {
            r << st.field(0).asString() + QLatin1Char('|') + st.field(1).asString();
        }
        return r;
    };
    ASSERT_EQ(formas(), QStringList{QStringLiteral("legacy|10")});
    banco().disconnect();  // the fixture's own attachment is no workstation's
    // The step as the program registers it, dated ahead so that it always runs and never caps
    // the stamp, and only in this test.
    static const bool registrado = [] {
        auto passos = std::make_shared<RegistroAtualizacao>();
        registra_passo_rotinas_udr(*passos);
        registro_atualizacao().registra_passo_especifico(
            {9999, 12, 1, QStringLiteral("teste_rotinas_udr"), [passos](MotorAtualizacao& m) {
                 if (roda_passo_rotinas_udr) {
                     passos->passos().front().executa(m);
                 }
             }});
        return true;
    }();
    ASSERT_TRUE(registrado);
    {
        // What the menu's panels do as the session starts.
        db::Statement st(dm->Relatorios, "SELECT COUNT(*) FROM CAD_EMPRESA");
        st.execute();
        ASSERT_TRUE(st.next());
    }
    roda_passo_rotinas_udr = true;
    Tfrmatualizacao janela;
    janela.show();
    test::messages().answers = {false, true};
    janela.btnatualizarClick();
    roda_passo_rotinas_udr = false;
    EXPECT_EQ(test::messages().shown.back().text,
              QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
    banco().connect();
    EXPECT_EQ(formas(), QStringList{QStringLiteral("UDR|10")});
    // The report path goes on serving the session.
    db::Statement st(dm->Relatorios, "SELECT COUNT(*) FROM CAD_EMPRESA");
    st.execute();
    EXPECT_TRUE(st.next());
}

}  // namespace
}  // namespace zx
