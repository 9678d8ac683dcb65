// The system parameters window: a missing row made with the default folder, the FTP password
// kept in its stored form (an old Base64 value still read), and values refused, never cut.

#include "common/envio_email.h"
#include "common/metadados_banco.h"
#include "registrations/cadastro_teste.h"
#include "registrations/sistema/parametro_sistema.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

class ParametroTest : public test::CadastroTest {
protected:
    // One text per row, the columns joined by a bar in the order of the SELECT, so after a split
    // index 3 is the password and index 4 the folder. COALESCE turns a NULL into an empty part.
    QStringList ftp() {
        return linhas(QStringLiteral("SELECT CADASTRO, COALESCE(ENDERECO_FTP, ''), COALESCE(USUARIO_FTP, ''), "
                                     "COALESCE(SENHA_FTP, ''), DIRETORIO_FTP FROM PARAMETRO_SISTEMA ORDER BY CADASTRO"));
    }
};

TEST_F(ParametroTest, AMissingRowIsMadeWithTheDefaultFolderAndThePasswordIsNeverStoredInClear) {
    // Row 1 is there after the set-up, as the other test updates it, so it has to be deleted to
    // bring the window to the case of a missing row.
    executa("DELETE FROM PARAMETRO_SISTEMA");
    auto j = abre(QStringLiteral("frmparametro_sistema"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtdiretorio_ftp")), QString::fromLatin1(sistema::kDiretorioFtpPadrao));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdiretorio_ftp"));
    d.digita(QStringLiteral("edtendereco_ftp"), QStringLiteral("ftp.exemplo.com.br"));
    d.digita(QStringLiteral("edtusuario_ftp"), QStringLiteral("suporte"));
    d.digita(QStringLiteral("edtsenha_ftp"), QStringLiteral("Abc-123456789012345"));  // 19: too long
    d.clica(QStringLiteral("btngravar"));
    // Reading the messages also empties them: the refusal is taken here, so the list can be
    // expected empty after the good save.
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Senha do FTP muito longo"))) << vistas[0].toStdString();
    EXPECT_EQ(d.focado(), QStringLiteral("edtsenha_ftp"));
    // A refused save writes nothing, and the row proposed at opening lives only in the window
    // until it is saved, so the table is still empty.
    EXPECT_EQ(ftp(), QStringList());
    d.digita(QStringLiteral("edtsenha_ftp"), QStringLiteral("Abc-12345678901234"));  // 18 fit
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const QStringList l = ftp();
    ASSERT_EQ(l.size(), 1);
    const QStringList c = l[0].split(QLatin1Char('|'));
    EXPECT_EQ(c[0], QStringLiteral("1"));
    EXPECT_EQ(c[1], QStringLiteral("ftp.exemplo.com.br"));
    EXPECT_EQ(c[2], QStringLiteral("c3Vwb3J0ZQ=="));  // Base64 of the user
    EXPECT_FALSE(c[3].contains(QStringLiteral("Abc-123")));
    // Base64 is only an encoding, so hiding the clear text is not enough: the password must not be
    // stored the way the user name is.
    EXPECT_NE(c[3], QString::fromLatin1(QByteArray("Abc-12345678901234").toBase64()));
    EXPECT_TRUE(sistema::senha_selada(c[3])) << c[3].toStdString();
    // This is the longest password the window takes, so its sealed form is the one to measure
    // against the column width read from the database.
    EXPECT_LE(c[3].size(), obtem_tamanho_campo(banco(), QStringLiteral("SENHA_FTP"), QStringLiteral("PARAMETRO_SISTEMA")));
    EXPECT_EQ(sistema::le_senha_ftp(c[3]), QStringLiteral("Abc-12345678901234"));
    EXPECT_EQ(c[4], QString::fromLatin1(sistema::kDiretorioFtpPadrao));
    // Saving the parameters leaves no row in the audit table.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("0")});

    // Opened again, the edits show the values in clear.
    auto k = abre(QStringLiteral("frmparametro_sistema"));
    Driver dk(k.get());
    EXPECT_EQ(dk.texto(QStringLiteral("edtusuario_ftp")), QStringLiteral("suporte"));
    EXPECT_EQ(dk.texto(QStringLiteral("edtsenha_ftp")), QStringLiteral("Abc-12345678901234"));
}

TEST_F(ParametroTest, AnOldBase64PasswordStillReadsAndABlankFolderStopsTheSave) {
    executa("UPDATE PARAMETRO_SISTEMA SET SENHA_FTP = 'dmVsaGE=', USUARIO_FTP = 'dXN1YXJpbw==', "
            "DIRETORIO_FTP = '/pasta/' WHERE CADASTRO = 1");
    auto j = abre(QStringLiteral("frmparametro_sistema"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha_ftp")), QStringLiteral("velha"));
    EXPECT_EQ(d.texto(QStringLiteral("edtusuario_ftp")), QStringLiteral("usuario"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdiretorio_ftp")), QStringLiteral("/pasta/"));
    d.foca(QStringLiteral("edtdiretorio_ftp"));
    // With the old folder selected, the typed blank takes its place. A lone space counts as no
    // folder, so the save is refused.
    d.controle<QLineEdit>(QStringLiteral("edtdiretorio_ftp"))->selectAll();
    d.digita(QStringLiteral("edtdiretorio_ftp"), QStringLiteral(" "));
    d.clica(QStringLiteral("btngravar"));
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Diretório do FTP não informado"))) << vistas[0].toStdString();
    // The refused save leaves the row as it was: the old password is not converted by merely being
    // opened and read.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SENHA_FTP, DIRETORIO_FTP FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("dmVsaGE=|/pasta/")});
    // Saved again, the old value turns into the stored form.
    d.digita(QStringLiteral("edtdiretorio_ftp"), QStringLiteral("/nova/"));
    d.clica(QStringLiteral("btngravar"));
    const QString guardada = linhas(QStringLiteral("SELECT SENHA_FTP FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1")).value(0);
    EXPECT_TRUE(sistema::senha_selada(guardada)) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("dmVsaGE="))) << guardada.toStdString();
    // The password was never typed again, so the save must have read the old form and sealed the
    // same text.
    EXPECT_EQ(sistema::le_senha_ftp(guardada), QStringLiteral("velha"));
}

}  // namespace
}  // namespace zx
