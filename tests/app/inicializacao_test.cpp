#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace zx {
namespace {

class InicializacaoTest : public PastaServidorTest {};

QString ultima_mensagem() {
    return test::messages().shown.empty() ? QString() : test::messages().shown.back().text;
}

TEST_F(InicializacaoTest, AValidIniReachesTheLoginWindow) {
    // The login window is modal: a timer looks at it once it waits for the user, then cancels.
    QString janela;
    int empresas = -1;
    QTimer olho;
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("frmsenha_acesso")) {
            janela = modal->windowTitle();
            empresas = modal->findChild<QComboBox*>(QStringLiteral("cbempresa"))->count();
            olho.stop();
            static_cast<QDialog*>(modal)->reject();
        }
    });
    olho.start();
    EXPECT_EQ(executa_sistema(), 0);
    EXPECT_EQ(janela,
              QStringLiteral(">>>>>>>>>>>>>>>>>>>>>>  Senha de Acesso  <<<<<<<<<<<<<<<<<<<<<<"));
    EXPECT_EQ(empresas, 1);
    EXPECT_TRUE(test::messages().shown.empty()) << ultima_mensagem().toStdString();
    EXPECT_FALSE(login_efetuado);
    EXPECT_EQ(dm, nullptr);  // a cancelled login leaves through "Sair"
}

// What the login window does not need waits until it shows: the main window and the steps
// put off are made while it waits for the user, and the program goes on as before.
TEST_F(InicializacaoTest, TheMainWindowAndThePutOffStepsAreMadeWhileTheLoginWindowWaits) {
    bool menu_antes_do_login = true;
    bool login_visivel_no_passo = false;
    int passos = 0;
    adia_para_apos_login([&] {
        ++passos;
        QWidget* modal = QApplication::activeModalWidget();
        login_visivel_no_passo = modal && modal->objectName() == QLatin1String("frmsenha_acesso") &&
                                 modal->isVisible();
    });
    bool visto = false;
    QTimer olho;
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("frmsenha_acesso")) {
            return;
        }
        if (!visto) {
            visto = true;
            menu_antes_do_login = frmmenu != nullptr && passos > 0;
        }
        // Nothing is typed: the rest of the start-up comes on its own.
        if (frmmenu && passos > 0) {
            olho.stop();
            static_cast<QDialog*>(modal)->reject();
        }
    });
    olho.start();
    EXPECT_EQ(executa_sistema(), 0);
    EXPECT_TRUE(visto);
    EXPECT_FALSE(menu_antes_do_login);
    EXPECT_EQ(passos, 1);
    EXPECT_TRUE(login_visivel_no_passo);
    EXPECT_TRUE(test::messages().shown.empty()) << ultima_mensagem().toStdString();
    EXPECT_EQ(dm, nullptr);  // the cancelled login still left through the main window's "Sair"
}

// A key that reaches the login window before the rest of the start-up has run finds it done.
TEST_F(InicializacaoTest, AKeyAtTheLoginWindowFindsThePutOffStepsDone) {
    int passos = 0;
    adia_para_apos_login([&] { ++passos; });
    struct Tecla : QObject {
        int* passos;
        bool menu_na_tecla = false;
        int passos_na_tecla = -1;
        QString texto;
        bool eventFilter(QObject* alvo, QEvent* e) override {
            if (e->type() == QEvent::Show && alvo->objectName() == QLatin1String("frmsenha_acesso") &&
                passos_na_tecla < 0) {
                auto* senha = static_cast<QWidget*>(alvo)->findChild<QLineEdit*>(QStringLiteral("edtsenha"));
                QTest::keyClick(senha, Qt::Key_X);
                menu_na_tecla = frmmenu != nullptr;
                passos_na_tecla = *passos;
                texto = senha->text();
                QTimer::singleShot(0, alvo, [alvo] { static_cast<QDialog*>(alvo)->reject(); });
            }
            return false;
        }
    } tecla;
    tecla.passos = &passos;
    qApp->installEventFilter(&tecla);
    EXPECT_EQ(executa_sistema(), 0);
    qApp->removeEventFilter(&tecla);
    EXPECT_EQ(tecla.texto, QStringLiteral("x"));
    EXPECT_TRUE(tecla.menu_na_tecla);
    EXPECT_EQ(tecla.passos_na_tecla, 1);
    EXPECT_EQ(passos, 1);
}

TEST_F(InicializacaoTest, AMissingIniEndsTheProgramWithItsMessage) {
    QFile::remove(ini_);
    EXPECT_FALSE(prepara_sistema());
    EXPECT_EQ(ultima_mensagem(),
              QStringLiteral("Arquivo zentorix.ini não encontrado. Verifique..."));
    EXPECT_EQ(dm, nullptr);
}

TEST_F(InicializacaoTest, AMissingDatabaseEndsTheProgramWithItsMessage) {
    if (servidor_) {
        GTEST_SKIP() << "a server folder's files are not visible to the workstation";
    }
    std::filesystem::remove(pasta_ + "/HISTORICO_SISTEMA.FDB");
    EXPECT_FALSE(prepara_sistema());
    const QString m = ultima_mensagem();
    EXPECT_TRUE(m.startsWith(
        QStringLiteral("Banco de Dados do Histórico do Sistema não Encontrado no Diretório:\r\r") +
        QString::fromStdString(pasta_) + QStringLiteral("/HISTORICO_SISTEMA.FDB\r\r")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Entre em Contato com o Suporte Técnico: ")));
    EXPECT_EQ(dm, nullptr);
}

TEST_F(InicializacaoTest, AFailedConnectionIsReportedAndEndsAnOrdinaryWorkstation) {
    estraga_banco_principal();
    EXPECT_FALSE(prepara_sistema());
    ASSERT_FALSE(test::messages().shown.empty());
    const QString m = ultima_mensagem();
    EXPECT_TRUE(m.startsWith(
        QStringLiteral("Erro ao Conectar no Banco de Dados do Servidor. Verifique...\r\r")))
        << m.toStdString();
    EXPECT_GT(
        m.size(),
        QStringLiteral("Erro ao Conectar no Banco de Dados do Servidor. Verifique...\r\r").size());
    EXPECT_TRUE(falha_conexao_servidor);
}

TEST_F(InicializacaoTest, AMissingServerFolderAsksForItAndEndsWhenNotFound) {
    escreve_ini();  // rewritten below with a folder that does not exist
    QFile f(ini_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Zentorix]\nEmpresa=1\nServidor=/nao/existe/pasta\n");
    f.close();
    EXPECT_FALSE(prepara_sistema());
    EXPECT_TRUE(modo_off_line);
    EXPECT_EQ(dm, nullptr);
}

}  // namespace
}  // namespace zx
