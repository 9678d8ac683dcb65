// The logged user's own settings window: the first-access mark, the password kept or
// replaced by a salted hash the login accepts, and the skin applied at once.

#include "admin/admin_teste.h"
#include "app/usenha_prevencao.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

// Opens the settings window for user 1 of company 1, works its controls through a Driver, and
// reads the user's row back to see what was stored. Each test starts with the first-access mark at
// '2' and with the stored password kept aside, so that a save shows as a mark of '1' and a refusal
// as both left unchanged. The skin test also changes the application's style sheet and the program
// folder, which are global to the process and are put back after every test.
class ConfiguracaoUsuarioTest : public test::AdminTest {
protected:
    // The mark is forced to '2' because a save sets it to '1'; starting from '1', the tests could
    // not tell a save from a refusal.
    void SetUp() override {
        test::AdminTest::SetUp();
        executa(
            "UPDATE CAD_USUARIO_SISTEMA SET CONFIGURAR_PRIMEIRO_ACESSO = '2' WHERE EMPRESA = 1 AND "
            "CADASTRO = 1");
        senhaAntes_ = senhaGravada();
    }
    // The style sheet and diretorio_programa outlive the window, so a skin or temporary folder
    // left here would reach the next test. They are restored whether or not the test changed them.
    void TearDown() override {
        qApp->setStyleSheet(QString());
        diretorio_programa = QCoreApplication::applicationDirPath();
        test::AdminTest::TearDown();
    }
    // Reads the column afresh on each call. If the row is missing, value(0) gives an empty string
    // instead of failing.
    QString senhaGravada() {
        return linhas(
                   QStringLiteral(
                       "SELECT SENHA FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = 1 AND CADASTRO = 1"))
            .value(0);
    }
    QString primeiroAcesso() {
        return linhas(QStringLiteral("SELECT CONFIGURAR_PRIMEIRO_ACESSO FROM CAD_USUARIO_SISTEMA "
                                     "WHERE EMPRESA = 1 AND CADASTRO = 1"))
            .value(0);
    }
    QString senhaAntes_;
};

TEST_F(ConfiguracaoUsuarioTest, SavingUnchangedClearsTheFirstAccessMarkAndKeepsTheStoredHash) {
    auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema_configuracao"));
    Driver d(j.get());
    // Both password boxes open empty although a password is stored. Left that way they mean "keep
    // it", and a save must not store the hash of an empty text.
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtconfirma_senha")), QString());
    EXPECT_FALSE(d.texto(QStringLiteral("edtlogin")).isEmpty());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(primeiroAcesso(), QStringLiteral("1"));
    EXPECT_EQ(senhaGravada(), senhaAntes_);
    // The same text in the column is not the whole point: the login's own check must still accept
    // the old password.
    EXPECT_TRUE(confere_senha_usuario(QStringLiteral("Modelo-de-Teste-1"), senhaGravada()));
}

TEST_F(ConfiguracaoUsuarioTest, ANewPasswordTypedInLowerCaseIsStoredHashedAndThenLogsIn) {
    auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema_configuracao"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtsenha"), QStringLiteral("segredo9"));
    d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("segredo9"));
    // The box turns letters into capitals as they are typed, so what gets hashed is SEGREDO9.
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha")), QStringLiteral("SEGREDO9"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    const QString gravada = senhaGravada();
    EXPECT_FALSE(gravada.contains(QStringLiteral("SEGREDO9")));
    EXPECT_TRUE(gravada.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The check accepts either case, which lets a user who types segredo9 at the login get in with
    // the capitals that were stored.
    EXPECT_TRUE(confere_senha_usuario(QStringLiteral("segredo9"), gravada));
    EXPECT_TRUE(confere_senha_usuario(QStringLiteral("SEGREDO9"), gravada));
    EXPECT_FALSE(confere_senha_usuario(QStringLiteral("Modelo-de-Teste-1"), gravada));
    EXPECT_EQ(primeiroAcesso(), QStringLiteral("1"));
}

TEST_F(ConfiguracaoUsuarioTest, ARefusedSaveWritesNothing) {
    struct Caso {
        QString campo, valor, mensagem;
    };
    const Caso casos[] = {
        {"edtconfirma_senha", "outra",
         "Atenção: A Senha de Confirmação não é a mesma informada na Senha de Acesso. "
         "Verifique..."},
        {"edtlogin", "   ",
         "Atenção Exclusão: Login do Usuário não informado. Preencha o campo para poder salvar o "
         "registro..."},
        {"edtnome", "   ",
         "Atenção Exclusão: Nome do Usuário não informado. Preencha o campo para poder salvar o "
         "registro..."},
    };
    // Every case opens a new window and types a matching pair of passwords, so the one field
    // changed afterwards is the sole reason for the refusal.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema_configuracao"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtsenha"), QStringLiteral("nova"));
        d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("nova"));
        // Typed last so that it replaces the confirmation in the first case. Three spaces in the
        // login or name count as empty.
        d.digita(c.campo, c.valor);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList{c.mensagem});
        EXPECT_TRUE(j->isVisible());
        // The focus goes to the field at fault, and the window stays open for it to be corrected.
        EXPECT_EQ(d.focado(), c.campo);
        EXPECT_EQ(senhaGravada(), senhaAntes_);
        EXPECT_EQ(primeiroAcesso(), QStringLiteral("2"));
    }
}

// The keys, pressed on the window's controls: F2, Enter as Tab, F10 saving the field being
// typed, Esc leaving without saving.
TEST_F(ConfiguracaoUsuarioTest, TheKeysWorkOnTheControlsTheyBelongTo) {
    {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema_configuracao"));
        Driver d(j.get());
        test::confereTeclasAbremTelas(d, {{"edtnome", Qt::Key_F2, "frmcons_produto_individual"}});
        d.foca(QStringLiteral("edtsenha"));
        d.tecla(Qt::Key_Tab);
        // The control after the password is found by pressing Tab, not named, so Enter is compared
        // with the real tab order and the test survives a change in it.
        const QString seguinte = d.focado();
        d.foca(QStringLiteral("edtsenha"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), seguinte);
        d.digita(QStringLiteral("edtsenha"), QStringLiteral("teclas7"));
        // A password has been typed but not confirmed, and Esc must close the window without
        // storing it.
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(j->isVisible());
    }
    EXPECT_EQ(senhaGravada(), senhaAntes_);
    auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema_configuracao"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtsenha"), QStringLiteral("teclas7"));
    d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("teclas7"));
    // F10 is pressed while the confirmation box still has the focus, so the save must take the
    // text of a field that has not been left.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_TRUE(confere_senha_usuario(QStringLiteral("teclas7"), senhaGravada()));
}

TEST_F(ConfiguracaoUsuarioTest, ASkinAppliesAtOnceAndNenhumSwitchesItOff) {
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir(QStringLiteral("Skins"));
    QFile f(pasta.path() + QStringLiteral("/Skins/azul.skn"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("QWidget { color: blue; }");
    f.close();
    // Must be set before the window opens, since its list of skins is filled from the Skins folder
    // under this path.
    diretorio_programa = pasta.path();
    auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema_configuracao"));
    Driver d(j.get());
    auto* lista = d.controle<QComboBox>(QStringLiteral("cbaparencia_visual_sistema"));
    // One skin file plus "Nenhum", which comes after it: index 0 is azul and index 1 turns skins
    // off.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Nenhum"));
    test::escolheItem(d, QStringLiteral("cbaparencia_visual_sistema"), 0);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("blue")));
    test::escolheItem(d, QStringLiteral("cbaparencia_visual_sistema"), 1);
    EXPECT_EQ(qApp->styleSheet(), QString());
    d.clica(QStringLiteral("btngravar"));
    // The choice is stored as the word itself, not as an empty value.
    EXPECT_EQ(linhas(QStringLiteral("SELECT APARENCIA_VISUAL_SISTEMA FROM CAD_USUARIO_SISTEMA "
                                    "WHERE EMPRESA = 1 AND CADASTRO = 1")),
              QStringList{QStringLiteral("Nenhum")});
}

}  // namespace
}  // namespace zx
