// Customers' cheques worked from three workstations at once: each takes cheques for the shared
// customer's receivables and deposits the first ones in hand, the same ones the others see, while
// the payables desks pass the safe's cheques on to the supplier. Each cheque goes one way once:
// deposited once, or passed on, never both; its receivable settled once; every account's balance
// the sum of its lines.
#include "cenario/cenario.h"
#include "cenario/verificacoes.h"

#include <gtest/gtest.h>

namespace zx::test::cenario {
namespace {

TEST(CenarioServidor, CustomersChequesDepositedAndPassedOnFromSeveralWorkstationsGoOneWayEach) {
    Configuracao base;
    base.estacoes = {QStringLiteral("cheques,pagar,cheques"), QStringLiteral("pagar,cheques,cheques"),
                     QStringLiteral("cheques,cheques,pagar")};
    base.documentos = 24;
    Cenario c(Configuracao::doAmbiente(base));
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    const std::vector<Estacao> estacoes = c.roda();
    for (const Estacao& e : estacoes) {
        SCOPED_TRACE(e.papeis.toStdString());
        EXPECT_TRUE(e.ok()) << "code " << e.codigo << "\n" << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_EQ(static_cast<int>(e.salvos.size()), c.configuracao().documentos) << e.erros.toStdString();
    }
    for (const char* tipo : {"chequerecebido", "deposito", "repasse"}) {
        EXPECT_FALSE(documentos(estacoes, QString::fromLatin1(tipo)).isEmpty()) << "no " << tipo;
    }
    confereTudo(c, estacoes);
}

}  // namespace
}  // namespace zx::test::cenario
