// An FTP password this workstation cannot open (sealed under another installation's key) is
// told, and kept as stored when the window is saved without a new one typed.

#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"
#include "registrations/cadastro_teste.h"
#include "registrations/sistema/parametro_sistema.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

class ParametroChaveTest : public test::CadastroTest {
protected:
    QString coluna(const char* nome) {
        return linhas(QStringLiteral("SELECT COALESCE(%1, '') FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1")
                          .arg(QLatin1String(nome)))
            .value(0);
    }
};

TEST_F(ParametroChaveTest, APasswordSealedUnderAnotherKeyIsKeptUntilANewOneIsTyped) {
    const QString alheia =
        QString::fromStdString(crypto::sealText(crypto::randomBytes(32), "segredo"));
    ASSERT_TRUE(sistema::senha_selada(alheia));
    executa(("UPDATE PARAMETRO_SISTEMA SET SENHA_FTP = '" + alheia.toStdString() +
             "', DIRETORIO_FTP = '/pasta/' WHERE CADASTRO = 1"));
    ASSERT_EQ(coluna("SENHA_FTP"), alheia);
    {
        auto j = abre(QStringLiteral("frmparametro_sistema"));
        Driver d(j.get());
        const QStringList vistas = test::mensagens();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas[0].contains(QStringLiteral("não abre com a chave desta instalação")))
            << vistas[0].toStdString();
        EXPECT_EQ(d.texto(QStringLiteral("edtsenha_ftp")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtdiretorio_ftp")), QStringLiteral("/pasta/"));
        d.digita(QStringLiteral("edtendereco_ftp"), QStringLiteral("ftp.novo.com.br"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(j->result(), QDialog::Accepted);
    }
    EXPECT_EQ(coluna("ENDERECO_FTP"), QStringLiteral("ftp.novo.com.br"));
    EXPECT_EQ(coluna("SENHA_FTP"), alheia);

    // A password typed in its place is stored in the sealed form of this installation.
    auto k = abre(QStringLiteral("frmparametro_sistema"));
    Driver dk(k.get());
    test::mensagens();
    dk.digita(QStringLiteral("edtsenha_ftp"), QStringLiteral("nova"));
    dk.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    const QString guardada = coluna("SENHA_FTP");
    EXPECT_NE(guardada, alheia);
    EXPECT_EQ(sistema::le_senha_ftp(guardada), QStringLiteral("nova"));
}

}  // namespace
}  // namespace zx
