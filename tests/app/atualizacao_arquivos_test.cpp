// A run of the updater window that cannot make its log or its end-of-run marker stops with the
// system's own message, through the program's error handler, on a real database and folder.
#include "app/uatualizacao.h"
#include "app/pasta_servidor.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace zx {
namespace {

class AtualizacaoArquivosTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        if (servidor_) {
            GTEST_SKIP() << "a \\\\HOST data folder is not a path this workstation can fill";
        }
        entra(1, 1);
        abre_arquivo = [this](const QString& c) { aberto_ = c; };
        upgrade_ = QString::fromStdString(pasta_) + QStringLiteral("/Upgrade");
    }
    void TearDown() override {
        abre_arquivo = nullptr;
        PastaServidorTest::TearDown();
    }
    // Presses "Atualizar", says no to the full update and yes to the run, and gives the last
    // message shown.
    QString atualiza() {
        test::TratadorDoPrograma tratador;
        Tfrmatualizacao janela;
        janela.show();
        test::messages().answers = {false, true};
        QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnatualizar")),
                          Qt::LeftButton);
        QApplication::processEvents();
        return test::messages().shown.empty() ? QString() : test::messages().shown.back().text;
    }
    QString aberto_;
    QString upgrade_;
};

// A plain file stands where the Upgrade folder should be: no log can be made there.
TEST_F(AtualizacaoArquivosTest, ALogThatCannotBeMadeIsSaidInPortuguese) {
    QDir(upgrade_).removeRecursively();
    QFile f(upgrade_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString texto = atualiza();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("ERRO: Não foi possível criar o arquivo ") + upgrade_ +
                                 QStringLiteral("/Upgrade_")))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral(".txt. Verifique..."))) << texto.toStdString();
    EXPECT_TRUE(aberto_.isEmpty());
}

// A folder stands where the end-of-run marker goes: the run says so in Portuguese.
TEST_F(AtualizacaoArquivosTest, AMarkerThatCannotBeMadeIsSaidInPortuguese) {
    // The version columns come with the first update steps.
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO INTEGER");
    executa("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    ASSERT_TRUE(QDir().mkpath(upgrade_ + QStringLiteral("/Upgrade_Frente_Caixa")));
    const QString texto = atualiza();
    EXPECT_EQ(texto, QStringLiteral("ERRO: Não foi possível criar o arquivo ") + upgrade_ +
                         QStringLiteral("/Upgrade_Frente_Caixa. Verifique..."));
    EXPECT_TRUE(aberto_.isEmpty());
}

}  // namespace
}  // namespace zx
