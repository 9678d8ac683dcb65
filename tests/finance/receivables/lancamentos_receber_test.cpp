// What every receivables window relies on: the database posts payments to the statements, one
// line after another, and takes them back.

#include "finance/receivables/fixture_receber.h"

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class LancamentosReceberTest : public ContasReceberTest {};

TEST_F(LancamentosReceberTest, PaymentsPostLineAfterLineAndDeletionsTakeThemBack) {
    TituloTeste a;
    TituloTeste b;
    b.numero = 2;
    titulo(a);
    titulo(b);
    pagamento(a, 1, kHoje, 30);
    pagamento(a, 2, kHoje, 20);
    pagamento(b, 1, kHoje.addDays(-1), 45.5);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1")).value(0),
              QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 95.5);
    confereContas();
    executa("DELETE FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 AND NUMERO = 1 AND SEQ = 2");
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 75.5);
    confereContas();
}

}  // namespace
}  // namespace zx::test
