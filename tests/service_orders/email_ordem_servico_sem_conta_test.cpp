// A workshop order whose mail could not be queued is not reported as sent.

#include "service_orders/email_ordem_servico.h"

#include "app/sessao.h"
#include "common/uglobal.h"
#include "service_orders/biblioteca_ordem_servico_teste.h"
#include "support/scripted_messages.h"

#include <chrono>

namespace zx::test {
namespace {

using ordem_servico::ResultadoEmailOrdemServico;

class EmailOrdemServicoSemContaTest : public BibliotecaOrdemServicoTest {};

TEST_F(EmailOrdemServicoSemContaTest, WithoutAMailAccountNothingIsQueuedNorReportedSent) {
    const int numero = ordemCompleta();
    // The UPDATE has no WHERE, so it reaches the user of the session whatever its code is.
    executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = NULL, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
            "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    // Loaded again after the UPDATE, so that the session takes in the user as just changed.
    carrega_dados_sessao();
    // One answer is enough: the question is the one message that waits for a choice, and the
    // second is a notice.
    messages().answers = {true};
    ResultadoEmailOrdemServico r{};
    const QStringList abertas = comJanelas(
        [&] { r = ordem_servico::envia_email_ordem_servico(nullptr, numero, std::chrono::milliseconds(0)); });
    EXPECT_EQ(abertas, QStringList());
    EXPECT_EQ(r, ResultadoEmailOrdemServico::Recusado);
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas Enviar a Ordem de Serviço por Email ?"),
                           QStringLiteral("Atenção: Nenhuma conta de email foi configurada para este usuário. "
                                          "Verifique...")}));
    // Counts the whole table, not the rows of this order, so a message queued under any key would
    // fail the test.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx::test
