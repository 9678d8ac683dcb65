// Large settlements reach the statement with their cents: an amount held in single precision on
// its way would land as 123456.78125 and leave every later balance a fraction off.

#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using CentavosExtratoTest = test::FinanceiroTest;

TEST_F(CentavosExtratoTest, LargeSettlementsPostTheirExactCents) {
    sql(QStringLiteral(
        "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', "
        "UTILIZA_FINANCEIRO_CONTABIL = '1', LANCAMENTO_RETROATIVO_IT_CONTA = '2'"));
    sql(QStringLiteral("DELETE FROM CAD_IT_CONTA"));
    sql(QStringLiteral(
        "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
        "SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
        "CHEQUE_EMITIDO, CHEQUE_RECEBIDO) VALUES "
        "(1, 'NF', 100, 1, '1', 1, 1, 1, 1, '2024-03-10', 123456.78, 0, 0, NULL, NULL)"));
    sql(QStringLiteral(
        "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
        "DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO, TARIFA_RECEBER) VALUES "
        "(1, '001', 'DP', 200, 1, '1', 1, 1, 1, 1, '2024-03-11', 98765.43, 0, 0, 0, 1234.57)"));
    // Changed and then removed: the reversals carry the same cents back.
    sql(QStringLiteral("UPDATE MOV_IT_CONTAS_PAGAR SET VALOR_PAGO = 234567.89"));
    sql(QStringLiteral("DELETE FROM MOV_IT_CONTAS_RECEBER"));

    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA, LEFT(HISTORICO, 7), DEBITO, CREDITO FROM CAD_IT_CONTA "
                                    "WHERE EMPRESA = 1 AND CONTA = 1 ORDER BY DATA, SEQ")),
              (std::vector<std::string>{
                  "2024-03-10|Pagto N|123456.78|0", "2024-03-10|Estorno|0|123456.78",
                  "2024-03-10|Pagto N|234567.89|0", "2024-03-11|Recto V|0|98765.43",
                  "2024-03-11|Tarifa |1234.57|0", "2024-03-11|Estorno|98765.43|0",
                  "2024-03-11|Tarifa |0|1234.57"}));
    EXPECT_EQ(saldos_inconsistentes(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zx
