// System users: the password kept only as a salted hash the login accepts, never shown back,
// never in the audit text; a change without a new password keeps the stored one.

#include "app/usenha_prevencao.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

class UsuarioSistemaTest : public test::CadastroTest {
protected:
    void preenche(Driver& d, const QString& senha, const QString& confirmacao) {
        d.digita(QStringLiteral("edtnome"), QStringLiteral("MARIA DA SILVA"));
        d.digita(QStringLiteral("edtlogin"), QStringLiteral("MARIA"));
        d.digita(QStringLiteral("edtdepartamento_empresa"), QStringLiteral("1"));
        auto* aparencia = d.controle<QComboBox>(QStringLiteral("cbaparencia_visual_sistema"));
        aparencia->setCurrentIndex(aparencia->findText(QStringLiteral("Nenhum")));
        emit aparencia->activated(aparencia->currentIndex());
        d.digita(QStringLiteral("edtsenha"), senha);
        d.digita(QStringLiteral("edtconfirma_senha"), confirmacao);
    }
    QString senhaDe(const QString& login) {
        return linhas(QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA WHERE LOGIN = '%1'").arg(login)).value(0);
    }
};

TEST_F(UsuarioSistemaTest, ANewUsersPasswordIsStoredAsAHashTheLoginAccepts) {
    auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
    Driver d(j.get());
    // The confirmation must match (both are upper case, so case does not count).
    preenche(d, QStringLiteral("segredo1"), QStringLiteral("SEGREDO2"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Senha de Confirmação não é a mesma informada na Senha de Acesso. "
                                     "Verifique...")});
    EXPECT_EQ(senhaDe(QStringLiteral("MARIA")), QString());
    // A new user without a password is refused.
    d.controle<QLineEdit>(QStringLiteral("edtsenha"))->clear();
    d.controle<QLineEdit>(QStringLiteral("edtconfirma_senha"))->clear();
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Senha de Acesso do Usuário"))) << m[0].toStdString();
    EXPECT_EQ(senhaDe(QStringLiteral("MARIA")), QString());

    d.digita(QStringLiteral("edtsenha"), QStringLiteral("segredo1"));
    d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("SEGREDO1"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    const QString hash = senhaDe(QStringLiteral("MARIA"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$"))) << hash.toStdString();
    EXPECT_TRUE(confere_senha_usuario(QStringLiteral("SEGREDO1"), hash));
    EXPECT_FALSE(confere_senha_usuario(QStringLiteral("SEGREDO2"), hash));
    // Neither the password nor its stored form reaches the audit text.
    const QStringList textos = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA"));
    ASSERT_FALSE(textos.isEmpty());
    for (const QString& t : textos) {
        EXPECT_FALSE(t.contains(QStringLiteral("SENHA")) || t.contains(QStringLiteral("SEGREDO")) ||
                     t.contains(QStringLiteral("pbkdf2")))
            << t.toStdString();
    }
    EXPECT_TRUE(textos.join(QString()).contains(QStringLiteral("[LOGIN] = [MARIA]")));

    // Loaded again: the edits stay empty; a change that leaves them so keeps the hash.
    const QString codigo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_USUARIO_SISTEMA WHERE LOGIN = 'MARIA'"))[0];
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha")), QString());
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("MARIA SOUZA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE LOGIN = 'MARIA'")),
              QStringList{QStringLiteral("MARIA SOUZA")});
    EXPECT_EQ(senhaDe(QStringLiteral("MARIA")), hash);
}

TEST_F(UsuarioSistemaTest, TheWaysOfSendingEmailExcludeEachOther) {
    auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbutiliza_zentorix_envio_email"));
    d.clica(QStringLiteral("cbutiliza_outlook_envio_email"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_outlook_envio_email"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_zentorix_envio_email"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_wlm_envio_email"))->isChecked());
}

}  // namespace
}  // namespace zx
