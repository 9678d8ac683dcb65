/*
 * Checks the procedures that list issued cheques and the payments of payables, each of which is
 * steered by an event word in its arguments. SetUp adds cheques, one more instalment and five
 * payments to the data of FinanceiroTest, and the single test runs a table of queries against
 * them. The queries only read, so the cases share one set of rows and do not depend on their
 * order. Expected rows follow the procedures' own order, since no query sorts.
 */
#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using Linhas = std::vector<std::string>;

// Own cheque 1 (pending) paid instalments 1 and 2 of invoice 1, own cheque 2 (cleared) invoice 2,
// customer cheque 4 was passed on for invoice 3, and money paid the rest of invoice 1's first.
class ListagensChequesEmitidosTest : public test::FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        // The inherited SetUp may have failed or skipped the test. Returning here avoids running
        // statements against a database that was not prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Only instalment 2 of invoice 1 is added here; the other titles used below must already
        // come from the inherited data. Its reference 'NOTA 1/2' tells it apart from instalment 1,
        // which is listed as 'NOTA 1'.
        for (const char* c : {
                 "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO UM')",
                 "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
                 "PARCELA, REFERENCIA, VALOR, SALDO, SALDO_LIQUIDO, EMISSAO, VENCIMENTO) VALUES (1, "
                 "'NF', 100, 1, '1', 2, 'NOTA 1/2', 100, 100, 100, '2024-04-01', '2024-05-01')",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, "
                 "VENCIMENTO, VALOR, FORNECEDOR, DESTINATARIO, REFERENCIA, STATUS) VALUES (1, 1, 2, "
                 "851, '2024-04-02', '2024-04-20', 170, 100, 'FORNECEDOR UM', 'PAGTO', 'Pendente')",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, "
                 "VENCIMENTO, VALOR, FORNECEDOR, DESTINATARIO, REFERENCIA, STATUS) VALUES (1, 2, 2, "
                 "852, '2024-04-02', '2024-04-10', 100, 100, 'FORNECEDOR UM', 'PAGTO', 'Baixado')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, "
                 "VENCIMENTO, VALOR, TITULAR, CONTA, STATUS) VALUES (1, 4, 1, 504, '2024-06-01', "
                 "60, 'BIA', 3, 'Repassado')",
             }) {
            sql(QString::fromUtf8(c));
        }
        // A 0 in emitido or recebido means that no cheque was used. The payments match the
        // cheques: 70 and 100 add up to the 170 of own cheque 1, and the 60 for invoice 3 is the
        // value of customer cheque 4.
        struct Pagamento {
            int numero, parcela, seq, forma, emitido, recebido;
            double valor;
        } const pagamentos[] = {
            {1, 1, 1, 2, 1, 0, 70}, {1, 1, 2, 1, 0, 0, 30}, {1, 2, 1, 2, 1, 0, 100},
            {2, 1, 1, 2, 2, 0, 100}, {3, 1, 1, 2, 0, 4, 60},
        };
        for (const auto& p : pagamentos) {
            // Each arg call fills the lowest placeholder left, so the calls follow the numbers and
            // not the positions in the text. The sequence is used twice, also as the last digit of
            // the payment date: sequence 2 is paid on 2024-04-02, which works for one digit only.
            // NULLIF turns the 0 of an unused cheque into NULL.
            sql(QStringLiteral("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, "
                               "NUMERO, SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, "
                               "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
                               "CHEQUE_EMITIDO, CHEQUE_RECEBIDO) VALUES (1, 'NF', 100, %1, '1', %2, "
                               "%3, 1, %4, '2024-04-0%3', %7, 0, 0, NULLIF(%5, 0), NULLIF(%6, 0))")
                    .arg(p.numero)
                    .arg(p.parcela)
                    .arg(p.seq)
                    .arg(p.forma)
                    .arg(p.emitido)
                    .arg(p.recebido)
                    .arg(p.valor));
        }
    }
};

// Event words are matched exactly, so 'select' in lower case returns no rows and no error. A known
// word must also stay within its own data: asking for the customer cheques of invoice 1, which was
// paid with an own cheque and money, gives nothing.
TEST_F(ListagensChequesEmitidosTest, PayableListingsAnswerEachEventWordAndNothingElse) {
    struct Caso {
        // The query also serves as the name of the case in a failure message.
        const char* consulta;
        // An empty list means that no row may come back. Linked payments go from the title to its
        // cheque and on to everything that cheque paid: asking for instalment 2 of invoice 1 finds
        // cheque 1, and so returns 70 for instalment 1 as well as 100 for instalment 2. Linked
        // cheques are listed once, so invoice 1 shows cheque 1 in a single row although it paid
        // two instalments.
        Linhas linhas;
    } const casos[] = {
        {"SELECT SEQ, VALOR_PAGO, LAST_VALOR_PAGO, LAST_JUROS_PAGO, DESCRICAO_CONTA, "
         "DESCRICAO_FORMA_PAGAMENTO, CHEQUE_EMITIDO, NUMERO_CHEQUE FROM PRO_MOV_IT_CONTAS_PAGAR("
         "'Select', 1, 'NF', 100, 1, '1', 1, NULL, NULL)",
         {"1|70|70|0|CAIXA|COMPENSACAO|1|null", "2|30|30|0|CAIXA|DINHEIRO|null|null"}},
        {"SELECT SEQ, CHEQUE_EMITIDO, CONTA, DESCRICAO_CONTA, NUMERO_CHEQUE, VALOR, DESTINATARIO, "
         "STATUS FROM PRO_MOV_IT_CONTAS_PAGAR('Cheque Emitido', 1, 'NF', 100, 1, '1', 1, NULL, "
         "NULL)",
         {"1|1|2|BANCO|851|170|FORNECEDOR UM|Pendente"}},
        {"SELECT SEQ, CHEQUE_RECEBIDO, NOME_BANCO, NUMERO_CHEQUE, TITULAR, STATUS FROM "
         "PRO_MOV_IT_CONTAS_PAGAR('Cheque Recebido', 1, 'NF', 100, 3, '1', 1, NULL, NULL)",
         {"1|4|BANCO UM|504|BIA|Repassado"}},
        {"SELECT * FROM PRO_MOV_IT_CONTAS_PAGAR('Cheque Recebido', 1, 'NF', 100, 1, '1', 1, NULL, "
         "NULL)",
         {}},
        {"SELECT EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ FROM "
         "PRO_MOV_IT_CONTAS_PAGAR('Pagamentos Vinculados Cheque', 1, NULL, NULL, 1, NULL, NULL, "
         "NULL, NULL)",
         {"1|NF|100|1|1|1|1", "1|NF|100|1|1|2|1"}},
        {"SELECT * FROM PRO_MOV_IT_CONTAS_PAGAR('select', 1, 'NF', 100, 1, '1', 1, NULL, NULL)",
         {}},
        {"SELECT DOCUMENTO, NUMERO, PARCELA, SEQ, VALOR, REFERENCIA, VALOR_PAGO FROM "
         "PRO_MOV_CHEQUE_EMITIDO('Contas Pagar', 1, 1, NULL, NULL)",
         {"NF|1|1|1|100|NOTA 1|70", "NF|1|2|1|100|NOTA 1/2|100"}},
        {"SELECT * FROM PRO_MOV_CHEQUE_EMITIDO('Contas Receber', 1, 1, NULL, NULL)", {}},
        {"SELECT CHEQUE_EMITIDO, DESCRICAO_CONTA, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, STATUS, "
         "DOCUMENTO FROM PRO_SITUACAO_CHEQUE_EMITIDO('Compra/Despesa', 'Cheques Vinculados', 1, "
         "'NF', 100, 1, '1', NULL)",
         {"1|BANCO|1234-5|99887-0|851|Pendente|null"}},
        {"SELECT CHEQUE_EMITIDO, STATUS FROM PRO_SITUACAO_CHEQUE_EMITIDO('Compra/Despesa', "
         "'Cheques Vinculados', 1, 'NF', 100, 2, '1', NULL)",
         {"2|Baixado"}},
        {"SELECT CHEQUE_EMITIDO FROM PRO_SITUACAO_CHEQUE_EMITIDO('Parcela Contas Pagar', "
         "'Cheques Vinculados', 1, 'NF', 100, 3, '1', 1)",
         {}},
        {"SELECT CHEQUE_EMITIDO, DOCUMENTO, NUMERO, SERIE, PARCELA, SEQ, REFERENCIA, VALOR_PAGO "
         "FROM PRO_SITUACAO_CHEQUE_EMITIDO('Parcela Contas Pagar', 'Pagamentos Vinculados', 1, "
         "'NF', 100, 1, '1', 2)",
         {"1|NF|1|1|1|1|NOTA 1|70", "1|NF|1|1|2|1|NOTA 1/2|100"}},
        {"SELECT * FROM PRO_SITUACAO_CHEQUE_EMITIDO('Venda/Receita', 'Cheques Vinculados', 1, "
         "'NF', 100, 1, '1', NULL)",
         {}},
        {"SELECT * FROM PRO_SITUACAO_CHEQUE_EMITIDO('Compra/Despesa', 'Outro', 1, 'NF', 100, 1, "
         "'1', NULL)",
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta);
        // The conversion is from UTF-8, so accented literals in a query would reach the database
        // intact.
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.linhas);
    }
}

}  // namespace
}  // namespace zx
