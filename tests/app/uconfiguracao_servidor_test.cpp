/*
 * Exercises the dialog shown when the server folder cannot be found, with its three ways out:
 * closing it, working off line, or locating the folder through a file dialog. The outcome is read
 * from globals: confirmado tells whether the program may go on, modo_off_line how, and
 * diretorio_servidor where the server is. SetUp must set them before a window is created, since
 * its text and buttons depend on them.
 */
#include "app/uconfiguracao_servidor.h"

#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zx {
namespace {

class ConfiguracaoServidorTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/servidor_novo");
        QDir().mkpath(pasta_);
        // An empty file is enough, because the tests only need something to select inside the
        // folder. It is closed when SetUp returns.
        QFile marcador(pasta_ + QStringLiteral("/Servidor"));
        ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
        diretorio_servidor = QStringLiteral("/caminho/que/nao/existe");
        usa_impressora_fiscal = QStringLiteral("Não");
        fone_suporte_tecnico = QStringLiteral("(11) 4000-1234");
        modo_off_line = true;  // as the start-up sets it before showing the dialog
        confirmado = false;
    }
    void TearDown() override {
        diretorio_servidor.clear();
        usa_impressora_fiscal.clear();
        modo_off_line = false;
    }

    QPointer<Tfrmconfiguracao_servidor> abre() {
        // The callback stands where the program writes its settings. It records the global's value
        // at the moment of the call, so a save made before the new folder was assigned would show
        // the old path.
        auto* j = new Tfrmconfiguracao_servidor([this] { gravado_ << diretorio_servidor; });
        j->show();
        QApplication::processEvents();
        return j;
    }

    QString pasta_;
    QStringList gravado_;
};

TEST_F(ConfiguracaoServidorTest, TellsWhichFolderIsMissingAndOffersOffLineOnlyOnATill) {
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("A T E N Ç Ã O !!!"));
    EXPECT_EQ(j->lblmensagem->text(),
              QStringLiteral("ATENÇÃO:\nO Sistema não Conseguiu Detectar o Servidor no "
                             "Diretório:\n/caminho/que/nao/existe"));
    EXPECT_EQ(j->lblfone_zentorix->text(), QStringLiteral("Suporte Técnico: (11) 4000-1234"));
    // Without a fiscal printer the machine is not a till, and off-line work is not offered.
    EXPECT_FALSE(j->btntrabalhar_off_line->isVisible());
    j->btnfechar->click();
    EXPECT_FALSE(confirmado);  // the program ends

    usa_impressora_fiscal = QStringLiteral("Sim");
    j = abre();
    EXPECT_TRUE(j->btntrabalhar_off_line->isVisible());
    j->btntrabalhar_off_line->click();
    EXPECT_TRUE(confirmado);
    EXPECT_TRUE(modo_off_line);
    // Choosing off-line work lets the program go on but must not touch the saved folder.
    EXPECT_TRUE(gravado_.isEmpty());
}

TEST_F(ConfiguracaoServidorTest, ALocatedServerFolderIsWrittenToTheIniAtOnce) {
    auto j = abre();
    j->btnlocalizar_servidor->click();
    ASSERT_TRUE(j->opd->isVisible());
    j->opd->selectFile(pasta_ + QStringLiteral("/Servidor"));
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(j->opd)->accept();  // as the dialog's Open button does
    QApplication::processEvents();
    // The folder holding the selected file is kept, not the path of the file.
    EXPECT_EQ(diretorio_servidor, pasta_);
    EXPECT_EQ(gravado_, QStringList{pasta_});
    EXPECT_TRUE(confirmado);
    // SetUp left this true, so finding the server is what turned it off.
    EXPECT_FALSE(modo_off_line);
    // The window may be hidden or already deleted by now, and either counts as closed.
    EXPECT_TRUE(j.isNull() || !j->isVisible());
    EXPECT_TRUE(test::messages().shown.empty());
}

TEST_F(ConfiguracaoServidorTest, CancellingTheSearchTellsTheUserAndEndsTheProgram) {
    auto j = abre();
    j->btnlocalizar_servidor->click();
    j->opd->reject();
    QApplication::processEvents();
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Servidor do Sistema não Localizado. Verifique..."));
    EXPECT_FALSE(confirmado);
    EXPECT_TRUE(gravado_.isEmpty());
    // Cancelling keeps the old path, and nothing is handed over for saving.
    EXPECT_EQ(diretorio_servidor, QStringLiteral("/caminho/que/nao/existe"));
    EXPECT_TRUE(j.isNull() || !j->isVisible());
}

}  // namespace
}  // namespace zx
