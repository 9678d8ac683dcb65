/*
 * Checks how changes to sales invoices, orders, industrialisation returns and promotion tables
 * spread to stock, monthly sales, reservations and titles. The invoice tests mostly have
 * prepara_nota rebuild a known state, change the STATUS of invoice 1 through status, and compare
 * the texts from estoques and efeitos. What happens depends on the old status together with the
 * new one, so the starting status handed to prepara_nota matters as much as the steps after it.
 * The expected figures are worked out from the seeded quantities, and changing a seed means
 * recalculating them.
 */
#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Stock as estoques prints it: product and quantity, then after the "g" the grade rows by SEQ. It
// must agree with the two stock updates in prepara_nota, which write these very quantities.
const char* const kEstoqueInicial = "10|100 11|50 20|30 21|40 22|60 23|5 g1|30 2|20";

// Holds the seeding, the status change and the readers shared by the tests. Tests on orders,
// returns and promotions seed their own rows and skip prepara_nota.
class VendasTest : public test::LogicaServidorTest {
protected:
    // Invoice 1 of series 1 in `status`: 5 of product 11 (grade row 1) and 2 of the composed
    // product 20, both from the approved order 700, 3 of product 10 under a nature that moves
    // no stock, and an item without product; one receivable title. The order holds 10 of
    // product 11 with 8 invoiced and 2 of product 20; both products have stock reserved.
    void prepara_nota(const char* status, const char* carregamento_automatico = "1") {
        // Clears the rows of the previous case, items before their headers. Stock is set only
        // after this, so any change to it caused by the deletions is overwritten. Tables outside
        // this list, such as the referenced invoices, are left to the test that fills them.
        for (const char* t :
             {"MOV_IT_NOTA_VENDA_PRODUTO", "MOV_NOTA_FISCAL_VENDA", "MOV_VENDA_MENSAL_PRODUTO",
              "MOV_IT_PEDIDO_VENDA", "MOV_PEDIDO_VENDA", "MOV_CONTAS_RECEBER"}) {
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        }
        // The reservations 4 and 2 are written directly rather than earned by approving the order.
        // They differ from 0, the value after invoicing, so a case can tell a released reservation
        // from one that was left alone.
        sql(
            QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = CASE CADASTRO WHEN 10 THEN 100 "
                           "WHEN 11 THEN 50 WHEN 20 THEN 30 WHEN 21 THEN 40 WHEN 22 THEN 60 "
                           "ELSE 5 END, ESTOQUE_EMPENHADO = CASE CADASTRO WHEN 11 THEN 4 "
                           "WHEN 20 THEN 2 ELSE 0 END"));
        // Grade row 1 is the one behind the bar code on the invoice's first item; row 2 stays at
        // 20 throughout and shows that the other row is not touched.
        sql(QStringLiteral(
            "UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET ESTOQUE = IIF(SEQ = 1, 30, 20)"));
        // Carrier 300 is the one named on the invoice. With '2' its invoices count as handed over
        // on authorisation, with '1' they do not.
        sql(QStringLiteral("UPDATE CAD_PESSOA SET TRA_CARREGAMENTO_AUTOMATICO = '%1' "
                           "WHERE CADASTRO = 300")
                .arg(QLatin1String(carregamento_automatico)));
        // Headers precede their items, and the order precedes the invoice items that point to it.
        // Each invoice item tests one rule: a product with a grade, a composed product, a nature
        // that leaves stock and sales alone, and a missing product. Costs are per unit, so 5 of
        // product 11 at 20 and 19 make 100 and 95 in the monthly sales.
        const QString comandos[] = {
            "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, CLIENTE) "
            "VALUES (1, 700, 'Aprovado', 200)",
            "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
            "QUANTIDADE_FATURADA, ITEM_CANCELADO) VALUES (1, 700, 1, 11, 10, 8, 'Não')",
            "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
            "QUANTIDADE_FATURADA, ITEM_CANCELADO) VALUES (1, 700, 2, 20, 2, 0, 'Não')",
            QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, "
                           "EMISSAO, CLIENTE, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, "
                           "NATUREZA_OPERACAO_01, TRANSPORTADORA, TOTAL_NOTA, VENDEDOR) "
                           "VALUES (1, '1', 1, '%1', '2024-03-10', 200, '1', '1', '5102', 300, "
                           "410, 7)")
                .arg(QString::fromUtf8(status)),
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "CODIGO_BARRA, QUANTIDADE, TOTAL, PRECO_CUSTO, CUSTO_MEDIO, VALOR_DESCONTO_RATEADO, "
            "NATUREZA_OPERACAO, NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) "
            "VALUES (1, '1', 1, 1, 11, '7890000000111', 5, 200, 20, 19, 1.5, '5102', 700, 1)",
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, TOTAL, PRECO_CUSTO, CUSTO_MEDIO, VALOR_DESCONTO_RATEADO, "
            "NATUREZA_OPERACAO, NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) "
            "VALUES (1, '1', 1, 2, 20, 2, 180, 50, 50, 0, '5102', 700, 2)",
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, TOTAL, NATUREZA_OPERACAO) VALUES (1, '1', 1, 3, 10, 3, 30, '5949')",
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, TOTAL, NATUREZA_OPERACAO) VALUES (1, '1', 1, 4, NULL, 9, 90, '5102')",
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, VENDEDOR) VALUES (1, 'NF', 'NF', 200, 1, '1', 1, 7)",
        };
        for (const auto& c : comandos) {
            sql(c);
        }
    }

    // Always acts on invoice 1, so other invoices in a test need their own UPDATE. The trigger
    // sees the stored status as the old one, which makes the order of successive calls
    // significant.
    void status(const char* novo) {
        sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = '%1' WHERE NUMERO = 1")
                .arg(QString::fromUtf8(novo)));
    }

    // Monthly sales, order status and invoiced quantities, reserved stock, titles, delivery.
    std::string efeitos() {
        // Sections are M (monthly sales), P (order status, then invoiced quantity per item), R
        // (reserved stock), T (number of titles) and N (delivery mark and date). An empty table
        // gives empty brackets: M[] means no sale was ever recorded, whereas a cancelled sale
        // keeps its row with zeros.
        return "M[" +
               juntas(QStringLiteral(
                   "SELECT PRODUTO, ANO, MES, QUANTIDADE, TOTAL, TOTAL_PRECO_CUSTO, "
                   "TOTAL_CUSTO_MEDIO, TOTAL_DESCONTO_RATEADO FROM MOV_VENDA_MENSAL_PRODUTO "
                   "ORDER BY PRODUTO")) +
               "] P[" + juntas(QStringLiteral("SELECT STATUS FROM MOV_PEDIDO_VENDA")) + " " +
               juntas(QStringLiteral("SELECT SEQ, QUANTIDADE_FATURADA FROM MOV_IT_PEDIDO_VENDA "
                                     "ORDER BY SEQ")) +
               "] R[" +
               juntas(QStringLiteral("SELECT CADASTRO, ESTOQUE_EMPENHADO FROM CAD_PRODUTO "
                                     "WHERE CADASTRO IN (11, 20) ORDER BY 1")) +
               "] T[" + valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")) + "] N[" +
               juntas(QStringLiteral("SELECT ENTREGUE_TRANSPORTADORA, DATA_ENTREGUE_TRANSPORTADORA "
                                     "FROM MOV_NOTA_FISCAL_VENDA")) +
               "]";
    }
};

// Each case takes a fresh invoice through its status changes and compares the final state.
// Invoiced quantity is capped at what was ordered: 8 + 5 = 13 becomes 10 on item 1. Cancelling
// then takes off the full 5, so the item ends at 5 instead of the original 8, and the order
// becomes "Pendente" rather than "Aprovado".
TEST_F(VendasTest, StatusChangesOfASalesInvoiceMoveAndUndoStockSalesOrdersAndTitles) {
    // Stock after authorisation. Product 11 drops by 5 (50 to 45), and so does its grade row (30
    // to 25). Product 20 drops by 2, and those two units also draw 1 of component 21 and 4 of
    // component 22. Product 10 stays at 100 because its item has the nature 5949.
    const char* const faturada_estoque = "10|100 11|45 20|28 21|39 22|56 23|5 g1|25 2|20";
    struct Caso {
        const char* nome;
        // Decides which transitions can match. Authorising from "NFE Gerada" moves stock, from
        // "NFE Pendente" it triggers only the automatic loading, and from "NFE Enviada" nothing at
        // all.
        const char* inicial;
        const char* carregamento;
        // Applied one after the other to the same invoice, with the check after the last one.
        // Cancellation is listed after the authorisation because it has to undo that one's
        // effects.
        std::vector<const char*> status;
        bool exclui;
        const char* estoque;
        const char* efeitos;
    } const casos[] = {
        {"authorising takes stock, grade and components out and invoices the order",
         "NFE Gerada",
         "1",
         {"NFE Autorizada"},
         false,
         faturada_estoque,
         "M[11|2024|3|5|200|100|95|1.5 20|2024|3|2|180|100|100|0] P[Faturado 1|10 2|2] R[11|0 "
         "20|0] T[1] N[null|null]"},
        {"a paper invoice does the same",
         "Pendente",
         "1",
         {"Faturada"},
         false,
         faturada_estoque,
         "M[11|2024|3|5|200|100|95|1.5 20|2024|3|2|180|100|100|0] P[Faturado 1|10 2|2] R[11|0 "
         "20|0] T[1] N[null|null]"},
        {"cancelling puts everything back but the reservation and deletes the titles",
         "NFE Gerada",
         "1",
         {"NFE Autorizada", "NFE Cancelada"},
         false,
         kEstoqueInicial,
         "M[11|2024|3|0|0|0|0|0 20|2024|3|0|0|0|0|0] P[Pendente 1|5 2|0] R[11|0 20|0] T[0] "
         "N[null|null]"},
        {"a denied invoice that was never authorised only refreshes its titles",
         "NFE Gerada",
         "1",
         {"NFE Denegada"},
         false,
         kEstoqueInicial,
         "M[] P[Aprovado 1|8 2|0] R[11|4 20|2] T[1] N[null|null]"},
        {"voiding deletes the titles only",
         "NFE Gerada",
         "1",
         {"NFE Inutilizada"},
         false,
         kEstoqueInicial,
         "M[] P[Aprovado 1|8 2|0] R[11|4 20|2] T[0] N[null|null]"},
        {"automatic loading marks the invoice delivered and the order in transport",
         "NFE Gerada",
         "2",
         {"NFE Autorizada"},
         false,
         faturada_estoque,
         "M[11|2024|3|5|200|100|95|1.5 20|2024|3|2|180|100|100|0] P[Em Transporte 1|10 2|2] R[11|0 "
         "20|0] T[1] "
         "N[2|2024-03-10]"},
        {"from NFE Pendente only the loading happens",
         "NFE Pendente",
         "2",
         {"NFE Autorizada"},
         false,
         kEstoqueInicial,
         "M[] P[Em Transporte 1|8 2|0] R[11|4 20|2] T[1] N[2|2024-03-10]"},
        {"NFE Enviada matches no transition",
         "NFE Enviada",
         "1",
         {"NFE Autorizada"},
         false,
         kEstoqueInicial,
         "M[] P[Aprovado 1|8 2|0] R[11|4 20|2] T[1] N[null|null]"},
        {"deleting an authorised invoice deletes its titles and moves nothing back",
         "NFE Gerada",
         "1",
         {"NFE Autorizada"},
         true,
         faturada_estoque,
         "M[11|2024|3|5|200|100|95|1.5 20|2024|3|2|180|100|100|0] P[Faturado 1|10 2|2] R[11|0 "
         "20|0] T[0] N[]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara_nota(c.inicial, c.carregamento);
        for (const char* s : c.status) {
            status(s);
        }
        // Deletion removes the titles but gives nothing back: stock, monthly sales and the order
        // keep their authorised figures, and only T and N change.
        if (c.exclui) {
            sql(QStringLiteral("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 1"));
        }
        EXPECT_EQ(estoques(), c.estoque);
        EXPECT_EQ(efeitos(), c.efeitos);
    }
}

// An NFC-e lives the NF-e's life under its own words: the same status changes move the same
// stock, monthly sales, orders and titles.
TEST_F(VendasTest, AnNfceMovesStockOrdersAndTitlesAsAnNfeDoes) {
    // State after prepara_nota with nothing moved. Several cases expect exactly this text, since
    // denying or cancelling an invoice that was never authorised must not return stock that never
    // left.
    const std::string intacta =
        std::string(kEstoqueInicial) + " M[] P[Aprovado 1|8 2|0] R[11|4 20|2] T[1] N[null|null]";
    const std::string autorizada =
        "10|100 11|45 20|28 21|39 22|56 23|5 g1|25 2|20 "
        "M[11|2024|3|5|200|100|95|1.5 20|2024|3|2|180|100|100|0] P[Faturado 1|10 2|2] "
        "R[11|0 20|0] T[1] N[null|null]";
    // Stock is back at its starting figures, but the reservations stay at 0 and the monthly rows
    // remain with zeros. Denying an authorised invoice must end in this same state as cancelling
    // it.
    const std::string cancelada = std::string(kEstoqueInicial) +
                                  " M[11|2024|3|0|0|0|0|0 20|2024|3|0|0|0|0|0] P[Pendente 1|5 2|0] "
                                  "R[11|0 20|0] T[0] N[null|null]";
    // Differs from the untouched state only in T: voiding removes the title and moves nothing
    // else, whether the invoice was generated or still pending.
    const std::string inutilizada =
        std::string(kEstoqueInicial) + " M[] P[Aprovado 1|8 2|0] R[11|4 20|2] T[0] N[null|null]";
    struct Passo {
        const char* estado;  // after the kind's prefix
        // Points to one of the strings above, which several steps share. Those strings must be
        // declared before the cases and live as long as they do.
        const std::string* efeitos;
    };
    struct Caso {
        const char* nome;
        const char* inicial;
        std::vector<Passo> passos;
    } const casos[] = {
        {"authorised, then cancelled", "Gerada",
         {{"Autorizada", &autorizada}, {"Cancelada", &cancelada}}},
        {"authorised, then denied", "Gerada", {{"Autorizada", &autorizada}, {"Denegada", &cancelada}}},
        {"denied without authorisation", "Gerada", {{"Denegada", &intacta}}},
        {"reported cancelled without authorisation", "Gerada", {{"Cancelada", &intacta}}},
        {"voided when generated", "Gerada", {{"Inutilizada", &inutilizada}}},
        {"voided when pending", "Pendente", {{"Inutilizada", &inutilizada}}},
        {"authorised from pending", "Pendente", {{"Autorizada", &intacta}}},
        {"authorised from sent", "Enviada", {{"Autorizada", &intacta}}},
    };
    // The prefixes end in a space because the case words are appended directly: "NFCE " and
    // "Gerada" give the status "NFCE Gerada". Both kinds run through the same cases against the
    // same texts, so any difference between them fails.
    for (const char* prefixo : {"NFE ", "NFCE "}) {
        for (const auto& c : casos) {
            // Rebuilds the state once per case, not per step: the later step of a case must start
            // from what the earlier one left. The carrier's automatic loading keeps its default
            // '1', hence the null delivery in the expected texts.
            prepara_nota((std::string(prefixo) + c.inicial).c_str());
            for (const auto& p : c.passos) {
                SCOPED_TRACE(std::string(prefixo) + c.nome + ": " + p.estado);
                status((std::string(prefixo) + p.estado).c_str());
                // Compared after every step, so a wrong authorisation is reported where it happens
                // instead of being hidden by a cancellation that reverses it.
                EXPECT_EQ(estoques() + " " + efeitos(), *p.efeitos);
            }
        }
    }
}

// Changes to an invoice are copied to its receivable while the status stays put. The title starts
// with customer 200 and seller 7, as prepara_nota stores it.
TEST_F(VendasTest, TitlesFollowTheInvoiceAndItsAgreementParty) {
    prepara_nota("NFE Pendente");
    sql(
        QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET VENDEDOR = 9, PLANO_CONTAS = '01.01' "
                       "WHERE NUMERO = 1"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT CLIENTE, VENDEDOR, PLANO_CONTAS FROM MOV_CONTAS_RECEBER")),
        "200|9|01.01");
    // The agreement party takes the receivables over, and keeps them on the next change.
    sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET CONVENIO = 100 WHERE NUMERO = 1"));
    // Touches only the seller. The title now stands under party 100 instead of customer 200, so
    // this update must still find it there and must not hand it back to 200.
    sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET VENDEDOR = 8 WHERE NUMERO = 1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CLIENTE, VENDEDOR FROM MOV_CONTAS_RECEBER")), "100|8");
    // Voiding has to reach the title under the agreement party too; a search by the invoice's
    // customer 200 would miss it and leave the count at 1.
    status("NFE Inutilizada");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")), "0");
}

// An entry invoice's titles are payables "NE" under its customer: they follow the invoice's
// party, chart of accounts and cost centre, and go with its cancellation or deletion; the
// receivables of another invoice with the same number stay.
TEST_F(VendasTest, AnEntryInvoicesPayablesFollowItAndGoWithIt) {
    // Supplies invoice 1 with its receivable as a bystander; the title must still be there at the
    // end.
    prepara_nota("NFE Pendente");
    // Two entry invoices (NOTA_FISCAL_ENTRADA '2') are seeded, each with a payable and a
    // receivable of the same number. Number 3 goes through changes and cancellation, number 4
    // through deletion.
    for (int n : {3, 4}) {
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, "
                           "EMISSAO, CLIENTE, NOTA_FISCAL_ENTRADA) VALUES (1, '1', %1, "
                           "'NFE Gerada', '2024-03-12', 200, '2')")
                .arg(n));
        sql(QStringLiteral("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, "
                           "SERIE, PARCELA, VALOR, SALDO) VALUES (1, 'NE', 200, %1, '1', 1, 70, 70)")
                .arg(n));
        sql(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                           "NUMERO, SERIE, PARCELA) VALUES (1, 'NF', 'NF', 200, %1, '1', 1)")
                .arg(n));
    }
    const QString pagar = QStringLiteral(
        "SELECT NUMERO, FORNECEDOR, PLANO_CONTAS, CENTRO_CUSTO FROM MOV_CONTAS_PAGAR ORDER BY 1");
    // The customer changes in the same statement as the accounts, so the payable still stored
    // under 200 has to be found by the old customer before it can move to 100. Invoice 4's payable
    // must keep its nulls.
    sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET CLIENTE = 100, PLANO_CONTAS = '02.01', "
                       "CENTRO_CUSTO = 5 WHERE NUMERO = 3"));
    EXPECT_EQ(juntas(pagar), "3|100|02.01|5 4|200|null|null");
    // Authorised first, so that the cancellation that follows is one of an authorised invoice.
    sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE NUMERO = 3"));
    sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Cancelada' WHERE NUMERO = 3"));
    EXPECT_EQ(juntas(pagar), "4|200|null|null");
    sql(QStringLiteral("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 4"));
    EXPECT_EQ(juntas(pagar), "");
    // The receivables of 3 and 4 share number, series and customer 200 with the payables that are
    // gone, and yet survive: removal for an entry invoice is confined to payables.
    EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO FROM MOV_CONTAS_RECEBER ORDER BY 1")), "1 3 4");
}

// The return may be an NF-e or an NFC-e: the marks follow its authorisation and cancellation.
TEST_F(VendasTest, AnAuthorisedReturnMarksTheInvoicesItRefersToAndCancellingClearsThem) {
    const QString chave = QStringLiteral("35240311222333000144550010000000011000000017");
    // The same 44-digit key cut into groups of four, which gives 11 groups and 10 spaces. The
    // return refers to the invoice in this form while the invoice stores the key unbroken, so the
    // mark appears only if the spaces are ignored in the comparison.
    QString agrupada;
    for (int i = 0; i < 44; i += 4) {
        agrupada += (i ? QStringLiteral(" ") : QString()) + chave.mid(i, 4);
    }
    for (const char* prefixo : {"NFE", "NFCE"}) {
        SCOPED_TRACE(prefixo);
        prepara_nota("NFE Autorizada");
        // prepara_nota does not clear this table, and the second round inserts the same reference
        // again under invoice 2.
        sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_VENDA_REFERENCIADA"));
        sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET IDENTIFICACAO_ARQUIVO_XML_NFE = '%1' "
                           "WHERE NUMERO = 1")
                .arg(chave));
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, "
                           "EMISSAO, CLIENTE, NOTA_FISCAL_ENTRADA, FINALIDADE_EMISSAO_NFE) "
                           "VALUES (1, '1', 2, '%1 Gerada', '2024-03-11', 200, '2', 'Devolução')")
                .arg(QLatin1String(prefixo)));
        sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, "
                           "SEQ, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, '1', 2, 1, '%1')")
                .arg(agrupada));
        const QString devolvido =
            QStringLiteral("SELECT DEVOLVIDO FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 1");
        // The order matters: the mark "2" must be there before the cancellation can show that it
        // is taken away. Naming std::pair in the first element gives the list its type, so the
        // second can be plain braces.
        for (const auto& [estado, marca] : {std::pair{"Autorizada", "2"}, {"Cancelada", "null"}}) {
            sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = '%1 %2' WHERE NUMERO = 2")
                    .arg(QLatin1String(prefixo), QLatin1String(estado)));
            EXPECT_EQ(valor(devolvido), marca) << estado;
        }
    }
}

// Open quantity is ordered less invoiced: item 1 gives 10 - 4 = 6, and item 2 would add 5 but is
// cancelled, so an approved order reserves 6. Billing releases it only when the coupon columns are
// filled; without them the 6 stay reserved.
TEST_F(VendasTest, AnOrderReservesItsOpenQuantityWhenApprovedAndReleasesItOnce) {
    struct Caso {
        const char* nome;
        std::vector<const char*> passos;  // status words, "ECF" fills the coupon columns
        const char* reservado;
    } const casos[] = {
        {"a pending order cancelled reserves nothing", {"Cancelado"}, "0"},
        {"cancelling an approved order releases it", {"Aprovado", "Cancelado"}, "0"},
        {"billing through a coupon releases it", {"Aprovado", "ECF", "Faturado"}, "0"},
        {"billing without coupon columns keeps it", {"Aprovado", "Faturado"}, "6"},
        {"approval reserves the open quantity of items that are not cancelled", {"Aprovado"}, "6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM MOV_IT_PEDIDO_VENDA"));
        sql(QStringLiteral("DELETE FROM MOV_PEDIDO_VENDA"));
        // HASH_MD5 is cleared for every case, so the hash checked after the loop must have been
        // written during the last one. That case has to remain one that changes the reservation.
        sql(QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE_EMPENHADO = 0, HASH_MD5 = NULL"));
        // Stored as "Pendente" and filled with items before the steps run, so that approval is a
        // real change of status and finds the items it reserves for.
        sql(
            QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS) "
                           "VALUES (1, 800, 'Pendente')"));
        sql(
            QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                           "QUANTIDADE, QUANTIDADE_FATURADA, ITEM_CANCELADO) "
                           "VALUES (1, 800, 1, 10, 10, 4, 'Não')"));
        sql(
            QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                           "QUANTIDADE, QUANTIDADE_FATURADA, ITEM_CANCELADO) "
                           "VALUES (1, 800, 2, 10, 5, 0, 'Sim')"));
        for (const char* p : c.passos) {
            // "ECF" is not a status but a marker for filling the three coupon columns. It stands
            // before "Faturado" in its case, since the columns must be in place when the billing
            // is processed.
            if (QLatin1String(p) == QLatin1String("ECF")) {
                sql(
                    QStringLiteral("UPDATE MOV_PEDIDO_VENDA SET CAIXA_ECF = 1, ANO_ECF = 2024, "
                                   "NUMERO_ECF = 55"));
            } else {
                sql(QStringLiteral("UPDATE MOV_PEDIDO_VENDA SET STATUS = '%1'")
                        .arg(QLatin1String(p)));
            }
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT ESTOQUE_EMPENHADO FROM CAD_PRODUTO "
                                       "WHERE CADASTRO = 10")),
                  c.reservado);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM CAD_PRODUTO WHERE CADASTRO = 10")),
              valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA('110') FROM RDB$DATABASE")));
}

// Invoice items are tied to a return by its number and the product, not by SEQ. The return is
// "Faturado Parcial" while some of its items are billed, "Faturado" once all are, and goes back
// the same way when invoice items are deleted.
TEST_F(VendasTest, InvoiceItemsBillAndUnbillTheItemsOfAnIndustrialisationReturn) {
    sql(
        QStringLiteral("INSERT INTO MOV_RETORNO_INDUSTRIALIZACAO (EMPRESA, NUMERO, STATUS) "
                       "VALUES (1, 5, 'Confirmado')"));
    // Product 10 appears twice on purpose, to show that one invoice item bills both of its rows.
    for (const auto& [seq, produto] : {std::pair{1, 10}, {2, 10}, {3, 11}}) {
        sql(QStringLiteral("INSERT INTO MOV_IT_RETORNO_INDUSTRIALIZACAO (EMPRESA, NUMERO, SEQ, "
                           "PRODUTO) VALUES (1, 5, %1, %2)")
                .arg(seq)
                .arg(produto));
    }
    // Reads the return's status followed by the invoice number on each of its items. It queries
    // the tables again at each call, so it can be compared after every step.
    const auto retorno = [this] {
        return valor(QStringLiteral("SELECT STATUS FROM MOV_RETORNO_INDUSTRIALIZACAO")) + " " +
               juntas(QStringLiteral("SELECT SEQ, NUMERO_NOTA_VENDA FROM "
                                     "MOV_IT_RETORNO_INDUSTRIALIZACAO ORDER BY SEQ"));
    };
    const QString item = QStringLiteral(
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
        "NUMERO_RET_INDUSTRIALIZACAO) VALUES (1, '1', 9, %1, %2, 1, %3)");
    // Same product as return items 1 and 2 but without a return number, so it must not bill them.
    sql(item.arg(1).arg(10).arg(QStringLiteral("NULL")));
    EXPECT_EQ(retorno(), "Confirmado 1|null 2|null 3|null");
    // A single invoice item for product 10 puts invoice 9 on return items 1 and 2. Item 3 has
    // product 11 and stays open, hence "Faturado Parcial".
    sql(item.arg(2).arg(10).arg(5));
    EXPECT_EQ(retorno(), "Faturado Parcial 1|9 2|9 3|null");
    sql(item.arg(3).arg(11).arg(5));
    EXPECT_EQ(retorno(), "Faturado 1|9 2|9 3|9");
    sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE SEQ = 3"));
    EXPECT_EQ(retorno(), "Faturado Parcial 1|9 2|9 3|null");
    // Invoice item 1 still holds product 10, yet both return items are released, because that item
    // never named the return.
    sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE SEQ = 2"));
    EXPECT_EQ(retorno(), "Confirmado 1|null 2|null 3|null");
}

TEST_F(VendasTest, DeletingAPromotionTableDeletesItsItems) {
    sql(QStringLiteral("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO) VALUES (1, 1)"));
    sql(QStringLiteral("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO) VALUES (1, 2)"));
    for (int n : {1, 1, 2}) {
        // Static, so it keeps counting over the iterations: table 1 gets items 1 and 2, table 2
        // gets item 3.
        static int seq = 0;
        sql(QStringLiteral("INSERT INTO MOV_IT_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO, SEQ) "
                           "VALUES (1, %1, %2)")
                .arg(n)
                .arg(++seq));
    }
    // Checks the opposite direction first: deleting the only item of table 2 must leave both
    // headers. It also leaves just the two items of table 1, so a final count of 0 shows that they
    // went with their header.
    sql(QStringLiteral("DELETE FROM MOV_IT_TABELA_PRECO_PROMOCAO WHERE NUMERO = 2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_TABELA_PRECO_PROMOCAO")), "2");
    sql(QStringLiteral("DELETE FROM MOV_TABELA_PRECO_PROMOCAO WHERE NUMERO = 1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_TABELA_PRECO_PROMOCAO")), "0");
}

}  // namespace
}  // namespace zx
