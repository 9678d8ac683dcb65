/*
 * Runs carrega_configuracao_inicial with an INI whose server folder does not exist, so the start
 * has to open the server-location dialog. The fixture replaces the hook that shows the dialog with
 * one that counts the openings and queues the test's answer, which then runs inside the dialog's
 * own event loop. Each test checks the result of the start, the INI read back from disk and the
 * messages shown. The start works through global variables, which are cleared after each test.
 */
#include "app/uconfiguracao_servidor.h"

#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace zx {
namespace {

// The start-up with the program's own server-location dialog and INI writer: the INI names a
// folder that is gone, and the user answers the dialog.
class ConfiguracaoServidorInicioTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so an INI rewritten by one cannot reach another.
    void SetUp() override {
        base_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/inicio_") +
                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        servidor_ = base_ + QStringLiteral("/servidor");
        QDir().mkpath(servidor_);
        // Empty files are enough here, as the tests need them only to be present. The last one is
        // the file picked in the search.
        for (const char* f : {"DADOS.FDB", "HISTORICO_SISTEMA.FDB", "Servidor"}) {
            QFile(servidor_ + QLatin1Char('/') + QLatin1String(f)).open(QIODevice::WriteOnly);
        }
        arquivo_ini = base_ + QStringLiteral("/zentorix.ini");
        QFile ini(arquivo_ini);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The folder sumiu is never created, which is what sends the start to the dialog. The
        // other keys are there to show that saving Servidor leaves them alone.
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1/sumiu\nNumero Caixa=2\n")
                      .arg(base_)
                      .toUtf8());
        ini.close();
        usa_impressora_fiscal = QStringLiteral("Nao");
        // The answer is queued before the dialog opens because executa_configuracao_servidor does
        // not return until the dialog ends. Called directly, it would act on a dialog not yet up;
        // placed after that call, it would come too late.
        mostra_configuracao_servidor = [this] {
            ++dialogos_;
            // What the user does once the dialog is up, in its own loop.
            QMetaObject::invokeMethod(
                qApp, [this] { resposta_(*frmconfiguracao_servidor); }, Qt::QueuedConnection);
            executa_configuracao_servidor(grava_servidor_ini);
        };
    }
    // The hook captures this fixture, so it must not stay set once the test object is gone.
    void TearDown() override {
        arquivo_ini.clear();
        mostra_configuracao_servidor = nullptr;
        diretorio_servidor.clear();
        usa_impressora_fiscal.clear();
        modo_off_line = false;
    }

    // Opens the INI again on each call, so it sees what is on disk and not a value kept in memory.
    QString servidorNoIni() const {
        return ArquivoIni(arquivo_ini).le(QStringLiteral("Zentorix"), QStringLiteral("Servidor"));
    }

    QString base_, servidor_;
    int dialogos_ = 0;
    // Must be set before carrega_configuracao_inicial, since the hook calls it whenever the dialog
    // opens.
    std::function<void(Tfrmconfiguracao_servidor&)> resposta_;
};

TEST_F(ConfiguracaoServidorInicioTest, TheLocatedFolderGoesToTheIniAndTheNextStartAsksNothing) {
    resposta_ = [this](Tfrmconfiguracao_servidor& j) {
        j.btnlocalizar_servidor->click();
        ASSERT_TRUE(j.opd->isVisible());
        // The user picks a file, but its folder is what gets stored: base/servidor/Servidor gives
        // base/servidor.
        j.opd->selectFile(servidor_ + QStringLiteral("/Servidor"));
        // QFileDialog makes accept protected, while QDialog has it public, so the call goes
        // through the base class.
        static_cast<QDialog*>(j.opd)->accept();
    };
    ASSERT_TRUE(carrega_configuracao_inicial());
    EXPECT_EQ(dialogos_, 1);
    EXPECT_EQ(diretorio_servidor, servidor_);
    EXPECT_FALSE(modo_off_line);
    EXPECT_EQ(servidorNoIni(), servidor_);
    // The other keys stay as they were.
    EXPECT_EQ(ArquivoIni(arquivo_ini).le(QStringLiteral("Zentorix"), QStringLiteral("Numero Caixa")),
              QStringLiteral("2"));
    EXPECT_TRUE(test::messages().shown.empty());

    // The second start reads the folder just saved. The count staying at 1 proves that the dialog
    // did not open again.
    ASSERT_TRUE(carrega_configuracao_inicial());
    EXPECT_EQ(dialogos_, 1);
    EXPECT_EQ(diretorio_servidor, servidor_);
}

// Giving up, in each way the dialog offers, ends the start and leaves the INI as it was.
TEST_F(ConfiguracaoServidorInicioTest, GivingUpEndsTheStartAndLeavesTheIni) {
    // The last field is the number of messages expected: closing the dialog is silent, while
    // cancelling the search warns once.
    const struct {
        const char* caso;
        std::function<void(Tfrmconfiguracao_servidor&)> resposta;
        int mensagens;
    } casos[] = {
        {"Fechar", [](Tfrmconfiguracao_servidor& j) { j.btnfechar->click(); }, 0},
        {"search cancelled",
         [](Tfrmconfiguracao_servidor& j) {
             j.btnlocalizar_servidor->click();
             j.opd->reject();
         },
         1},
    };
    const QString antes = servidorNoIni();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The messages add up from one case to the next, so without this the counts and index 0
        // below could refer to an earlier case.
        test::messages().shown.clear();
        resposta_ = c.resposta;
        EXPECT_FALSE(carrega_configuracao_inicial());
        EXPECT_EQ(servidorNoIni(), antes);
        // An ASSERT, since the text at index 0 is read next and an empty list has none.
        ASSERT_EQ(test::messages().shown.size(), static_cast<std::size_t>(c.mensagens));
        if (c.mensagens) {
            EXPECT_EQ(test::messages().shown[0].text,
                      QStringLiteral("Servidor do Sistema não Localizado. Verifique..."));
        }
    }
}

}  // namespace
}  // namespace zx
