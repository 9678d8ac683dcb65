/*
 * Checks the listings of received cheques, of receivable payments and of agreement closings, which
 * are procedures that choose their query by an event word. SetUp builds one small network of
 * cheques, sales and payments on top of FinanceiroTest, and both tests read it through tables of
 * queries and expected rows. The rows are chosen so that different sort orders and filters give
 * visibly different results. No query sorts, so the order in which a procedure returns its rows is
 * part of what is checked.
 */
#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using Linhas = std::vector<std::string>;

// Holds four customer cheques in different situations and the payments made with them, rebuilt by
// SetUp for each test.
class ListagensChequesTest : public test::FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        // A failure or skip in the inherited SetUp does not stop this method by itself, and the
        // inserts below need the prepared database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The document number runs against the sale number: sale 1 gets 9, sale 2 gets 8 and sale
        // 3 gets 7, so sorting by one or the other shows. Sale n falls due on day n of May.
        // Instalment 2 of sale 1 is inserted after both updates, so it has no agreement or due
        // date and stays out of the closing lists. Cheque 3 names bank 9, for which the listings
        // must still return a row, with a null bank name.
        for (const char* c : {
                 "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO UM')",
                 // Cheques 1 and 2 deposited on account 2, 3 in the vault, 4 passed on.
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, "
                 "VENCIMENTO, VALOR, TITULAR, CONTA, STATUS) VALUES (1, 1, 1, 501, '2024-05-10', "
                 "100, 'ANA', 2, 'Depósito Pendente')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, "
                 "VENCIMENTO, VALOR, TITULAR, CONTA, STATUS) VALUES (1, 2, 1, 502, '2024-05-01', "
                 "50, 'ANA', 2, 'Depósito Liberado')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, "
                 "VENCIMENTO, VALOR, TITULAR, CONTA, STATUS) VALUES (1, 3, 9, 503, '2024-04-01', "
                 "70, 'BIA', 3, 'Pendente')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, "
                 "VENCIMENTO, VALOR, TITULAR, CONTA, STATUS) VALUES (1, 4, 1, 504, '2024-06-01', "
                 "60, 'BIA', 3, 'Repassado')",
                 "UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = 10 - NUMERO, CONVENIO = 7, "
                 "VENCIMENTO = '2024-05-0' || NUMERO, EMISSAO = '2024-04-01'",
                 "UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, FECHAMENTO_CONVENIO = 5 "
                 "WHERE NUMERO = 3",
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                 "SERIE, PARCELA, REFERENCIA, SALDO, NUMERO_DOCUMENTO) "
                 "VALUES (1, '001', 'DP', 200, 1, '1', 2, 'VENDA 1', 100, 9)",
             }) {
            sql(QString::fromUtf8(c));
        }
        // Cheque 1 paid parcels 1 and 2 of sale 1 and parcel 1 of sale 2; cheque 3 parcel 1
        // of sale 1; cheque 4 the supplier's title 1.
        struct Pagamento {
            // Cheque 0 stands for a payment without a cheque and is stored as 0 here, not as NULL.
            // The payments with cheque 1 are 30, 40 and 30, which add up to its value of 100.
            int numero, parcela, seq, cheque;
            double valor;
        } const pagamentos[] = {
            {1, 1, 1, 1, 30}, {1, 1, 2, 3, 20}, {1, 2, 1, 1, 40}, {2, 1, 1, 1, 30}, {2, 1, 2, 0, 5},
        };
        for (const auto& p : pagamentos) {
            // The value is the fifth argument but comes before the cheque in the text, because arg
            // fills placeholders by number and not by position.
            sql(QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, "
                               "DATA_PAGAMENTO, VALOR_PAGO, CHEQUE_RECEBIDO) VALUES (1, '001', "
                               "'DP', 200, %1, '1', %2, %3, 1, 2, '2024-04-02', %5, %4)")
                    .arg(p.numero)
                    .arg(p.parcela)
                    .arg(p.seq)
                    .arg(p.cheque)
                    .arg(p.valor));
        }
        // Passing cheque 4 on is recorded as a payment of the supplier's title with that cheque,
        // which is the link that the payables events follow.
        sql(
            QStringLiteral("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, "
                           "NUMERO, SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, "
                           "VALOR_PAGO, CHEQUE_RECEBIDO) VALUES (1, 'NF', 100, 1, '1', 1, 1, 1, 2, "
                           "'2024-04-03', 60, 4)"));
    }
};

// Each procedure is asked with words it knows and with a wrong spelling such as 'deposito' or
// 'SELECT', which must give an empty result.
TEST_F(ListagensChequesTest, ChequeListingsAnswerEachEventWordAndNothingElse) {
    struct Caso {
        const char* consulta;
        // Linked payments are found through the cheques of the title. Instalment 1 of sale 1 was
        // paid with cheques 1 and 3, so every payment of both is listed: cheque 1 on sale 2 and on
        // both instalments of sale 1, then cheque 3. The two equal rows "1|1|1" are those
        // instalments, since the instalment is not selected. The date limit of a closing is
        // inclusive: a limit of 2024-05-01 still finds sale 1. Sale 3, with no balance and closing
        // 5, appears only under 'Titulo Vinculado'.
        Linhas linhas;
    } const casos[] = {
        {"SELECT NUMERO, NOME_BANCO, STATUS, CAIXA FROM PRO_MOV_CHEQUE_RECEBIDO('Depósito', 1, "
         "NULL, 2, 'Depósito Pendente')",
         {"1|BANCO UM|Depósito Pendente|null"}},
        {"SELECT NUMERO, NUMERO_CHEQUE FROM PRO_MOV_CHEQUE_RECEBIDO('Depósito', 1, NULL, 2, "
         "'Pendente')",
         {"2|502", "1|501"}},
        {"SELECT NUMERO FROM PRO_MOV_CHEQUE_RECEBIDO('Depósito', 1, NULL, 3, NULL)", {}},
        {"SELECT CAIXA, NUMERO, SERIE, PARCELA, SEQ, REFERENCIA, VALOR_PAGO, NUMERO_DOCUMENTO, "
         "BANCO FROM PRO_MOV_CHEQUE_RECEBIDO('Contas Receber', 1, 1, NULL, NULL)",
         {"001|1|1|1|1|VENDA 1|30|9|null", "001|1|1|2|1|VENDA 1|40|9|null",
          "001|2|1|1|1|VENDA 2|30|8|null"}},
        {"SELECT DOCUMENTO, FORNECEDOR, NUMERO, SEQ, REFERENCIA, VALOR_PAGO FROM "
         "PRO_MOV_CHEQUE_RECEBIDO('Contas Pagar', 1, 4, NULL, NULL)",
         {"NF|100|1|1|NOTA 1|60"}},
        {"SELECT * FROM PRO_MOV_CHEQUE_RECEBIDO('deposito', 1, 1, 2, NULL)", {}},
        {"SELECT CHEQUE_RECEBIDO, NOME_BANCO, NUMERO_CHEQUE, CAIXA FROM "
         "PRO_SITUACAO_CHEQUE_RECEBIDO('Venda/Receita', 'Cheques Vinculados', 1, '001', 'DP', "
         "200, 1, '1', NULL, NULL)",
         {"3|null|503|null", "1|BANCO UM|501|null"}},
        {"SELECT CHEQUE_RECEBIDO FROM PRO_SITUACAO_CHEQUE_RECEBIDO('Parcela Contas Receber', "
         "'Cheques Vinculados', 1, '001', 'DP', 200, 1, '1', 2, NULL)",
         {"1"}},
        {"SELECT CHEQUE_RECEBIDO, NUMERO, PARCELA, SEQ, VALOR_PAGO, NUMERO_DOCUMENTO FROM "
         "PRO_SITUACAO_CHEQUE_RECEBIDO('Venda/Receita', 'Pagamentos Vinculados', 1, '001', 'DP', "
         "200, 2, '1', NULL, NULL)",
         {"1|2|1|1|30|8", "1|1|1|1|30|9", "1|1|2|1|40|9"}},
        {"SELECT CHEQUE_RECEBIDO, NUMERO, SEQ FROM PRO_SITUACAO_CHEQUE_RECEBIDO('Parcela Contas "
         "Receber', 'Pagamentos Vinculados', 1, '001', 'DP', 200, 1, '1', 1, NULL)",
         {"1|2|1", "1|1|1", "1|1|1", "3|1|2"}},
        {"SELECT CHEQUE_RECEBIDO, STATUS FROM PRO_SITUACAO_CHEQUE_RECEBIDO('Compra/Despesa', "
         "'qualquer', 1, NULL, 'NF', NULL, 1, '1', NULL, 100)",
         {"4|Repassado"}},
        {"SELECT CHEQUE_RECEBIDO FROM PRO_SITUACAO_CHEQUE_RECEBIDO('Parcela Contas Pagar', NULL, "
         "1, NULL, 'NF', NULL, 1, '1', 2, 100)",
         {}},
        {"SELECT * FROM PRO_SITUACAO_CHEQUE_RECEBIDO('Venda/Receita', 'Outro', 1, '001', 'DP', "
         "200, 1, '1', NULL, NULL)",
         {}},
        {"SELECT NUMERO, PARCELA, NOME_CLIENTE, SALDO, NUMERO_DOCUMENTO FROM "
         "PRO_MOV_FECHAMENTO_CONVENIO('Select', 1, 7, '2024-05-03', NULL)",
         {"2|1|CLIENTE UM|100|8", "1|1|CLIENTE UM|100|9"}},
        {"SELECT NUMERO, SALDO, FECHAMENTO_CONVENIO FROM "
         "PRO_MOV_FECHAMENTO_CONVENIO('Titulo Vinculado', 1, NULL, NULL, 5)",
         {"3|0|5"}},
        {"SELECT NUMERO FROM PRO_MOV_FECHAMENTO_CONVENIO('Select', 1, 7, '2024-05-01', NULL)",
         {"1"}},
        {"SELECT * FROM PRO_MOV_FECHAMENTO_CONVENIO('SELECT', 1, 7, '2024-05-03', 5)", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta);
        // Whole lists are compared, so an extra row, a missing row or a different order fails the
        // case.
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.linhas);
    }
}

// Works on the same payments as the test above, but reaches them from the title and also checks
// the user, the fee and the change total.
TEST_F(ListagensChequesTest, ReceivableSettlementListingsAnswerEachEventWordAndNothingElse) {
    sql(
        QStringLiteral("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME) VALUES (1, 3, "
                       "'CAIXA JOAO')"));
    // The filter matches the first payment of both instalments of sale 1. Sequence 2 keeps NULL in
    // these columns and must still be listed, with a null user name.
    sql(
        QStringLiteral("UPDATE MOV_IT_CONTAS_RECEBER SET USUARIO_SISTEMA = 3, TARIFA_RECEBER = 1 "
                       "WHERE NUMERO = 1 AND SEQ = 1"));
    struct Caso {
        const char* consulta;
        // Columns that an event does not fill come back as null, as VALOR_PAGO does for 'Cheque
        // Recebido'. That event also leaves out the second payment of sale 2, whose cheque is 0.
        // 'Troco' adds up the customer's payments of one day: 30 + 20 + 40 + 30 + 5 = 125. On a
        // day without payments it still returns one row, holding null.
        Linhas linhas;
    } const casos[] = {
        {"SELECT SEQ, VALOR_PAGO, LAST_VALOR_PAGO, DESCRICAO_CONTA, DESCRICAO_FORMA_PAGAMENTO, "
         "CHEQUE_RECEBIDO, NOME_USUARIO, TARIFA_RECEBER, BANCO FROM PRO_MOV_IT_CONTAS_RECEBER("
         "'Select', 1, '001', 'DP', 200, 1, 1, 1, NULL)",
         {"1|30|30|CAIXA|COMPENSACAO|1|CAIXA JOAO|1|null",
          "2|20|20|CAIXA|COMPENSACAO|3|null|null|null"}},
        {"SELECT SEQ, CHEQUE_RECEBIDO, NOME_BANCO, NUMERO_CHEQUE, STATUS, VALOR_PAGO FROM "
         "PRO_MOV_IT_CONTAS_RECEBER('Cheque Recebido', 1, '001', 'DP', 200, 2, 1, 1, NULL)",
         {"1|1|BANCO UM|501|Depósito Pendente|null"}},
        {"SELECT NUMERO, PARCELA, SEQ, VALOR_PAGO FROM PRO_MOV_IT_CONTAS_RECEBER('Pagamentos "
         "Vinculados Cheque', 1, NULL, NULL, NULL, 1, NULL, NULL, NULL)",
         {"1|1|1|30", "1|2|1|40", "2|1|1|30"}},
        {"SELECT VALOR_PAGO, SEQ FROM PRO_MOV_IT_CONTAS_RECEBER('Troco', 1, NULL, NULL, 200, NULL, "
         "NULL, NULL, '2024-04-02')",
         {"125|null"}},
        {"SELECT VALOR_PAGO FROM PRO_MOV_IT_CONTAS_RECEBER('Troco', 1, NULL, NULL, 200, NULL, "
         "NULL, NULL, '2024-04-03')",
         {"null"}},
        {"SELECT * FROM PRO_MOV_IT_CONTAS_RECEBER('select', 1, '001', 'DP', 200, 1, 1, 1, NULL)",
         {}},
    };
    for (const auto& c : casos) {
        // The text of the query identifies the failing case, as the cases have no names.
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.linhas);
    }
}

}  // namespace
}  // namespace zx
