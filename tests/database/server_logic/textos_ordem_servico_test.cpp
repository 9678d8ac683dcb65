/*
 * Runs plain SQL on service orders, pre-sales and their items, then reads what the database itself
 * did to reserved stock, mirror rows and receivable titles. A table-driven test rebuilds a known
 * state for each case, runs its commands in order and compares the outcome with a compact string.
 * The cases of a test share one database, so the rebuild must undo what the previous case left.
 */
#include "database/server_logic/servicos_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zx {
namespace {

class OrdemServicoTest : public test::ServicosTest {
protected:
    // Order 1 "Aberta" of customer 200 with product 10 x 5, product 23 (keeps no stock) x 2 and
    // an item without product; one receivable of the order.
    void prepara_ordem(const char* empenhar) {
        // The reset of ESTOQUE_EMPENHADO comes after the deletes, because deleting an open order
        // releases stock and would move the numbers away from 0 again.
        sqls({"DELETE FROM MOV_CONTAS_RECEBER", "DELETE FROM MOV_IT_ORDEM_SERVICO_ESPELHO",
              "DELETE FROM MOV_IT_ORDEM_SERVICO", "DELETE FROM MOV_ORDEM_SERVICO",
              "UPDATE CAD_PRODUTO SET ESTOQUE_EMPENHADO = 0"});
        // Set before the items go in, because the reservation is made as an item is inserted. '2'
        // turns reserving on, '1' turns it off.
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET EMPENHAR_ORDEM_SERVICO = '%1'")
                .arg(QLatin1String(empenhar)));
        // With the switch on, this reserves 5 of product 10 and nothing else. The title's
        // REFERENCIA, OBSERVACAO and VENDEDOR stay NULL, so a value carried over from the order
        // shows at once.
        sqls(
            {"INSERT INTO CAD_EQUIPAMENTO (EMPRESA, CADASTRO, DESCRICAO) "
             "VALUES (1, 9, 'IMPRESSORA') ",
             "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, STATUS, CLIENTE, DESCRICAO, "
             "EQUIPAMENTO, ATENDENTE) VALUES (1, 1, 'Aberta', 200, 'TROCA', NULL, 7)",
             "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
             "ITEM_CANCELADO) VALUES (1, 1, 1, 10, 5, 'Não')",
             "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
             "ITEM_CANCELADO) VALUES (1, 1, 2, 23, 2, 'Não')",
             "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
             "ITEM_CANCELADO) VALUES (1, 1, 3, NULL, 1, 'Não')",
             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
             "PARCELA) VALUES (1, 'OS', 'OS', 200, 1, '1', 1)"});
    }
    // Gives reserved stock (R), mirror rows (E), items (I) and titles (T). Straight after
    // prepara_ordem("2") it reads R[10|5 23|0] E3 I3 T[200|null|null|null], with columns split by
    // |, rows by a blank, and NULL shown as null.
    std::string efeitos() {
        return "R[" +
               juntas(QStringLiteral("SELECT CADASTRO, ESTOQUE_EMPENHADO FROM CAD_PRODUTO "
                                     "WHERE CADASTRO IN (10, 23) ORDER BY 1")) +
               "] E" + valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_ORDEM_SERVICO_ESPELHO")) +
               " I" + valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_ORDEM_SERVICO")) + " T[" +
               juntas(QStringLiteral("SELECT CLIENTE, REFERENCIA, OBSERVACAO, VENDEDOR "
                                     "FROM MOV_CONTAS_RECEBER")) +
               "]";
    }
};

// The title as prepara_ordem inserts it; a case that expects it claims the title was neither
// deleted nor rewritten.
const char* const kTitulo = "200|null|null|null";

// The titles depend on the status the order comes from as well as the one it goes to: Cancelada
// after Aberta deletes the title, Cancelada after Faturada keeps it. Faturada has already released
// the 5, so a later Cancelada must not release again, which would leave product 10 at -5.
TEST_F(OrdemServicoTest, ItemsAndStatusChangesReserveAndReleaseStockAndKeepTheTitles) {
    struct Caso {
        const char* nome;
        const char* empenhar;
        // Run in order on the fresh order; an empty list checks the inserts alone.
        std::vector<const char*> comandos;
        // Raising the item from 5 to 8 gives 10|8, as the difference of 3 joins the 5 already
        // held. Removing one item gives E2 I2, because its mirror row goes with it. In the last
        // case EQUIPAMENTO alone goes from NULL to 9, and the title stays as it was.
        std::string esperado;
    } const casos[] = {
        {"inserted items reserve and are mirrored, with or without product",
         "2",
         {},
         std::string("R[10|5 23|0] E3 I3 T[") + kTitulo + "]"},
        {"the company's switch off reserves nothing",
         "1",
         {},
         std::string("R[10|0 23|0] E3 I3 T[") + kTitulo + "]"},
        {"concluding keeps the reservation",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Concluida'"},
         std::string("R[10|5 23|0] E3 I3 T[") + kTitulo + "]"},
        {"invoicing releases and keeps the titles",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'"},
         std::string("R[10|0 23|0] E3 I3 T[") + kTitulo + "]"},
        {"a new version releases",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Alterada'"},
         std::string("R[10|0 23|0] E3 I3 T[") + kTitulo + "]"},
        {"cancelling releases and deletes the titles",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Cancelada'"},
         "R[10|0 23|0] E3 I3 T[]"},
        {"back to closed after a cancelled coupon reserves again and deletes the titles",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'",
          "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Fechada'"},
         "R[10|5 23|0] E3 I3 T[]"},
        {"cancelling an invoiced order releases nothing more and keeps the titles",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'",
          "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Cancelada'"},
         std::string("R[10|0 23|0] E3 I3 T[") + kTitulo + "]"},
        {"a cancelled item releases",
         "2",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Sim' WHERE SEQ = 1"},
         std::string("R[10|0 23|0] E3 I3 T[") + kTitulo + "]"},
        {"changing an item's quantity moves the reservation by the difference",
         "2",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET QUANTIDADE = 8 WHERE SEQ = 1"},
         std::string("R[10|8 23|0] E3 I3 T[") + kTitulo + "]"},
        {"deleting an open order releases and removes its items and their mirror rows",
         "2",
         {"DELETE FROM MOV_ORDEM_SERVICO"},
         std::string("R[10|0 23|0] E0 I0 T[") + kTitulo + "]"},
        {"a single item can be removed",
         "2",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Sim' WHERE SEQ = 1",
          "DELETE FROM MOV_IT_ORDEM_SERVICO WHERE SEQ = 1"},
         std::string("R[10|0 23|0] E2 I2 T[") + kTitulo + "]"},
        {"customer, description, equipment and attendant are carried to the titles",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET CLIENTE = 100, DESCRICAO = 'REPARO', EQUIPAMENTO = 9, "
          "ATENDENTE = 8"},
         "R[10|5 23|0] E3 I3 T[100|REPARO|EQUIPAMENTO..:  IMPRESSORA|8]"},
        {"a change from NULL is no change",
         "2",
         {"UPDATE MOV_ORDEM_SERVICO SET EQUIPAMENTO = 9"},
         std::string("R[10|5 23|0] E3 I3 T[") + kTitulo + "]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // prepara_ordem inserts equipment 9 without clearing the table, so the previous case's row
        // has to go first.
        sql(QStringLiteral("DELETE FROM CAD_EQUIPAMENTO"));
        prepara_ordem(c.empenhar);
        for (const char* comando : c.comandos) {
            sql(QString::fromUtf8(comando));
        }
        EXPECT_EQ(efeitos(), c.esperado);
    }
}

// A saved item's reservation follows what the item holds while the order is open, so that
// every later release takes back exactly what was reserved.
TEST_F(OrdemServicoTest, AnOpenOrdersItemReservationFollowsItsProductQuantityAndReinstatement) {
    // A release must equal what is held at that moment. From 5, a change to 8 adds 3 and
    // cancelling takes 8; a change to 2 gives back 3 and invoicing takes the other 2. Releasing
    // the original 5 instead would leave 3 or -3.
    struct Caso {
        const char* nome;
        // One statement may change two columns: PRODUTO = 11 with ITEM_CANCELADO = 'Sim' has to
        // release 5 from the old product 10 and reserve nothing on 11. Setting ITEM_CANCELADO to
        // the 'Não' it already has must leave 5, not 10.
        std::vector<const char*> comandos;
        const char* esperado;  // reserved stock of products 10 and 11
    } const casos[] = {
        {"a changed quantity, then cancelled, leaves nothing reserved",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET QUANTIDADE = 8 WHERE SEQ = 1",
          "UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Sim' WHERE SEQ = 1"},
         "10|0 11|0"},
        {"a lowered quantity, then the order invoiced, leaves nothing reserved",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET QUANTIDADE = 2 WHERE SEQ = 1",
          "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'"},
         "10|0 11|0"},
        {"moving an item to another product moves its reservation",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET PRODUTO = 11 WHERE SEQ = 1"},
         "10|0 11|5"},
        {"moving and cancelling in one change releases from the product that held it",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET PRODUTO = 11, ITEM_CANCELADO = 'Sim' WHERE SEQ = 1"},
         "10|0 11|0"},
        {"a product given to an item without one reserves it",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET PRODUTO = 11 WHERE SEQ = 3"},
         "10|5 11|1"},
        {"a reinstated item reserves again and a second cancellation releases once",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Sim' WHERE SEQ = 1",
          "UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Não' WHERE SEQ = 1"},
         "10|5 11|0"},
        {"an item changed in an invoiced order reserves nothing",
         {"UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'",
          "UPDATE MOV_IT_ORDEM_SERVICO SET QUANTIDADE = 8 WHERE SEQ = 1"},
         "10|0 11|0"},
        {"a change of another column reserves nothing more",
         {"UPDATE MOV_IT_ORDEM_SERVICO SET ITEM_CANCELADO = 'Não' WHERE SEQ = 1"},
         "10|5 11|0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM CAD_EQUIPAMENTO"));
        prepara_ordem("2");
        for (const char* comando : c.comandos) {
            // Some commands hold 'Não', so they are decoded as UTF-8; read as Latin-1 the flag
            // would become different text.
            sql(QString::fromUtf8(comando));
        }
        // Product 11 is read too, because a moved reservation must arrive there as well as leave
        // product 10.
        EXPECT_EQ(juntas(QStringLiteral("SELECT CADASTRO, ESTOQUE_EMPENHADO FROM CAD_PRODUTO "
                                        "WHERE CADASTRO IN (10, 11) ORDER BY 1")),
                  c.esperado);
    }
}

// Here the reservation follows the pre-sale's status and the item's cancelled flag; prepara sets
// no company switch.
class PreVendaTest : public test::ServicosTest {
protected:
    // Pre-sale 1 in `status` (customer 200 of city 5) with product 10 x 5 active and
    // product 11 x 3 cancelled; pre-sales 2 "Faturado" and 3 "Pendente" for the listing.
    void prepara(const char* status) {
        // The reset comes last, since deleting an active item of a pending pre-sale gives its
        // quantity back.
        sqls({"DELETE FROM MOV_IT_REGISTRO_PRE_VENDA", "DELETE FROM MOV_REGISTRO_PRE_VENDA",
              "UPDATE CAD_PRODUTO SET ESTOQUE_EMPENHADO = 0"});
        // Goes in before the items, as this status decides whether an inserted item reserves.
        sql(QStringLiteral("INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, "
                           "EMISSAO, STATUS) VALUES (1, 1, 200, '2024-03-10', '%1')")
                .arg(QLatin1String(status)));
        sqls(
            {"INSERT INTO MOV_IT_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
             "ITEM_CANCELADO) VALUES (1, 1, 1, 10, 5, 'Não')",
             "INSERT INTO MOV_IT_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
             "ITEM_CANCELADO) VALUES (1, 1, 2, 11, 3, 'Sim')"});
    }
    std::string reservas() {
        return juntas(
            QStringLiteral("SELECT CADASTRO, ESTOQUE_EMPENHADO FROM CAD_PRODUTO "
                           "WHERE CADASTRO IN (10, 11) ORDER BY 1"));
    }
};

// Cancelling and setting QUANTIDADE from 5 to 2 in one statement must give back the old 5; giving
// back 2 would leave 3 reserved. Item 2 is cancelled and holds nothing, so changing it from 3 to 9
// leaves product 11 at 0.
TEST_F(PreVendaTest, PendingPreSalesHoldTheirActiveItemsInReservedStock) {
    struct Caso {
        const char* nome;
        const char* status;
        // The last case sets 7 by hand, and that number has to survive the status Cancelado, the
        // deletion of item 1 and the status Faturado. A wrong release of 5 would show as 2.
        std::vector<const char*> comandos;
        const char* esperado;
    } const casos[] = {
        {"active items of a pending pre-sale reserve", "Pendente", {}, "10|5 11|0"},
        {"items of another status reserve nothing", "Faturado", {}, "10|0 11|0"},
        {"reinstating reserves the quantity",
         "Pendente",
         {"UPDATE MOV_IT_REGISTRO_PRE_VENDA SET ITEM_CANCELADO = 'Não' WHERE SEQ = 2"},
         "10|5 11|3"},
        {"5 to 3 releases 2, cancelling then releases 3",
         "Pendente",
         {"UPDATE MOV_IT_REGISTRO_PRE_VENDA SET QUANTIDADE = 3 WHERE SEQ = 1",
          "UPDATE MOV_IT_REGISTRO_PRE_VENDA SET ITEM_CANCELADO = 'Sim' WHERE SEQ = 1"},
         "10|0 11|0"},
        {"cancelling and changing the quantity at once releases the old quantity",
         "Pendente",
         {"UPDATE MOV_IT_REGISTRO_PRE_VENDA SET ITEM_CANCELADO = 'Sim', QUANTIDADE = 2 "
          "WHERE SEQ = 1"},
         "10|0 11|0"},
        {"a cancelled item's quantity leaves the reservation",
         "Pendente",
         {"UPDATE MOV_IT_REGISTRO_PRE_VENDA SET QUANTIDADE = 9 WHERE SEQ = 2"},
         "10|5 11|0"},
        {"moving an item to another product moves the reservation",
         "Pendente",
         {"UPDATE MOV_IT_REGISTRO_PRE_VENDA SET PRODUTO = 11 WHERE SEQ = 1"},
         "10|0 11|5"},
        {"deleting an active item releases",
         "Pendente",
         {"DELETE FROM MOV_IT_REGISTRO_PRE_VENDA WHERE SEQ = 1"},
         "10|0 11|0"},
        {"invoicing releases",
         "Pendente",
         {"UPDATE MOV_REGISTRO_PRE_VENDA SET STATUS = 'Faturado'"},
         "10|0 11|0"},
        {"deleting an item of an invoiced pre-sale releases nothing",
         "Pendente",
         {"UPDATE CAD_PRODUTO SET ESTOQUE_EMPENHADO = 7 WHERE CADASTRO = 10",
          "UPDATE MOV_REGISTRO_PRE_VENDA SET STATUS = 'Cancelado'",
          "DELETE FROM MOV_IT_REGISTRO_PRE_VENDA WHERE SEQ = 1",
          "UPDATE MOV_REGISTRO_PRE_VENDA SET STATUS = 'Faturado'"},
         "10|7 11|0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.status);
        for (const char* comando : c.comandos) {
            sql(QString::fromUtf8(comando));
        }
        EXPECT_EQ(reservas(), c.esperado);
    }
}

// "Gerenciar" filters by status and ignores the date: asked for 2024-03-10, it still returns
// pre-sale 4 of the 12th. "Redução Z" ignores the status and takes pending pre-sales up to the
// date, so even with "Faturado" it returns 1 and 3 but not 4.
TEST_F(PreVendaTest, ListsPreSalesToManageAndThosePendingAtAReductionZ) {
    prepara("Pendente");
    // Pre-sales 2 to 5 join number 1 of prepara. Number 3 is older than 1, so the result 4, 3, 1
    // shows that "Gerenciar" sorts by descending number, not by date. Number 3 has no customer and
    // must still be listed, with name and city null.
    sqls({"INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (5, 'MARINGA', 'PR')",
          "UPDATE CAD_PESSOA SET CIDADE = 5 WHERE CADASTRO = 200",
          "INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS) "
          "VALUES (1, 2, 200, '2024-03-09', 'Faturado')",
          "INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS) "
          "VALUES (1, 3, NULL, '2024-03-08', 'Pendente')",
          "INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS) "
          "VALUES (1, 4, 200, '2024-03-12', 'Pendente')",
          "INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS) "
          "VALUES (1, 5, 200, '2024-03-11', 'Faturado')"});
    struct Caso {
        // Matched exactly, including case: "gerenciar" and "Outro" return no row and raise no
        // error.
        const char* filtro;
        const char* status;
        const char* esperado;
    } const casos[] = {
        {"Gerenciar", "Faturado", "5|200|CLIENTE UM|MARINGA - PR 2|200|CLIENTE UM|MARINGA - PR"},
        {"Gerenciar", "Pendente",
         "4|200|CLIENTE UM|MARINGA - PR 3|null|null|null 1|200|CLIENTE UM|MARINGA - PR"},
        {"Redução Z", "Faturado", "1|200|CLIENTE UM|MARINGA - PR 3|null|null|null"},
        {"gerenciar", "Pendente", ""},
        {"Outro", "Pendente", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + "/" + c.status);
        // There is no ORDER BY here, so the expected order is the one the procedure delivers.
        EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO, CLIENTE, NOME_CLIENTE, NOME_CIDADE FROM "
                                        "PRO_MOV_REGISTRO_PRE_VENDA('%1', 1, '%2', '2024-03-10')")
                             .arg(QString::fromUtf8(c.filtro), QLatin1String(c.status))),
                  c.esperado);
    }
    // Adding pre-sales without items and listing them must not disturb the reservation of pre-sale
    // 1.
    EXPECT_EQ(reservas(), "10|5 11|0");
}

}  // namespace
}  // namespace zx
