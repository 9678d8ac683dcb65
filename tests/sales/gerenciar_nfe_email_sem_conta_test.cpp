// The management window's issue notices when the mail cannot go.

#include "gerenciar_nfe_teste.h"

#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <string>
#include <vector>

namespace zx::test {
namespace {

class EmailSemContaNFeTest : public GerenciarNFeTest {};

// The user mails through the program's queue but has no account: the notice is not queued, so
// the row is not marked "E-mail Enviado" and the user reads why.
TEST_F(EmailSemContaNFeTest, ANoticeThatWasNotQueuedLeavesTheRowUnmarked) {
    executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = NULL, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
            "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    sonda_conexao_internet = [] { return true; };
    struct Caso {
        const char* modelo;
        const char* status;
        int numero;
    };
    const std::vector<Caso> casos = {{"NFe", "NFE Autorizada", 70}, {"NFSe", "NFSE Autorizada", 80}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        nota(c.numero, QString::fromLatin1(c.status));
        executa("UPDATE MOV_NOTA_FISCAL_VENDA SET COMUNICADO_ENVIO_NFE_POR_EMAIL = '1' WHERE NUMERO = " +
                std::to_string(c.numero));
        pedeEmail(QString::fromLatin1(c.modelo));
        const QStringList vistas = mensagens();
        EXPECT_TRUE(vistas.contains(
            QStringLiteral("Atenção: Nenhuma conta de email foi configurada para este usuário. Verifique...")))
            << vistas.join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(COMUNICADO_ENVIO_NFE_POR_EMAIL, '') FROM MOV_NOTA_FISCAL_VENDA "
                                        "WHERE NUMERO = ") +
                         QString::number(c.numero)),
                  QStringList{QStringLiteral("1")});
    }
    // With an account the same press queues the notice and marks the row.
    contaEmailSemServidor();
    pedeEmail(QStringLiteral("NFe"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COMUNICADO_ENVIO_NFE_POR_EMAIL FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 70")),
              QStringList{QStringLiteral("2")});
}

}  // namespace
}  // namespace zx::test
