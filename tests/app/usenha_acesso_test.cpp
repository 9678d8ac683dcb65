#include "app/usenha_acesso.h"
#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "common/arquivo_ini.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QKeyEvent>
#include <QLineEdit>

namespace zx {
namespace {

const QString kUsuarioInvalido = QStringLiteral("Usuário de Acesso Inválido. Tente novamente...");
const QString kSenhaInvalida = QStringLiteral("Senha de Acesso Inválido. Tente novamente...");
const QString kTresTentativas = QStringLiteral(
    "Você ultrapassou as três tentativas de acesso ao sistema\rContate ao Administrador do Sistema "
    "da sua Empresa");

class LoginTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("CAIXA"), QStringLiteral("Caixa123"));
        cria_usuario(1, 3, QStringLiteral("ANTIGO"), QStringLiteral("X"), QStringLiteral("2"));
        cria_empresa(2, QStringLiteral("FILIAL"));
        cria_usuario(2, 7, QStringLiteral("GERENTE"), QStringLiteral("FILIAL7"));
        escreve_ini(QStringLiteral("Usuario_padrao=0\n"));
        // This machine's own security settings never count.
        seguranca_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/seg_login.conf");
        QFile::remove(seguranca_);
        qputenv("ZX_SECURITY_SETTINGS", seguranca_.toUtf8());
        ASSERT_TRUE(prepara_sistema());
        janela_ = std::make_unique<Tfrmsenha_acesso>(dm->Firebird);
        janela_->show();
    }
    void TearDown() override {
        qunsetenv("ZX_SECURITY_SETTINGS");
        QFile::remove(seguranca_);
        janela_.reset();
        PastaServidorTest::TearDown();
    }

    QComboBox* combo(const char* nome) {
        return janela_->findChild<QComboBox*>(QLatin1String(nome));
    }
    void escolhe_usuario(const QString& login) {
        combo("cbusuario")->setCurrentIndex(combo("cbusuario")->findText(login));
    }
    void tenta(const QString& senha) {
        janela_->findChild<QLineEdit*>(QStringLiteral("edtsenha"))->setText(senha);
        janela_->btnokClick();
    }
    QStringList mostradas() {
        QStringList l;
        for (const auto& m : test::messages().shown) {
            l << m.text;
        }
        return l;
    }

    std::unique_ptr<Tfrmsenha_acesso> janela_;
    QString seguranca_;
};

TEST_F(LoginTest, ListsTheCompaniesAndTheActiveUsersOfTheIniCompany) {
    EXPECT_EQ(combo("cbempresa")->count(), 2);
    EXPECT_EQ(combo("cbempresa")->currentText(), QStringLiteral("01 - EMPRESA"));
    EXPECT_EQ(combo("cbempresa")->itemText(1), QStringLiteral("02 - FILIAL"));
    QStringList logins;
    for (int i = 0; i < combo("cbusuario")->count(); ++i) {
        logins << combo("cbusuario")->itemText(i);
    }
    EXPECT_EQ(logins, (QStringList{QStringLiteral("ADMINISTRADOR"), QStringLiteral("CAIXA")}));
    // Usuario_padrao 0: the first user is proposed.
    EXPECT_EQ(combo("cbusuario")->currentText(), QStringLiteral("ADMINISTRADOR"));
    escolhe_usuario(QStringLiteral("CAIXA"));
    EXPECT_EQ(combo("cbnome_usuario")->currentText(), QStringLiteral("CAIXA"));
}

TEST_F(LoginTest, TheRightPasswordLogsIn) {
    escolhe_usuario(QStringLiteral("CAIXA"));
    tenta(QStringLiteral("Caixa123"));
    EXPECT_TRUE(login_efetuado);
    EXPECT_EQ(janela_->result(), QDialog::Accepted);
    EXPECT_EQ(empresa_atual, 1);
    EXPECT_EQ(usuario_logado, 2);
    EXPECT_EQ(login_usuario, QStringLiteral(" CAIXA"));
    EXPECT_EQ(fantasia_empresa, QStringLiteral("EMPRESA"));
    EXPECT_TRUE(mostradas().isEmpty());  // Usuario_padrao was answered before: no question
}

// Enter in the password field is "Ok" (a wrong password keeps the window and the field); Enter
// in the other fields still moves on, and Enter on a button presses it.
TEST_F(LoginTest, EnterInThePasswordLogsInAndElsewhereMovesOn) {
    test::Driver d(janela_.get());
    QApplication::setActiveWindow(janela_.get());
    d.foca(QStringLiteral("cbusuario"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtsenha"));
    EXPECT_TRUE(mostradas().isEmpty());
    escolhe_usuario(QStringLiteral("CAIXA"));
    d.digita(QStringLiteral("edtsenha"), QStringLiteral("errada"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mostradas(), QStringList{kSenhaInvalida});
    EXPECT_FALSE(login_efetuado);
    EXPECT_TRUE(janela_->isVisible());
    EXPECT_EQ(d.focado(), QStringLiteral("edtsenha"));
    test::messages().shown.clear();
    // The keypad's Enter as well.
    d.digita(QStringLiteral("edtsenha"), QStringLiteral("Caixa123"));
    d.tecla(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(login_efetuado);
    EXPECT_EQ(janela_->result(), QDialog::Accepted);
    EXPECT_EQ(usuario_logado, 2);
}

TEST_F(LoginTest, EnterOnCancelarCancels) {
    test::Driver d(janela_.get());
    QApplication::setActiveWindow(janela_.get());
    d.foca(QStringLiteral("btncancelar"));
    d.tecla(Qt::Key_Return);
    EXPECT_FALSE(login_efetuado);
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(janela_->result(), QDialog::Rejected);
}

TEST_F(LoginTest, TwoFailuresThenTheRightPasswordLogsIn) {
    escolhe_usuario(QStringLiteral("CAIXA"));
    tenta(QStringLiteral("errada"));
    tenta(QStringLiteral("CAIXA123X"));
    EXPECT_FALSE(login_efetuado);
    EXPECT_TRUE(janela_->isVisible());
    tenta(QStringLiteral("Caixa123"));
    EXPECT_TRUE(login_efetuado);
    EXPECT_EQ(mostradas(), (QStringList{kSenhaInvalida, kSenhaInvalida}));
}

TEST_F(LoginTest, ThreeFailuresInAnyMixCloseTheWindow) {
    escolhe_usuario(QStringLiteral("CAIXA"));
    tenta(QStringLiteral("errada"));
    combo("cbusuario")->setCurrentIndex(-1);  // no user chosen: an unknown user
    tenta(QStringLiteral("Caixa123"));
    escolhe_usuario(QStringLiteral("CAIXA"));
    tenta(QString());
    EXPECT_FALSE(login_efetuado);
    EXPECT_EQ(janela_->result(), QDialog::Rejected);
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(mostradas(),
              (QStringList{kSenhaInvalida, kUsuarioInvalido, kSenhaInvalida, kTresTentativas}));
}

// The master password: the default opens every user while the security settings hold none of
// the installation's own; a stored one replaces it. Typed into the box, Return confirms.
TEST_F(LoginTest, TheMasterPasswordIsTheDefaultUntilTheInstallationStoresItsOwn) {
    const QString arquivo = seguranca_;
    struct Caso {
        const char* nome;
        QString mestra;  // the hash's password stored under [Prevencao] SenhaMaster (null: none)
        QString digitada;
        bool entra;
    };
    const Caso casos[] = {
        {"the default", QString(), QStringLiteral("R@ZE6920"), true},
        {"the default typed in lower case", QString(), QStringLiteral("r@ze6920"), true},
        {"the default cut", QString(), QStringLiteral("R@ZE692"), false},
        {"the default and more", QString(), QStringLiteral("R@ZE69200"), false},
        {"nothing typed", QString(), QString(), false},
        {"the stored one", QStringLiteral("MESTRA@1"), QStringLiteral("mestra@1"), true},
        {"the default once one is stored", QStringLiteral("MESTRA@1"), QStringLiteral("R@ZE6920"), false},
        {"an empty value switches it off", QStringLiteral(""), QStringLiteral("R@ZE6920"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        if (!c.mestra.isNull()) {
            QSettings s(arquivo, QSettings::IniFormat);
            s.setValue(QStringLiteral("Prevencao/SenhaMaster"),
                       c.mestra.isEmpty() ? QString() : schema::geraHashSenha(c.mestra, 1000));
        }
        login_efetuado = false;
        usuario_logado = 0;
        test::messages().shown.clear();
        janela_ = std::make_unique<Tfrmsenha_acesso>(dm->Firebird);
        janela_->show();
        QApplication::setActiveWindow(janela_.get());
        escolhe_usuario(QStringLiteral("CAIXA"));
        test::Driver d(janela_.get());
        d.digita(QStringLiteral("edtsenha"), c.digitada);
        d.foca(QStringLiteral("edtsenha"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(login_efetuado, c.entra);
        if (c.entra) {
            EXPECT_EQ(usuario_logado, 2);
            EXPECT_TRUE(mostradas().isEmpty());
        } else {
            EXPECT_EQ(mostradas(), QStringList{kSenhaInvalida});
            EXPECT_TRUE(janela_->isVisible());
        }
    }
}

TEST_F(LoginTest, AnUpperCasePasswordMatchesWhateverCaseIsTyped) {
    escolhe_usuario(QStringLiteral("ADMINISTRADOR"));
    tenta(QStringLiteral("senha-admin"));
    EXPECT_TRUE(login_efetuado);
}

TEST_F(LoginTest, AUserOfAnotherCompanyLogsIntoThatCompany) {
    combo("cbempresa")->setCurrentIndex(1);
    emit combo("cbempresa")->activated(1);
    ASSERT_EQ(combo("cbusuario")->count(), 1);
    EXPECT_EQ(combo("cbusuario")->currentText(), QStringLiteral("GERENTE"));
    tenta(QStringLiteral("FILIAL7"));
    EXPECT_TRUE(login_efetuado);
    EXPECT_EQ(empresa_atual, 2);
    EXPECT_EQ(usuario_logado, 7);
    EXPECT_EQ(fantasia_empresa, QStringLiteral("FILIAL"));
}

TEST_F(LoginTest, ACompanyPast99GivesItsTradeNameWithoutALeadingBlank) {
    cria_empresa(100, QStringLiteral("LOJA CEM"));
    cria_usuario(100, 9, QStringLiteral("CEM"), QStringLiteral("CEM100"));
    janela_ = std::make_unique<Tfrmsenha_acesso>(dm->Firebird);
    janela_->show();
    const int indice = combo("cbempresa")->findText(QStringLiteral("100 - LOJA CEM"));
    ASSERT_GE(indice, 0);
    combo("cbempresa")->setCurrentIndex(indice);
    emit combo("cbempresa")->activated(indice);
    escolhe_usuario(QStringLiteral("CEM"));
    tenta(QStringLiteral("CEM100"));
    EXPECT_TRUE(login_efetuado);
    EXPECT_EQ(empresa_atual, 100);
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CEM"));
}

TEST_F(LoginTest, AUserIsCheckedAgainstTheChosenCompanyOnly) {
    // GERENTE belongs to company 2: with company 1 chosen, his code finds no row.
    combo("cbusuario")->addItem(QStringLiteral("GERENTE"), 7);
    escolhe_usuario(QStringLiteral("GERENTE"));
    tenta(QStringLiteral("FILIAL7"));
    EXPECT_FALSE(login_efetuado);
    EXPECT_EQ(mostradas(), QStringList{kUsuarioInvalido});
}

TEST_F(LoginTest, TheDefaultUserIsOfferedOnceAndWrittenToTheIni) {
    janela_.reset();
    escreve_ini();  // no Usuario_padrao
    usuario_padrao.clear();
    janela_ = std::make_unique<Tfrmsenha_acesso>(dm->Firebird);
    janela_->show();
    escolhe_usuario(QStringLiteral("CAIXA"));
    test::messages().answers = {true};
    tenta(QStringLiteral("Caixa123"));
    ASSERT_TRUE(login_efetuado);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].kind, QStringLiteral("Confirmação"));
    EXPECT_EQ(ArquivoIni(ini_).le(QStringLiteral("Zentorix"), QStringLiteral("Usuario_padrao")),
              QStringLiteral("2"));
    // The next login proposes that user, with the focus on the password.
    janela_ = std::make_unique<Tfrmsenha_acesso>(dm->Firebird);
    janela_->show();
    EXPECT_EQ(combo("cbusuario")->currentText(), QStringLiteral("CAIXA"));
}

// F10 asks for the technical-intervention password; while that window is not part of the
// program, the key says so instead of doing nothing.
TEST_F(LoginTest, F10WithoutTheTechnicalPasswordWindowSaysItIsUnavailable) {
    mostra_senha_intervencao_tecnica = nullptr;
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(janela_.get(), &f10);
    ASSERT_EQ(mostradas().size(), 1);
    EXPECT_TRUE(mostradas()[0].contains(QStringLiteral("Senha de Intervenção Técnica ainda não")));
    EXPECT_TRUE(janela_->isVisible());
    int pedidas = 0;
    mostra_senha_intervencao_tecnica = [&] { ++pedidas; };
    QApplication::sendEvent(janela_.get(), &f10);
    mostra_senha_intervencao_tecnica = nullptr;
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(mostradas().size(), 1);
}

}  // namespace
}  // namespace zx
