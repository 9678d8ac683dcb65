/*
 * Checks the procedure that lists a customer's receivable titles and their totals, with the event
 * name choosing the view. SetUp writes one set of titles and payments, lista queries the procedure
 * for chosen columns and a key, and the test compares the rows as text. The cases just read, so
 * they share the data.
 */
#include "database/server_logic/servicos_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class ContasReceberTest : public test::ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        // A fatal failure or a skip in the base SetUp merely returns from that function, so
        // without this check the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Customer 200: title 1/1 open with three payments, 2/1 paid without items, 3/1 of
        // agreement partner 100 open; 4/1 is another customer's. Fidelity balances on 1 and 2.
        sqls(
            {"INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1.1', "
             "'VENDAS')",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, AGENCIA, DIGITO_AGENCIA, "
             "NUMERO_CONTA, DIGITO_NUMERO_CONTA) VALUES (1, 3, 'BANCO', '0123', '4', '5678', "
             "'9')",
             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
             "PARCELA, VALOR, SALDO, VENDEDOR, PLANO_CONTAS, CONTA_BOLETO_BANCARIO, "
             "STATUS_CARTAO_FIDELIDADE, SALDO_CARTAO_FIDELIDADE) VALUES (1, 'NF', 'NF', 200, 1, "
             "'1', 1, 100, 40, 100, '1.1', 3, 'Creditado', 7)",
             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
             "PARCELA, VALOR, SALDO, STATUS_CARTAO_FIDELIDADE, SALDO_CARTAO_FIDELIDADE) "
             "VALUES (1, 'NF', 'NF', 200, 1, '1', 2, 50, 0, 'Bloqueado', 2)",
             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
             "PARCELA, VALOR, SALDO, CONVENIO) VALUES (1, 'NF', 'NF', 200, 3, '1', 1, 30, 30, "
             "100)",
             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
             "PARCELA, VALOR, SALDO) VALUES (1, 'NF', 'NF', 100, 4, '1', 1, 10, 10)"});
        // Three payments of 20 with 1 interest and 0.5 discount add up to the 60, 3 and 1.5
        // expected below; the 60 also fits the title's VALOR of 100 and SALDO of 40.
        for (int seq = 1; seq <= 3; ++seq) {
            sql(QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, SERIE, PARCELA, SEQ, VALOR_PAGO, JUROS_PAGO, "
                               "DESCONTO_CONCEDIDO) VALUES (1, 'NF', 'NF', 200, 1, '1', 1, %1, "
                               "20, 1, 0.5)")
                    .arg(seq));
        }
    }
    // chave holds till, document, customer, number, series and installment as ready SQL, with
    // quotes where needed; the company is fixed at 1.
    std::string lista(const char* evento, const char* colunas,
                      const char* chave = "'NF', 'NF', 200, 1, 1, 1") {
        return juntas(
            QStringLiteral("SELECT %1 FROM PRO_MOV_CONTAS_RECEBER('%2', 1, %3) "
                           "ORDER BY NUMERO, SERIE, PARCELA")
                .arg(QLatin1String(colunas), QString::fromUtf8(evento), QLatin1String(chave)));
    }
};

TEST_F(ContasReceberTest, EachEventListsItsTitlesAndTotals) {
    const char* const titulo = "NUMERO, SERIE, PARCELA, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO";
    struct Caso {
        const char* evento;
        const char* colunas;
        const char* chave;
        // Sums over nothing are null, not 0, as for installment 2 without payments or customer 999
        // without titles. "Total Titulo" gives 150, the 100 and 50 of the two installments.
        // "Select" leaves VALOR_PAGO null although 60 was paid, and for the missing number 9 it
        // returns a row of nulls.
        const char* esperado;
    } const casos[] = {
        {"Pendente", titulo, "'NF', 'NF', 200, 1, 1, 1", "1|1|1|60|3|1.5"},
        {"Pago", titulo, "'NF', 'NF', 200, 1, 1, 1", "1|1|2|null|null|null"},
        {"Todos", titulo, "'NF', 'NF', 200, 1, 1, 1", "1|1|1|60|3|1.5 1|1|2|null|null|null"},
        {"Convênio", "NUMERO, CONVENIO, VALOR_PAGO, STATUS_CARTAO_FIDELIDADE",
         "'NF', 'NF', 200, 1, 1, 1", "3|100|null|null"},
        {"Select",
         "NUMERO, NOME_CLIENTE, NOME_VENDEDOR, DESCRICAO_PLANO_CONTAS, AGENCIA, NUMERO_CONTA, "
         "VALOR_PAGO",
         "'NF', 'NF', 200, 1, 1, 1", "1|CLIENTE UM|FORNECEDOR UM|VENDAS|0123-4|5678-9|null"},
        {"Select", "NUMERO, NOME_CLIENTE, VALOR", "'NF', 'NF', 200, 9, 1, 1", "null|null|null"},
        {"Vencimentos", "PARCELA, NOME_CLIENTE, VALOR_PAGO", "'NF', 'NF', 200, 1, 1, 0",
         "1|CLIENTE UM|60 2|CLIENTE UM|null"},
        {"Total Titulo", "VALOR, NUMERO", "'NF', 'NF', 200, 1, 1, 1", "150|null"},
        {"Total Titulo", "VALOR", "'NF', 'NF', 999, 1, 1, 1", "null"},
        {"Total Pago", "VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO", "'NF', 'NF', 200, 1, 1, 1",
         "60|3|1.5"},
        {"Total Disponivel", "SALDO_DISPONIVEL_CARTAO, SALDO_BLOQUEADO_CARTAO",
         "'NF', 'NF', 200, 1, 1, 1", "7|null"},
        {"Total Bloqueado", "SALDO_DISPONIVEL_CARTAO, SALDO_BLOQUEADO_CARTAO",
         "'NF', 'NF', 200, 1, 1, 1", "null|2"},
        {"Aberto", titulo, "'NF', 'NF', 200, 1, 1, 1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.evento) + " " + c.chave);
        EXPECT_EQ(lista(c.evento, c.colunas, c.chave), c.esperado);
    }
}

}  // namespace
}  // namespace zx
