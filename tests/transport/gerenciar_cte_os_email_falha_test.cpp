// The CT-e OS management window's batch mail when the mail itself cannot go out: the run
// ends at the first refusal and never closes on "E-mails enviados com sucesso!".

#include "app/udm.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gerenciar_cte_os.h"

#include <QRadioButton>

namespace zx::test {
namespace email_cte_os_falha {
namespace {

using namespace gerenciar_cte_os;

class EmailCteOsFalhaTest : public GerenciarCTeOsBase {};

// The user mails through the program but has no account: each mail is refused with its own
// message. The batch ends at the first refusal, the list goes back to the authorised filter,
// and no closing message says the mails went out.
TEST_F(EmailCteOsFalhaTest, ARefusedMailEndsTheBatchWithoutTellingSuccess) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = NULL, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
        "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    executa("UPDATE CAD_EMPRESA SET CONTA_EMAIL_PADRAO_ENVIO_NFE = NULL WHERE CADASTRO = 1");
    carrega_dados_sessao();
    conhecimentoOs(8, QStringLiteral("CTE Gerada"), 4);
    conhecimentoOs(5, QStringLiteral("CTE Gerada"), 4);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar"));
    d.tecla(Qt::Key_F10);
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("8"), QStringLiteral("5")}))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    mensagens();

    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar_email"));
    const QStringList m = mensagens();
    const QString semConta =
        QStringLiteral("Atenção: Nenhuma conta de email foi configurada para este usuário. Verifique...");
    EXPECT_EQ(m.filter(semConta).size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.filter(QStringLiteral("E-mails enviados com sucesso!")).isEmpty())
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.last(), semConta);
    EXPECT_EQ(envio_email_lote, false);
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_EQ(listados(d).size(), 2);
}

}  // namespace
}  // namespace email_cte_os_falha
}  // namespace zx::test
