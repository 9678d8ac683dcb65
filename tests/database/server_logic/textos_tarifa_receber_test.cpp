// A receipt whose bank fee changes while its account, amount and kind stay (another payment
// form with another fee, chosen on a stored row): the statement must follow the new fee.

#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using TarifaReceberTest = test::FinanceiroTest;

TEST_F(TarifaReceberTest, AChangedFeeIsReversedAndPostedAgain) {
    struct Caso {
        const char* nome;
        const char* tarifa;  // the fee the receipt is stored with
        const char* nova;    // the fee it is changed to
        std::vector<std::string> extrato;
    } const casos[] = {
        {"a fee given to a receipt without one", "0", "2.5",
         {"2024-03-10|Recto VENDA 1|0|100|100", "2024-03-10|Estorno VENDA 1|100|0|0",
          "2024-03-10|Recto VENDA 1|0|100|100",
          "2024-03-10|Tarifa Bancaria Ref. Recto VENDA 1|2.5|0|97.5"}},
        {"a fee taken off", "2.5", "NULL",
         {"2024-03-10|Recto VENDA 1|0|100|100",
          "2024-03-10|Tarifa Bancaria Ref. Recto VENDA 1|2.5|0|97.5",
          "2024-03-10|Estorno VENDA 1|100|0|-2.5",
          "2024-03-10|Tarifa Bancaria Ref. Estorno VENDA 1|0|2.5|0",
          "2024-03-10|Recto VENDA 1|0|100|100"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1'"));
        sql(QStringLiteral("DELETE FROM MOV_IT_CONTAS_RECEBER"));
        sql(QStringLiteral("DELETE FROM CAD_IT_CONTA"));
        sql(QStringLiteral(
            "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', "
            "UTILIZA_FINANCEIRO_CONTABIL = '1', LANCAMENTO_RETROATIVO_IT_CONTA = '2'"));
        sql(QStringLiteral(
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, "
                "JUROS_PAGO, DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO, TARIFA_RECEBER) VALUES "
                "(1, '001', 'DP', 200, 1, '1', 1, 1, 1, 1, '2024-03-10', 100, 0, 0, 0, %1)")
                .arg(QLatin1String(c.tarifa)));
        sql(QStringLiteral("UPDATE MOV_IT_CONTAS_RECEBER SET TARIFA_RECEBER = %1")
                .arg(QLatin1String(c.nova)));
        EXPECT_EQ(extrato(1), c.extrato);
        EXPECT_EQ(saldos_inconsistentes(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace zx
