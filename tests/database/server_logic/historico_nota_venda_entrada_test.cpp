// The sales-invoice history: what an entry invoice's service item, a long contact name and an
// event word in another case give.

#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Checks what PRO_HIST_NOTA_FISCAL_VENDA returns for two authorised invoices of customer 200 that
// differ in NOTA_FISCAL_ENTRADA, each with one row of service 10. The rows are inserted once, then
// a table of queries is run against them and compared as text. The procedure's first argument
// selects the kind of listing or total, and the cases cover exact words, words in another case and
// a null. The fixture adds nothing of its own to the base and only gives the suite its name.
class HistoricoNotaVendaEntradaTest : public test::LogicaServidorTest {};

TEST_F(HistoricoNotaVendaEntradaTest,
       AnEntryInvoicesServiceIsListedButNotTotalledAndWordsMatchExactly) {
    // The amounts are chosen so that a wrongly included entry invoice shows: the service total
    // would be 20 + 30 = 50 instead of 20, and the customer total 120 + 30 = 150 instead of 120.
    for (const char* c : {
             // A revenue invoice with a contact name wider than 25 characters, and an entry
             // invoice of the same nature; both authorised, service 10 on each.
             "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
             "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, TOTAL_NOTA, "
             "NOME_CONTATO) VALUES (1, '1', 21, 'NFE Autorizada', '2024-04-01', 200, '1', '1', "
             "'5102', 120, 'MARIA APARECIDA DOS SANTOS OLIVEIRA')",
             "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
             "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, TOTAL_NOTA) "
             "VALUES (1, '1', 22, 'NFE Autorizada', '2024-04-02', 200, '2', '1', '5102', 30)",
             "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, "
             "QUANTIDADE, VALOR, TOTAL) VALUES (1, '1', 21, 1, 10, 2, 10, 20)",
             "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, "
             "QUANTIDADE, VALOR, TOTAL) VALUES (1, '1', 22, 1, 10, 1, 30, 30)",
         }) {
        sql(QString::fromUtf8(c));
    }
    // An empty list and {"null"} are different results. The empty list means that no row came
    // back, as for an unmatched word, while "null" is one row whose total is null, as for a
    // customer without invoices.
    const struct {
        const char* nome;
        const char* select;
        std::vector<std::string> linhas;
    } casos[] = {
        {"both services listed, the entry invoice's too",
         "SELECT NUMERO, QUANTIDADE, VALOR, TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Produto', 1, "
         "NULL, 10) ORDER BY NUMERO",
         {"21|2|10|20", "22|1|30|30"}},
        {"only the revenue invoice's service totalled",
         "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Produto', 1, NULL, 10)",
         {"20"}},
        {"the customer's invoices carry the whole contact name",
         "SELECT NUMERO, NOME_CONTATO FROM PRO_HIST_NOTA_FISCAL_VENDA('Cliente', 1, 200, NULL) "
         "WHERE NUMERO = 21",
         {"21|MARIA APARECIDA DOS SANTOS OLIVEIRA"}},
        {"the entry invoice is no revenue",
         "SELECT TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Cliente', 1, 200, NULL)",
         {"120"}},
        {"a customer without invoices still gets one row",
         "SELECT TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Cliente', 1, 98765, NULL)",
         {"null"}},
        {"lower-case customer word",
         "SELECT * FROM PRO_HIST_NOTA_FISCAL_VENDA('cliente', 1, 200, NULL)",
         {}},
        {"other-case product total",
         "SELECT * FROM PRO_HIST_NOTA_FISCAL_VENDA('Total produto', 1, NULL, 10)",
         {}},
        {"no word", "SELECT * FROM PRO_HIST_NOTA_FISCAL_VENDA(NULL, 1, 200, 10)", {}},
    };
    for (const auto& c : casos) {
        // Names the running case in a failure message; since the check is not fatal, the remaining
        // cases still run.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhas(QString::fromUtf8(c.select)), c.linhas);
    }
}

}  // namespace
}  // namespace zx
