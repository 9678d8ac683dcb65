/*
 * Tests what the database does by itself when point-of-sale rows change: coupon items move stock
 * and monthly sales, cancelling a coupon reverses them and acts on titles and service orders, and
 * cash movements post to an account statement. Where items matter, prepara first creates the
 * coupon, itens adds its lines and efeitos turns the outcome into one string. The other tests
 * write the rows they need themselves, and the last one steps through coupons with a reading
 * procedure.
 */
#include "database/server_logic/servicos_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zx {
namespace {

class PontoVendaTest : public test::ServicosTest {
protected:
    // Coupon 1 of till '001', 2024, in `status` with document `documento`.
    void prepara(const char* status, const char* documento) {
        // Deleting an invoiced item puts stock back and lowers the month's row, so the month's
        // rows are cleared and the stock is set after the items are gone. Fixed numbers let the
        // expected strings state absolute stock.
        sqls({"DELETE FROM MOV_IT_CUPOM_FISCAL", "DELETE FROM MOV_CUPOM_FISCAL",
              "DELETE FROM MOV_VENDA_MENSAL_PRODUTO", "DELETE FROM MOV_CONTAS_RECEBER",
              "DELETE FROM MOV_ORDEM_SERVICO",
              "UPDATE CAD_PRODUTO SET ESTOQUE = CASE CADASTRO WHEN 10 THEN 100 WHEN 11 THEN 50 "
              "WHEN 20 THEN 30 WHEN 21 THEN 40 WHEN 22 THEN 60 ELSE 5 END",
              "UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET ESTOQUE = IIF(SEQ = 1, 30, 20)",
              "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, STATUS, CLIENTE) "
              "VALUES (1, 8, 'Faturada', 200)"});
        // NUMERO_DOCUMENTO 8 is the number of the service order made above; cancelling reopens
        // that order when documento is "OS" and leaves it alone in the other cases.
        sql(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, STATUS, "
                           "DOCUMENTO, NUMERO_DOCUMENTO, EMISSAO, CLIENTE) VALUES (1, '001', 2024, "
                           "1, '%1', '%2', 8, '2024-03-10', 200)")
                .arg(QLatin1String(status), QLatin1String(documento)));
    }
    // Items 1 and 2 are 'Faturado' even when the coupon is "Aberto", so the cases show that the
    // coupon's own status counts too. Item 3 is cancelled, and its 4 of product 10 stay in stock.
    void itens() {
        sqls(
            {"INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, STATUS, PRODUTO, "
             "CODIGO_BARRA, QUANTIDADE, TOTAL, PRECO_CUSTO, CUSTO_MEDIO, VALOR_DESCONTO_RATEADO) "
             "VALUES (1, '001', 2024, 1, 1, 'Faturado', 11, '7890000000111', 2, 80, 20, 19, 1)",
             "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, STATUS, PRODUTO, "
             "QUANTIDADE, TOTAL, PRECO_CUSTO, CUSTO_MEDIO, VALOR_DESCONTO_RATEADO) "
             "VALUES (1, '001', 2024, 1, 2, 'Faturado', 20, 2, 180, 50, 50, 0)",
             "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, STATUS, PRODUTO, "
             "QUANTIDADE, TOTAL) VALUES (1, '001', 2024, 1, 3, 'Cancelado', 10, 4, 60)"});
    }
    // Gives products and grade, the month's rows (M), the number of titles (T) and the service
    // order's status (O).
    std::string efeitos() {
        return estoques() + " M[" +
               juntas(QStringLiteral("SELECT PRODUTO, QUANTIDADE, TOTAL, TOTAL_PRECO_CUSTO, "
                                     "TOTAL_CUSTO_MEDIO, TOTAL_DESCONTO_RATEADO FROM "
                                     "MOV_VENDA_MENSAL_PRODUTO ORDER BY PRODUTO")) +
               "] T" + valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")) + " O" +
               valor(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO"));
    }
};

// Joined out of line: GCC 12 warns falsely (-Warray-bounds) on chains of inlined string sums.
[[gnu::noinline]] std::string junta_pdv(std::initializer_list<std::string_view> partes) {
    std::string texto;
    for (std::string_view parte : partes) {
        texto.append(parte);
    }
    return texto;
}

// The stock set by prepara as product|stock, followed after g by the grade rows as SEQ|stock.
const char* const kInicialPdv = "10|100 11|50 20|30 21|40 22|60 23|5 g1|30 2|20";
// After selling 2 of product 11 and 2 of product 20. The barcode of item 1 also takes grade row 1
// from 30 to 28. Product 20 draws its components along: 21 falls by 1 and 22 by 4, that is 0.5 and
// 2 per unit sold.
const char* const kVendido = "10|100 11|48 20|28 21|39 22|56 23|5 g1|28 2|20";
// Costs are multiplied by the quantity, 2 x 20 = 40 and 2 x 19 = 38 for product 11, while its
// total of 80 and discount of 1 are taken from the item as they stand.
const char* const kMes = "M[11|2|80|40|38|1 20|2|180|100|100|0]";
// A reversal leaves the month's rows in place with zeros, unlike M[], where nothing was posted.
const char* const kMesZerado = "M[11|0|0|0|0|0 20|0|0|0|0|0]";

// The coupon's document decides whether it moves stock: with "NF" neither the sale nor the
// cancellation touches stock or month, with "OS" both do. No case inserts a title, so T0 holds
// throughout.
TEST_F(PontoVendaTest, InvoicedCouponItemsMoveStockAndMonthlySalesAndCancellingReverses) {
    struct Caso {
        const char* nome;
        const char* status;
        const char* documento;
        std::vector<const char*> comandos;
        std::string esperado;
    } const casos[] = {
        {"items of an invoiced coupon take stock, components and grade out",
         "Faturado",
         "",
         {},
         junta_pdv({kVendido, " ", kMes, " T0 OFaturada"})},
        {"items of an open coupon move nothing",
         "Aberto",
         "",
         {},
         junta_pdv({kInicialPdv, " M[] T0 OFaturada"})},
        {"a coupon of an invoice leaves stock to the invoice",
         "Faturado",
         "NF",
         {},
         junta_pdv({kInicialPdv, " M[] T0 OFaturada"})},
        {"deleting an invoiced item puts it back",
         "Faturado",
         "",
         {"DELETE FROM MOV_IT_CUPOM_FISCAL WHERE SEQ = 1"},
         "10|100 11|50 20|28 21|39 22|56 23|5 g1|30 2|20 M[11|0|0|0|0|0 20|2|180|100|100|0] T0 "
         "OFaturada"},
        {"cancelling reverses stock and month, keeps the month's rows and deletes the titles",
         "Faturado",
         "",
         {"UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado'"},
         junta_pdv({kInicialPdv, " ", kMesZerado, " T0 OFaturada"})},
        {"cancelling a coupon of a service order reopens the order",
         "Faturado",
         "OS",
         {"UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado'"},
         junta_pdv({kInicialPdv, " ", kMesZerado, " T0 OFechada"})},
        {"cancelling a coupon of an invoice only deletes the titles",
         "Faturado",
         "NF",
         {"UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado'"},
         junta_pdv({kInicialPdv, " M[] T0 OFaturada"})},
        {"cancelling a coupon never invoiced does nothing",
         "Aberto",
         "",
         {"UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado'"},
         junta_pdv({kInicialPdv, " M[] T0 OFaturada"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must precede itens, because an item moves stock as it is inserted, judged by its
        // coupon's status and document.
        prepara(c.status, c.documento);
        itens();
        for (const char* comando : c.comandos) {
            sql(QString::fromUtf8(comando));
        }
        EXPECT_EQ(efeitos(), c.esperado);
    }
    // Reads what the last case left: cancelling the coupon did not change the status of its items.
    // A new last case that deletes or alters an item would change this result.
    EXPECT_EQ(juntas(QStringLiteral("SELECT SEQ, PRODUTO, STATUS FROM "
                                    "PRO_MOV_IT_CUPOM_FISCAL('Select', 1, '001', 2024, 1)")),
              "1|11|Faturado 2|20|Faturado 3|10|Cancelado");
    EXPECT_EQ(juntas(QStringLiteral("SELECT SEQ FROM "
                                    "PRO_MOV_IT_CUPOM_FISCAL('Outro', 1, '001', 2024, 1)")),
              "");
}

// A card sale leaves two titles of the coupon: the customer's, settled by the card, and the
// card operator's, still open. Cancelling the coupon takes both; another coupon's stay.
TEST_F(PontoVendaTest, CancellingAnInvoicedCouponDeletesItsCustomersAndCardOperatorsTitles) {
    const struct {
        const char* nome;
        const char* status;
        // Customer, number and till of the titles left. Under "Faturado" number 1 of till 001 goes
        // for both customers, so the customer plays no part in the match, while number 2 and till
        // 002 stay.
        const char* restantes;
    } casos[] = {
        {"invoiced: every title of the coupon goes", "Faturado", "200|2|001 300|1|002"},
        {"never invoiced: nothing goes", "Aberto", "200|1|001 200|2|001 300|1|001 300|1|002"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.status, "");
        // Customer, number and till; the till keeps its SQL quotes, as it goes into the statement
        // unquoted.
        for (const char* t : {"200, 1, '001'", "300, 1, '001'", "200, 2, '001'", "300, 1, '002'"}) {
            const QStringList v = QString::fromLatin1(t).split(QStringLiteral(", "));
            sql(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                               "NUMERO, SERIE, PARCELA, VALOR, SALDO) VALUES (1, %3, 'CF', %1, %2, "
                               "'2024', 1, 50, 50)")
                    .arg(v[0], v[1], v[2]));
        }
        sql(QStringLiteral("UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado'"));
        EXPECT_EQ(juntas(QStringLiteral("SELECT CLIENTE, NUMERO, CAIXA FROM MOV_CONTAS_RECEBER "
                                        "ORDER BY CLIENTE, NUMERO, CAIXA")),
                  c.restantes);
    }
}

// From a balance of 200 a supply of 50 gives 250, whether posted as credit or, in the accounting
// orientation, as debit: the setting swaps the column, not the direction. A withdrawal gives 150.
// The mirror row is written even when nothing is posted.
TEST_F(PontoVendaTest, CashSupplyAndWithdrawalPostToTheStatementAndEveryLineIsMirrored) {
    struct Caso {
        const char* nome;
        // This flag and the next three use '2' for yes and '1' for no.
        const char* controla;
        const char* contabil;
        const char* suprimento;
        const char* sangria;
        const char* esperado;
    } const casos[] = {
        {"a supply is money in: a credit of the statement", "2", "1", "2", "1",
         "1|CF|1|2024|SUPRIMENTO DO CAIXA|SUPRIMENTO DO CAIXA|0|50|250 E1"},
        {"in the accounting orientation a supply is a debit", "2", "2", "2", "1",
         "1|CF|1|2024|SUPRIMENTO DO CAIXA|SUPRIMENTO DO CAIXA|50|0|250 E1"},
        {"a withdrawal is a debit of the statement", "2", "1", "1", "2",
         "1|CF|1|2024|SANGRIA DO CAIXA|SANGRIA DO CAIXA|50|0|150 E1"},
        {"a line flagged both ways is a supply", "2", "1", "2", "2",
         "1|CF|1|2024|SUPRIMENTO DO CAIXA|SUPRIMENTO DO CAIXA|0|50|250 E1"},
        {"without cash-flow control nothing is posted", "1", "1", "2", "1", " E1"},
        {"an ordinary payment posts nothing", "2", "1", "1", "1", " E1"},
    };
    // Inserted once; after the statement is cleared, each case starts from 200 again.
    sql(
        QStringLiteral("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, SALDO) "
                       "VALUES (1, 4, 'CAIXA', 200)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The mirror is emptied first, because a payment line with a mirror row refuses to be
        // deleted.
        sqls({"DELETE FROM MOV_CUPOM_PAGTO_ESPELHO_2",
              "DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "DELETE FROM CAD_IT_CONTA"});
        // Both settings must be in place before the payment line, whose insert does the posting.
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '%1', "
                           "UTILIZA_FINANCEIRO_CONTABIL = '%2'")
                .arg(QLatin1String(c.controla), QLatin1String(c.contabil)));
        sql(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                           "NUMERO, CONDICAO_PAGAMENTO, CONTA, VALOR, SUPRIMENTO_CAIXA, "
                           "SANGRIA_CAIXA) VALUES (1, '001', 2024, 1, 1, 4, 50, '%1', '%2')")
                .arg(QLatin1String(c.suprimento), QLatin1String(c.sangria)));
        EXPECT_EQ(juntas(QStringLiteral("SELECT CLIENTE, DOCUMENTO, NUMERO, SERIE, HISTORICO, "
                                        "REFERENCIA, DEBITO, CREDITO, SALDO FROM CAD_IT_CONTA")) +
                      " E" +
                      valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_PAGTO_ESPELHO_2")),
                  c.esperado);
    }
    // A mirrored line cannot be deleted: coupons are cancelled, never deleted, and the mirror
    // keeps the cash postings from vanishing.
    EXPECT_ANY_THROW(sql(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO")));
}

TEST_F(PontoVendaTest, AReductionZStartsPendingAndIsMirrored) {
    // The insert asks for 'Enviado' and receipt 'ABC', yet the row must be stored as Pendente with
    // a blank receipt.
    sql(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, STATUS_ENVIO, "
                       "RECIBO_PAF_ECF) VALUES (1, 1, 'Enviado', 'ABC')"));
    EXPECT_EQ(juntas(QStringLiteral("SELECT STATUS_ENVIO, RECIBO_PAF_ECF FROM "
                                    "MOV_CUPOM_FISCAL_REDUCAO_Z")) +
                  " " + valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2")),
              "Pendente| 1");
    // A mirrored Reduction Z stays protected: its mirror keeps it from being deleted.
    EXPECT_ANY_THROW(sql(QStringLiteral("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z")));
}

TEST_F(PontoVendaTest, ReadsAndStepsThroughTheCouponsOfOneTillAndYear) {
    // Till 002 and the year 2023 must stay out of the results: 9 is not the last number of till
    // 001, and Prior from 3 does not fall back to number 1 of the year before.
    sqls(
        {"INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, TIPO_DOCUMENTO) "
         "VALUES (1, '001', 2024, 3, 'CM')",
         "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, TIPO_DOCUMENTO) "
         "VALUES (1, '001', 2024, 5, 'XX')",
         "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, TIPO_DOCUMENTO) "
         "VALUES (1, '001', 2024, 7, 'RV')",
         "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (1, '002', 2024, 9)",
         "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (1, '001', 2023, 1)"});
    struct Caso {
        const char* evento;
        const char* caixa;
        int ano;
        int numero;
        // Stepping stops at the ends, so Prior from 3 stays on 3 and Next from 7 on 7. The given
        // number need not exist: Prior from 99 finds 7. A till without coupons gives a row of
        // nulls for Next but 0 for "Busca Ultimo", and an unknown event gives no row.
        const char* esperado;
    } const casos[] = {
        {"Select", "001", 2024, 3, "3|CM|Conferencia de Mesa"},
        {"Select", "001", 2024, 5, "5|XX|"},
        {"Select", "001", 2024, 4, "null|null|null"},
        {"Prior", "001", 2024, 5, "3|CM|Conferencia de Mesa"},
        {"Prior", "001", 2024, 3, "3|CM|Conferencia de Mesa"},
        {"Prior", "001", 2024, 99, "7|RV|Registro de Venda"},
        {"Next", "001", 2024, 5, "7|RV|Registro de Venda"},
        {"Next", "001", 2024, 7, "7|RV|Registro de Venda"},
        {"Next", "001", 2024, 0, "3|CM|Conferencia de Mesa"},
        {"Next", "003", 2024, 0, "null|null|null"},
        {"Busca Ultimo", "001", 2024, 0, "7|null|null"},
        {"Busca Ultimo", "003", 2024, 0, "0|null|null"},
        {"Outro", "001", 2024, 3, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.evento) + " " + c.caixa + " " + std::to_string(c.numero));
        // The first arg call fills %1 and %2; the later ones take the lowest marker left, so ano
        // must come before numero.
        EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO, TIPO_DOCUMENTO, DESCRICAO_TIPO_DOCUMENTO "
                                        "FROM PRO_MOV_CUPOM_FISCAL('%1', 1, '%2', %3, %4)")
                             .arg(QLatin1String(c.evento), QLatin1String(c.caixa))
                             .arg(c.ano)
                             .arg(c.numero)),
                  c.esperado);
    }
}

}  // namespace
}  // namespace zx
