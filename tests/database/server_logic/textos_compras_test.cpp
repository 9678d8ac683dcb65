/*
 * Runs the purchase, sales and received-document procedures and triggers of the database against
 * rows inserted by the tests themselves, and compares the result as text. The history and listing
 * tests insert invoices, orders and coupons through executa, then hand a table of queries with
 * expected rows to confere. The other tests build a state, change or delete a row, and read back
 * what the database did with the related ones. Rows are rendered with columns joined by a bar and
 * NULL written as null, so a missing value can be told from zero and from no row at all.
 */
#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// An empty linhas means the query must return no row, which differs from {"null"}, one row holding
// NULL. The procedures rely on that difference: an unknown event gives no row, while a known total
// with nothing to add up may give one NULL row. The text pointers are not owned, so they should
// point at literals.
struct Consulta {
    const char* nome;
    const char* select;
    std::vector<std::string> linhas;
};

class ListagensTest : public test::LogicaServidorTest {
protected:
    // The whole vector is compared, so row order counts as well as content. A query without ORDER
    // BY therefore also checks the order the procedure itself delivers. EXPECT_EQ lets the
    // remaining cases run after a mismatch, and the trace puts the name of the case in the failure
    // message.
    void confere(const std::vector<Consulta>& casos) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(linhas(QString::fromUtf8(c.select)), c.linhas);
        }
    }
    // Statements run strictly in list order, which matters where one acts on rows inserted by an
    // earlier one. The literals are decoded as UTF-8 because status words such as 'Lançada' and
    // 'Não' carry accents, and the procedures match them as text.
    void executa(std::initializer_list<const char*> comandos) {
        for (const char* c : comandos) {
            sql(QString::fromUtf8(c));
        }
    }
};

// The rows are chosen so that a wrongly included one changes an expected number. Invoices 60 and
// 61 count. Invoice 62 is later than both but pending, and 63 is the largest but has nature 5949.
// Plain listings show all four, while totals and the first, largest and latest purchase use the
// first two only.
TEST_F(ListagensTest, PurchaseHistoriesAndOrderListingsAnswerEachEvent) {
    // The counted invoices agree at both levels: the headers give 30 + 56 = 86, and the items give
    // 30 + 20 + 36 = 86 for 3 + 2 + 3 = 8 units. Keep them equal when changing a row, since
    // supplier totals, product totals and the monthly history all expect 86. The items are pending
    // even under a counted invoice, so it is the status of the header that decides. Product 10 is
    // pointed at invoice 61, the one expected as its last purchase.
    executa({
        // Two counted purchases in March, one pending, one whose nature is not revenue.
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, "
        "SERIE_NOTA_FISCAL, EMISSAO, RECEBIMENTO, NATUREZA_OPERACAO, TOTAL_NOTA, STATUS, "
        "TRANSPORTADORA) VALUES (1, 60, 100, 321, '1', '2019-03-05', '2019-03-06', '1102', 30, "
        "'Lançada', 300)",
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, "
        "EMISSAO, RECEBIMENTO, NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) "
        "VALUES (1, 61, 100, 322, '2019-03-20', '2019-03-21', '1102', 56, 'Lançada')",
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, RECEBIMENTO, "
        "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) "
        "VALUES (1, 62, 100, '2019-04-02', '2019-04-02', '1102', 99, 'Pendente')",
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, RECEBIMENTO, "
        "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) "
        "VALUES (1, 63, 100, '2019-05-01', '2019-05-01', '5949', 500, 'Lançada')",
        // Items stay pending so that no stock trigger acts on them.
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
        "QUANTIDADE, VALOR, TOTAL, VALOR_FRETE_RATEADO) VALUES (1, 60, 1, 'Pendente', 10, 3, 10, "
        "30, 1)",
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
        "QUANTIDADE, VALOR, TOTAL, VALOR_FRETE_RATEADO) VALUES (1, 61, 1, 'Pendente', 10, 2, 10, "
        "20, 1)",
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
        "QUANTIDADE, VALOR, TOTAL, VALOR_FRETE_RATEADO) VALUES (1, 61, 2, 'Pendente', 10, 3, 12, "
        "36, 2)",
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
        "QUANTIDADE, VALOR, TOTAL) VALUES (1, 62, 1, 'Pendente', 10, 9, 11, 99)",
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
        "QUANTIDADE, VALOR, TOTAL) VALUES (1, 63, 1, 'Pendente', 10, 1, 500, 500)",
        "UPDATE CAD_PRODUTO SET NUMERO_NOTA_FISCAL_COMPRA = 61 WHERE CADASTRO = 10",
        // Purchase orders: open, cancelled, without status.
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, STATUS, TOTAL_PEDIDO) "
        "VALUES (1, 900, 100, 'Pendente', 40)",
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, STATUS, TOTAL_PEDIDO) "
        "VALUES (1, 901, 100, 'Cancelado', 10)",
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, TOTAL_PEDIDO) "
        "VALUES (1, 902, 100, 5)",
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL, "
        "STATUS) VALUES (1, 900, 1, 10, 4, 40, 'Aberto')",
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL) "
        "VALUES (1, 901, 1, 10, 1, 10)",
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL) "
        "VALUES (1, 902, 1, 10, 1, 5)",
        // Expense orders of two vehicles.
        "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 1, 'CAMINHAO', "
        "'ABC1D23')",
        "INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, VEICULO, STATUS, "
        "VALOR) "
        "VALUES (1, 10, '2024-01-05', 100, 1, 'Pendente', 100)",
        "INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, VEICULO, STATUS, "
        "VALOR) "
        "VALUES (1, 11, '2024-01-06', 100, 1, 'Fechada', 200)",
        "INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, VEICULO, STATUS, "
        "VALOR) "
        "VALUES (1, 12, '2024-01-05', 200, 2, 'Pendente', 300)",
    });
    confere({
        {"monthly purchases: counted invoices only",
         "SELECT * FROM PRO_HIST_COMPRA_MENSAL_PRODUTO('Produto', 1, 10)",
         {"1|2019|3|8|86"}},
        {"monthly purchases: unknown event",
         "SELECT * FROM PRO_HIST_COMPRA_MENSAL_PRODUTO('Outro', 1, 10)",
         {}},
        {"invoices of a supplier, any status, with the carrier",
         "SELECT NUMERO, STATUS, NOME_TRANSPORTADORA FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Fornecedor', 1, 100, NULL) ORDER BY NUMERO",
         {"60|Lançada|TRANSPORTADORA", "61|Lançada|null", "62|Pendente|null", "63|Lançada|null"}},
        {"items of a product with their unit cost from the line total",
         "SELECT NUMERO, QUANTIDADE, PRECO_CUSTO, NOME_FORNECEDOR FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Produto', 1, NULL, 10) ORDER BY NUMERO, QUANTIDADE",
         {"60|3|11|FORNECEDOR UM", "61|2|11|FORNECEDOR UM", "61|3|14|FORNECEDOR UM",
          "62|9|11|FORNECEDOR UM", "63|1|500|FORNECEDOR UM"}},
        {"the last purchase taken together",
         "SELECT NUMERO, QUANTIDADE, TOTAL, VALOR, VALOR_FRETE_RATEADO, PRECO_CUSTO, CUSTO_MEDIO "
         "FROM PRO_HIST_NOTA_FISCAL_COMPRA('Informacao Ultima Compra', 1, NULL, 10)",
         {"61|5|56|11.2|1.6|8|8"}},
        {"a product never bought gives one empty row",
         "SELECT NUMERO, QUANTIDADE, PRECO_CUSTO FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Informacao Ultima Compra', 1, NULL, 22)",
         {"null|null|null"}},
        {"first purchase",
         "SELECT EMISSAO, TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('1º Compra', 1, 100, NULL)",
         {"2019-03-05|30"}},
        {"largest purchase",
         "SELECT EMISSAO, TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Maior Compra', 1, 100, NULL)",
         {"2019-03-20|56"}},
        {"latest purchase",
         "SELECT EMISSAO, TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Ultima Compra', 1, 100, NULL)",
         {"2019-03-20|56"}},
        {"supplier total",
         "SELECT TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Total Fornecedor', 1, 100, NULL)",
         {"86"}},
        {"supplier without purchases",
         "SELECT TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_COMPRA"
         "('Total Fornecedor', 1, 200, NULL)",
         {"null"}},
        {"product total",
         "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_COMPRA('Total Produto', 1, NULL, 10)",
         {"86"}},
        {"invoices: unknown event",
         "SELECT * FROM PRO_HIST_NOTA_FISCAL_COMPRA('Qualquer', 1, 100, 10)",
         {}},
        {"orders of a supplier",
         "SELECT NUMERO, STATUS FROM PRO_HIST_PEDIDO_COMPRA"
         "('Fornecedor', 1, 100, NULL) ORDER BY NUMERO",
         {"900|Pendente", "901|Cancelado", "902|null"}},
        {"order items of a product",
         "SELECT NUMERO, TOTAL, STATUS, STATUS_PEDIDO, NOME_FORNECEDOR "
         "FROM PRO_HIST_PEDIDO_COMPRA('Produto', 1, NULL, 10) "
         "ORDER BY NUMERO",
         {"900|40|Aberto|Pendente|FORNECEDOR UM", "901|10|null|Cancelado|FORNECEDOR UM",
          "902|5|null|null|FORNECEDOR UM"}},
        {"orders total leaves cancelled and statusless orders out",
         "SELECT TOTAL_PEDIDO FROM PRO_HIST_PEDIDO_COMPRA('Total Fornecedor', 1, 100, NULL)",
         {"40"}},
        {"order items total",
         "SELECT TOTAL FROM PRO_HIST_PEDIDO_COMPRA('Total Produto', 1, NULL, 10)",
         {"40"}},
        {"orders: unknown event", "SELECT * FROM PRO_HIST_PEDIDO_COMPRA('', 1, 100, 10)", {}},
        {"expense orders of a vehicle, any status",
         "SELECT NUMERO, PLACA_VEICULO, NOME_FORNECEDOR FROM PRO_MOV_ORDEM_COMPRA"
         "('Veiculo', 1, 'Todos', NULL, 1, NULL) ORDER BY NUMERO",
         {"10|ABC1D23|FORNECEDOR UM", "11|ABC1D23|FORNECEDOR UM"}},
        {"expense orders of one day",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_COMPRA"
         "('Emissao', 1, 'Todos', NULL, NULL, '2024-01-05') ORDER BY 1",
         {"10", "12"}},
        {"pending expense orders",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_COMPRA"
         "('Todos', 1, 'Pendente', NULL, NULL, NULL) ORDER BY 1",
         {"10", "12"}},
        {"closed expense orders of a supplier",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_COMPRA('Fornecedor', 1, 'Fechada', 100, NULL, NULL)",
         {"11"}},
    });
}

// Orders, coupons and invoices of customer 200 are checked one kind at a time, then together
// through PRO_HIST_VENDA_CLIENTE, which picks one purchase among coupons and invoices. As with
// purchases, the listings show cancelled documents that the totals leave out.
TEST_F(ListagensTest, SalesHistoriesAndInvoiceListingsAnswerEachEvent) {
    // Several rows are decoys for the combined history. Coupon 502 and invoice 2 are both earlier
    // and larger than coupon 501, but one is cancelled and the other has nature 5949. Return
    // invoice 3 is the newest of the customer, yet must not become the last purchase. Code 10 is
    // used both as a product and as a service, so a history by product has to read both item
    // tables. The e-mail is changed after the invoices exist, so the listing must show the value
    // now in the person's record.
    executa({
        "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, STATUS, TOTAL_PEDIDO, FORNECEDOR) "
        "VALUES (1, 700, 200, 'Pendente', 100, 100)",
        "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, STATUS, TOTAL_PEDIDO) "
        "VALUES (1, 701, 200, 'Cancelado', 50)",
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL, "
        "ITEM_CANCELADO) VALUES (1, 700, 1, 10, 2, 20, 'Não')",
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL, "
        "ITEM_CANCELADO) VALUES (1, 700, 2, 10, 1, 7, 'Sim')",
        "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL, "
        "ITEM_CANCELADO) VALUES (1, 701, 1, 10, 1, 10, 'Não')",
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, EMISSAO, "
        "CLIENTE, NOME_CLIENTE, TOTAL_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO) "
        "VALUES (1, '001', 2024, '1', 501, '2024-02-01', 200, 'CLIENTE NO CUPOM', 70, 'Faturado', "
        "'RV')",
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, EMISSAO, "
        "CLIENTE, TOTAL_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO) "
        "VALUES (1, '001', 2024, '2', 502, '2024-01-01', 200, 500, 'Cancelado', 'RV')",
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
        "TOTAL) VALUES (1, '001', 2024, 1, 1, 10, 1, 70)",
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
        "TOTAL) VALUES (1, '001', 2024, 2, 1, 10, 1, 500)",
        // A revenue invoice, a valid one without revenue, an invoice of series 2, a return.
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
        "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, TOTAL_NOTA, "
        "TRANSPORTADORA) VALUES (1, '1', 1, 'NFE Autorizada', '2024-03-10', 200, '1', '1', '5102', "
        "410, 300)",
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
        "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, TOTAL_NOTA) "
        "VALUES (1, '1', 2, 'NFE Autorizada', '2024-01-15', 200, '1', '1', '5949', 1000)",
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
        "NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR) "
        "VALUES (1, '2', 1, 'NFE Autorizada', '2024-03-11', 100, '1', '1')",
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
        "NOTA_FISCAL_ENTRADA, FINALIDADE_EMISSAO_NFE, DEVOLUCAO_RECEBIDA) "
        "VALUES (1, '1', 3, 'NFE Autorizada', '2024-03-12', 200, '2', 'Devolução', '1')",
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
        "TOTAL) VALUES (1, '1', 2, 1, 10, 4, 40)",
        "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, QUANTIDADE, "
        "TOTAL) VALUES (1, '1', 1, 1, 10, 1, 15)",
        "UPDATE CAD_PESSOA SET EMAIL = 'novo@exemplo.com.br' WHERE CADASTRO = 200",
    });
    // Order items total 20: the cancelled item of 7 and the item of 10 in cancelled order 701 are
    // left out. The invoice total per product is 15, the service item of revenue invoice 1,
    // because the 40 belongs to invoice 2. The first purchase is coupon 501 of 1 February, as the
    // two January documents do not count. Event names are case sensitive: 'cliente' gives no row
    // where 'Cliente' lists orders. A product without invoice sales totals 0, whereas a customer
    // without orders totals null.
    confere({
        {"orders of a customer, cancelled too",
         "SELECT NUMERO, STATUS, NOME_FORNECEDOR FROM PRO_HIST_PEDIDO_VENDA('Cliente', 1, 200, "
         "NULL) "
         "ORDER BY NUMERO",
         {"700|Pendente|FORNECEDOR UM", "701|Cancelado|null"}},
        {"order items of a product, cancelled too",
         "SELECT NUMERO, TOTAL, ITEM_CANCELADO, NOME_CLIENTE FROM PRO_HIST_PEDIDO_VENDA"
         "('Produto', 1, NULL, 10) ORDER BY NUMERO, TOTAL",
         {"700|7|Sim|CLIENTE UM", "700|20|Não|CLIENTE UM", "701|10|Não|CLIENTE UM"}},
        {"customer's orders total",
         "SELECT TOTAL_PEDIDO FROM PRO_HIST_PEDIDO_VENDA"
         "('Total Cliente', 1, 200, NULL)",
         {"100"}},
        {"customer without orders",
         "SELECT TOTAL_PEDIDO FROM PRO_HIST_PEDIDO_VENDA"
         "('Total Cliente', 1, 999, NULL)",
         {"null"}},
        {"product's orders total",
         "SELECT TOTAL FROM PRO_HIST_PEDIDO_VENDA('Total Produto', 1, NULL, 10)",
         {"20"}},
        {"orders: unknown event", "SELECT * FROM PRO_HIST_PEDIDO_VENDA('cliente', 1, 200, 10)", {}},
        {"coupons of a customer",
         "SELECT NUMERO_CUPOM_FISCAL, STATUS FROM PRO_HIST_CUPOM_FISCAL"
         "('Cliente', 1, 200, NULL) ORDER BY 1",
         {"501|Faturado", "502|Cancelado"}},
        {"invoiced coupon items of a product",
         "SELECT NUMERO_CUPOM_FISCAL, TOTAL, NOME_CLIENTE FROM PRO_HIST_CUPOM_FISCAL"
         "('Produto', 1, NULL, 10)",
         {"501|70|CLIENTE NO CUPOM"}},
        {"coupons total",
         "SELECT TOTAL_CUPOM_FISCAL FROM PRO_HIST_CUPOM_FISCAL"
         "('Total Cliente', 1, 200, NULL)",
         {"70"}},
        {"coupon items total",
         "SELECT TOTAL FROM PRO_HIST_CUPOM_FISCAL('Total Produto', 1, NULL, 10)",
         {"70"}},
        {"coupons: unknown event", "SELECT * FROM PRO_HIST_CUPOM_FISCAL('X', 1, 200, 10)", {}},
        {"invoices of a customer",
         "SELECT SERIE, NUMERO FROM PRO_HIST_NOTA_FISCAL_VENDA"
         "('Cliente', 1, 200, NULL) ORDER BY 1, 2",
         {"1|1", "1|2", "1|3"}},
        {"product items first, then service items of the same code",
         "SELECT NUMERO, TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Produto', 1, NULL, 10)",
         {"2|40", "1|15"}},
        {"customer's revenue invoices total",
         "SELECT TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_VENDA"
         "('Total Cliente', 1, 200, NULL)",
         {"410"}},
        {"product total counts revenue invoices only",
         "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Produto', 1, NULL, 10)",
         {"15"}},
        {"product without sales totals 0",
         "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Produto', 1, NULL, 22)",
         {"0"}},
        {"invoices: unknown event", "SELECT * FROM PRO_HIST_NOTA_FISCAL_VENDA('', 1, 200, 10)", {}},
        {"first purchase: the earlier coupon",
         "SELECT * FROM PRO_HIST_VENDA_CLIENTE('1º Compra', 1, 200)",
         {"2024-02-01|70"}},
        {"largest purchase: the invoice",
         "SELECT * FROM PRO_HIST_VENDA_CLIENTE('Maior Compra', 1, 200)",
         {"2024-03-10|410"}},
        {"last purchase: the invoice",
         "SELECT * FROM PRO_HIST_VENDA_CLIENTE('Ultima Compra', 1, 200)",
         {"2024-03-10|410"}},
        {"customer without purchases",
         "SELECT * FROM PRO_HIST_VENDA_CLIENTE('Ultima Compra', 1, 999)",
         {"null|null"}},
        {"purchases: unknown event",
         "SELECT * FROM PRO_HIST_VENDA_CLIENTE('Primeira', 1, 200)",
         {}},
        {"authorised invoices, highest series and newest first, with current e-mails",
         "SELECT SERIE, NUMERO, EMAIL_CLIENTE, EMAIL_TRANSPORTADORA, ENVIAR_NFE_TRANSPORTADORA "
         "FROM PRO_MOV_NOTA_FISCAL_VENDA_NFE(1, 'NFE Autorizada')",
         {"2|1|compras@fornecedor.com.br|null|null", "1|3|novo@exemplo.com.br|null|null",
          "1|2|novo@exemplo.com.br|null|null", "1|1|novo@exemplo.com.br|frete@exemplo.com.br|2"}},
        {"status words are compared exactly",
         "SELECT NUMERO FROM PRO_MOV_NOTA_FISCAL_VENDA_NFE(1, 'NFCE Autorizada')",
         {}},
        {"return listing: entry invoices of that purpose and mark",
         "SELECT SERIE, NUMERO FROM PRO_MOV_NFE_DEVOLUCAO_VENDA(1, 'NFE Autorizada', 'Devolução', "
         "'1')",
         {"1|3"}},
        {"return listing with a NULL argument",
         "SELECT NUMERO FROM PRO_MOV_NFE_DEVOLUCAO_VENDA(1, 'NFE Autorizada', 'Devolução', NULL)",
         {}},
    });
}

// An NFC-e is the same sale under another model: a customer's and a product's histories count it
// as they count an NF-e, while it is authorised and only then.
TEST_F(ListagensTest, TheSalesHistoriesCountAnNfceAsTheyCountAnNfe) {
    // What an authorised sale must show. T is the product and service items together, 40 + 15 =
    // 55, equal to the TOTAL_NOTA of the header seen in C. The three entries of D are the same
    // because the single invoice is at once the first, the largest and the last purchase.
    const std::string vendida =
        "P[1|40 1|15] C[55] T[55] D[2024-03-10|55 2024-03-10|55 2024-03-10|55]";
    // The same sale when it does not count: no items listed, a NULL customer total, a product
    // total of 0, and a row of two NULLs for each of the three purchase events.
    const std::string fora = "P[] C[null] T[0] D[null|null null|null null|null]";
    // Folds four views of the sale into one string, so that a single comparison covers them all
    // and a failure shows which part differs. It queries the database on every call, so it
    // reflects the status at that moment.
    const auto historico = [this] {
        std::string d;
        for (const char* evento : {"1º Compra", "Maior Compra", "Ultima Compra"}) {
            d += std::string(d.empty() ? "" : " ") +
                 juntas(QStringLiteral("SELECT * FROM PRO_HIST_VENDA_CLIENTE('%1', 1, 200)")
                            .arg(QString::fromUtf8(evento)));
        }
        return "P[" +
               juntas(QStringLiteral("SELECT NUMERO, TOTAL FROM "
                                     "PRO_HIST_NOTA_FISCAL_VENDA('Produto', 1, NULL, 10)")) +
               "] C[" +
               juntas(QStringLiteral("SELECT TOTAL_NOTA FROM PRO_HIST_NOTA_FISCAL_VENDA"
                                     "('Total Cliente', 1, 200, NULL)")) +
               "] T[" +
               juntas(QStringLiteral(
                   "SELECT TOTAL FROM PRO_HIST_NOTA_FISCAL_VENDA('Total Produto', 1, NULL, 10)")) +
               "] D[" + d + "]";
    };
    // historico points at one of the two strings above, so these must outlive the table. The first
    // state has to be "Gerada", since the INSERT below writes that status itself and the updates
    // start from the second entry.
    struct Caso {
        const char* nome;
        std::vector<const char*> estados;  // after the kind's prefix
        const std::string* historico;
    } const casos[] = {
        {"generated", {"Gerada"}, &fora},
        {"authorised", {"Gerada", "Autorizada"}, &vendida},
        {"authorised, then cancelled", {"Gerada", "Autorizada", "Cancelada"}, &fora},
        {"denied", {"Gerada", "Denegada"}, &fora},
        {"voided", {"Gerada", "Inutilizada"}, &fora},
    };
    // The trailing space belongs to the prefix: "NFCE " and "Autorizada" join into 'NFCE
    // Autorizada'. The expected histories are shared by both prefixes, which is how the test shows
    // that the two models count alike.
    for (const char* prefixo : {"NFE ", "NFCE "}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(prefixo) + c.nome);
            // Every round inserts the same company, series and number again, so the previous
            // invoice and its items must go first. Items are deleted before their header.
            executa({"DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO",
                     "DELETE FROM MOV_IT_NOTA_VENDA_SERVICO", "DELETE FROM MOV_NOTA_FISCAL_VENDA"});
            const QString p = QString::fromLatin1(prefixo);
            sql(QStringLiteral(
                    "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, "
                    "CLIENTE, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, NATUREZA_OPERACAO_01, "
                    "TOTAL_NOTA) VALUES (1, '1', 1, '%1Gerada', '2024-03-10', 200, '1', '1', "
                    "'5102', 55)")
                    .arg(p));
            executa(
                {"INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                 "QUANTIDADE, TOTAL) VALUES (1, '1', 1, 1, 10, 4, 40)",
                 "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, "
                 "QUANTIDADE, TOTAL) VALUES (1, '1', 1, 1, 10, 1, 15)"});
            // Walks the invoice through its states one UPDATE at a time, so the cancelled case
            // really passes through 'Autorizada' first and must then drop out of the histories.
            // For "generated" the loop body does not run. Matching on NUMERO alone is enough
            // because the table holds just this one invoice.
            for (std::size_t i = 1; i < c.estados.size(); ++i) {
                sql(QStringLiteral(
                        "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = '%1%2' WHERE NUMERO = 1")
                        .arg(p, QString::fromLatin1(c.estados[i])));
            }
            // Listed by the customer whatever its status.
            EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO, STATUS FROM PRO_HIST_NOTA_FISCAL_VENDA"
                                            "('Cliente', 1, 200, NULL)")),
                      "1|" + std::string(prefixo) + c.estados.back());
            EXPECT_EQ(historico(), *c.historico);
        }
    }
}

// Covers two effects on a purchase header: the access key is derived when it is inserted, and
// dependent payables and freight bills are removed when it is deleted.
TEST_F(ListagensTest, PurchaseHeadersKeepTheirKeyAndTakeTheirTitlesAndFreightBillsAlong) {
    // Invoice 88 has two matching titles, found by different keys. One carries its supplier 15 and
    // the supplier's invoice number 321; the other carries the BNDES card supplier 40 and the
    // internal number 88. The 'CT' title shares supplier, number, series and instalment with the
    // first and differs only in DOCUMENTO. Freight bill 6 refers to invoice 89 and serves as the
    // control.
    executa({
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, "
        "SERIE_NOTA_FISCAL, FORNECEDOR_CARTAO_BNDES, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 88, 15, "
        "321, '1', 40, '3524 0311 2223 3300 0144 5500 1000 0000 0110 0000 0017')",
        "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA) "
        "VALUES (1, 'NF', 15, 321, '1', 1)",
        "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA) "
        "VALUES (1, 'NF', 40, 88, '1', 1)",
        "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA) "
        "VALUES (1, 'CT', 15, 321, '1', 1)",
        "INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL_COMPRA) "
        "VALUES (1, 5, 88)",
        "INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL_COMPRA) "
        "VALUES (1, 6, 89)",
    });
    // The identification was inserted in groups of four digits; the stored key is the same 44
    // digits without the spaces.
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_ACESSO FROM MOV_NOTA_FISCAL_COMPRA")),
              "35240311222333000144550010000000011000000017");
    sql(QStringLiteral("DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 88"));
    // Both 'NF' titles are gone, and the 'CT' one shows that the document type is part of the
    // match.
    EXPECT_EQ(juntas(QStringLiteral("SELECT DOCUMENTO, FORNECEDOR FROM MOV_CONTAS_PAGAR")),
              "CT|15");
    EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO FROM MOV_CONHECIMENTO_FRETE")), "6");
}

// Row 5, the complete document, goes in last so that the summaries of key K1 already exist when it
// arrives.
TEST_F(ListagensTest, ACompleteReceivedDocumentMarksTheSummariesOfItsKeyAsDuplicated) {
    executa({
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) VALUES (1, 1, 'K1', 'Resumido', 'Não')",
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) VALUES (2, 2, 'K1', 'Sem XML', 'Não')",
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA, EVENTO) VALUES (1, 3, 'K1', 'Resumido', 'Não', 'Ciência')",
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) VALUES (1, 4, 'K2', 'Resumido', 'Não')",
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) VALUES (1, 5, 'K1', 'Completo', 'Não')",
    });
    // Rows 1 and 2 are marked, so the match is by key across companies and also covers 'Sem XML'.
    // Row 3 has the same key but carries an EVENTO and stays unmarked, row 4 has another key, and
    // the complete row 5 does not mark itself.
    EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO, DUPLICADA FROM MOV_REGISTRO_NF_DESTINADA "
                                    "ORDER BY NUMERO")),
              "1|Sim 2|Sim 3|Não 4|Não 5|Não");
}

}  // namespace
}  // namespace zx
