// A customer's first, largest and last purchase when an invoice and a coupon tie, and the
// invoices' product total when one of its sums is negative.

#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Adds to the shared server-logic fixture a way to run a list of statements, so a case can set out
// its rows in one place before it queries the procedures.
class HistoricoVendasEmpateTest : public test::LogicaServidorTest {
protected:
    // Each entry goes to sql() as one statement, in list order, so rows that others refer to must
    // come first.
    void executa(std::initializer_list<const char*> comandos) {
        for (const char* c : comandos) {
            sql(QString::fromUtf8(c));
        }
    }
};

// The amounts cross over so that a tie cannot be won by accident. On 01/02 the coupon is the
// smaller document (80 against 300), so only a preference for coupons gives 80; on 05/03 the two
// totals of 300 tie for the largest, and the answer carries the coupon's later date.
TEST_F(HistoricoVendasEmpateTest, TheCouponWinsEveryTieAndANegativeSumIsLeftOut) {
    executa({
        // Invoices: 01/02 for 300 and 05/03 for 50; coupons: 01/02 for 80 and 05/03 for 300.
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
        "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, TOTAL_NOTA) "
        "VALUES (1, '1', 11, 'NFE Autorizada', '2024-02-01', 200, '1', '1', '5102', 300)",
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
        "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, TOTAL_NOTA) "
        "VALUES (1, '1', 12, 'NFE Autorizada', '2024-03-05', 200, '1', '1', '5102', 50)",
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, EMISSAO, "
        "CLIENTE, TOTAL_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO) "
        "VALUES (1, '001', 2024, '1', 601, '2024-02-01', 200, 80, 'Faturado', 'RV')",
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, EMISSAO, "
        "CLIENTE, TOTAL_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO) "
        "VALUES (1, '001', 2024, '2', 602, '2024-03-05', 200, 300, 'Faturado', 'RV')",
        // Product 10 sold back at a negative line; service 10 on a revenue invoice.
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
        "TOTAL) VALUES (1, '1', 11, 1, 10, 1, -40)",
        "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, QUANTIDADE, "
        "TOTAL) VALUES (1, '1', 12, 1, 10, 1, 15)",
    });
    // The two item rows share code 10, one as product and one as service: -40 and 15 would add up
    // to -25, but the expected 15 shows the negative product sum dropped before the adding.
    const struct {
        const char* nome;
        const char* select;
        std::vector<std::string> linhas;
    } casos[] = {
        {"first: same day, the coupon", "SELECT * FROM PRO_HIST_VENDA_CLIENTE('1º Compra', 1, 200)",
         {"2024-02-01|80"}},
        {"largest: same total, the coupon", "SELECT * FROM PRO_HIST_VENDA_CLIENTE('Maior Compra', 1, 200)",
         {"2024-03-05|300"}},
        {"last: same day, the coupon", "SELECT * FROM PRO_HIST_VENDA_CLIENTE('Ultima Compra', 1, 200)",
         {"2024-03-05|300"}},
        {"negative product sum left out",
         "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Produto', 1, 0, 10)", {"15"}},
        {"no sales at all", "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Produto', 1, 0, 98765)",
         {"0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The whole row list is compared, so an extra row fails as well as a wrong value; linhas()
        // is the fixture's query, c.linhas the expected rows.
        EXPECT_EQ(linhas(QString::fromUtf8(c.select)), c.linhas);
    }
}

}  // namespace
}  // namespace zx
