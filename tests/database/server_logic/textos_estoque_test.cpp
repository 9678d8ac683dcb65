/*
 * Checks how the database keeps product stock, grade stock, cost price and average cost in step
 * with stock movements and purchase items. Two helpers build INSERT statements as text; a case
 * runs a list of statements and then compares the state of the products with one expected string.
 * No sums are computed on this side, so they have to be followed by hand when a case changes. The
 * case tables set stock and costs back to fixed values before each case.
 */
#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class EstoqueTest : public test::LogicaServidorTest {
protected:
    // Cost state of a product: stock, cost price, average cost, last purchase invoice, margin.
    std::string custos(int produto) {
        // The column order here is the order of the expected strings, with a null column shown as
        // the word null: 15|11|9|50|36.3636363636 is stock 15, cost 11, average 9, invoice 50 and
        // that margin.
        return valor(QStringLiteral("SELECT ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, "
                                    "NUMERO_NOTA_FISCAL_COMPRA, PERCENTUAL_LUCRO FROM CAD_PRODUTO "
                                    "WHERE EMPRESA = 1 AND CADASTRO = %1")
                         .arg(produto));
    }
};

// Pairs of product and stock, then g1 and g2 for the grade rows with sequence 1 and 2 of product
// 11, which add up to its 50. The reset in the loop has to write the same figures.
const char* const kInicial = "10|100 11|50 20|30 21|40 22|60 23|5 g1|30 2|20";

QString movimento(int numero, int produto, const char* barra, int motivo, double quantidade) {
    static int seq = 0;  // the line key: any value not used before
    // Each arg() call fills the lowest marker still open, so the calls follow the marker numbers
    // and not their place in the text: the line key is %6 and is passed last, though it stands
    // third in VALUES.
    return QStringLiteral(
               "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, "
               "CODIGO_BARRA, MOTIVO_MOVIMENTACAO_ESTOQUE, QUANTIDADE) "
               "VALUES (1, %1, %6, %2, %3, %4, %5)")
        .arg(numero)
        .arg(produto)
        .arg(barra ? QStringLiteral("'%1'").arg(QLatin1String(barra)) : QStringLiteral("NULL"))
        .arg(motivo)
        .arg(quantidade)
        .arg(++seq);
}

// Reason 1 brings goods in and reason 2 takes them out. For the composed product 20, 5 units out
// take it from 30 to 25, component 21 at 0.5 per unit from 40 to 37.5 and component 22 at 2 per
// unit from 60 to 50. Product 23, whose stock is not controlled, stays at 5.
TEST_F(EstoqueTest, StockMovementsPostToProductGradeAndComponentsAndUndoExactly) {
    struct Caso {
        const char* nome;
        // The statements run in order. When the reason changes, the 3 units that came in are taken
        // back before 4 go out: 50 + 3 - 3 - 4 = 46 for the product, and 30 to 26 for its grade
        // row.
        std::vector<QString> comandos;
        // With its own stock control off, product 20 stays at 30 but its components still follow
        // the final quantity of 6: 40 + 3 = 43 and 60 + 12 = 72.
        const char* esperado;
    } const casos[] = {
        {"an outgoing item lowers the product and its grade row",
         {movimento(1, 11, "7890000000111", 2, 5)},
         "10|100 11|45 20|30 21|40 22|60 23|5 g1|25 2|20"},
        {"deleting it restores both",
         {movimento(1, 11, "7890000000111", 2, 5),
          "DELETE FROM MOV_IT_MOVIMENTACAO_ESTOQUE WHERE NUMERO = 1"},
         kInicial},
        {"components at 0.5 and 2 per unit move by 2.5 and 10, one without stock stays",
         {movimento(1, 20, nullptr, 2, 5)},
         "10|100 11|50 20|25 21|37.5 22|50 23|5 g1|30 2|20"},
        {"an incoming composed item raises everything",
         {movimento(1, 20, nullptr, 1, 5)},
         "10|100 11|50 20|35 21|42.5 22|70 23|5 g1|30 2|20"},
        {"a new reason takes the old quantity back and posts the new one",
         {movimento(1, 11, "7890000000111", 1, 3),
          "UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET MOTIVO_MOVIMENTACAO_ESTOQUE = 2, "
          "QUANTIDADE = 4 WHERE NUMERO = 1"},
         "10|100 11|46 20|30 21|40 22|60 23|5 g1|26 2|20"},
        {"a new quantity moves the difference",
         {movimento(1, 10, nullptr, 2, 5),
          "UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET QUANTIDADE = 8 WHERE NUMERO = 1"},
         "10|92 11|50 20|30 21|40 22|60 23|5 g1|30 2|20"},
        {"filling in a bar code moves the quantity into that grade row",
         {movimento(1, 11, nullptr, 1, 2),
          "UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET CODIGO_BARRA = '7890000000112' WHERE NUMERO = 1"},
         "10|100 11|52 20|30 21|40 22|60 23|5 g1|30 2|22"},
        {"an update of nothing that counts moves nothing",
         {movimento(1, 10, nullptr, 2, 5),
          "UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET NUMERO = 2 WHERE NUMERO = 1"},
         "10|95 11|50 20|30 21|40 22|60 23|5 g1|30 2|20"},
        {"components of a product without own stock follow every change of quantity",
         {"UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '1' WHERE CADASTRO = 20",
          movimento(1, 20, nullptr, 1, 4),
          "UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET QUANTIDADE = 6 WHERE NUMERO = 1"},
         "10|100 11|50 20|30 21|43 22|72 23|5 g1|30 2|20"},
        {"and deleting the item then leaves them where they were",
         {"UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '1' WHERE CADASTRO = 20",
          movimento(1, 20, nullptr, 1, 4),
          "UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET QUANTIDADE = 6 WHERE NUMERO = 1",
          "DELETE FROM MOV_IT_MOVIMENTACAO_ESTOQUE WHERE NUMERO = 1"},
         kInicial},
    };
    const std::string base = estoques();
    ASSERT_EQ(base, kInicial);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Movements are deleted before the stock is set, because their deletion posts quantities
        // back and would spoil figures written earlier.
        sql(QStringLiteral("DELETE FROM MOV_IT_MOVIMENTACAO_ESTOQUE"));
        // '2' switches stock control on and '1' off. It is written again here because two cases
        // turn it off for product 20.
        sql(QStringLiteral(
            "UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = IIF(CADASTRO = 23, '1', '2'), "
            "ESTOQUE = CASE CADASTRO "
            "WHEN 10 THEN 100 WHEN 11 THEN 50 WHEN 20 THEN 30 WHEN 21 THEN 40 "
            "WHEN 22 THEN 60 ELSE 5 END WHERE EMPRESA = 1"));
        sql(QStringLiteral(
            "UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET ESTOQUE = IIF(SEQ = 1, 30, 20)"));
        ASSERT_EQ(estoques(), kInicial);
        for (const auto& s : c.comandos) {
            sql(s);
        }
        EXPECT_EQ(estoques(), c.esperado);
    }
}

TEST_F(EstoqueTest, AStockMovementRefreshesTheRowHashOfTheProduct) {
    sql(movimento(1, 11, "7890000000111", 2, 1));
    // The expected hash is computed by the database from the text '111', so no digest is written
    // here. RDB$DATABASE is Firebird's one-row table, used to select a single expression.
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM CAD_PRODUTO WHERE CADASTRO = 11")),
              valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA('111') FROM RDB$DATABASE")));
}

// Values go to the nearest thousandth with halves going up: 10.12345 is kept as 10.123, 1.23456 as
// 1.235 and 2.0005 as 2.001.
TEST_F(EstoqueTest, ProductStockAndCostsAreStoredWithThreeDecimals) {
    sql(
        QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = 10.12345, PRECO_CUSTO = 1.23456, "
                       "CUSTO_MEDIO = 2.0005 WHERE CADASTRO = 10"));
    EXPECT_EQ(custos(10), "10.123|1.235|2.001|null|null");
}

// The row is selected from the product, so the snapshot is read when the statement runs and not
// when the text is built; stock and costs have to be set before that. A product code that does not
// exist inserts no row and raises no error. extras is spliced in as three SQL values: discount,
// freight share and IPI share.
QString item_compra(int numero, int seq, const char* status, int produto, const char* barra,
                    int natureza, double quantidade, double valor, double total,
                    const char* extras = "0, 0, 0") {
    // The snapshot is what the item's own before-insert trigger records: the product's state.
    return QStringLiteral(
               "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
               "CODIGO_BARRA, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO, "
               "VALOR_FRETE_RATEADO, VALOR_IPI_RATEADO, PRECO_CUSTO_ANTERIOR, "
               "CUSTO_MEDIO_ANTERIOR, ESTOQUE_ANTERIOR, NUMERO_NOTA_COMPRA_ANTERIOR) "
               "SELECT 1, %1, %2, '%3', CADASTRO, %4, '%5', %6, %7, %8, %9, PRECO_CUSTO, "
               "CUSTO_MEDIO, ESTOQUE, NUMERO_NOTA_FISCAL_COMPRA FROM CAD_PRODUTO "
               "WHERE EMPRESA = 1 AND CADASTRO = %10")
        .arg(numero)
        .arg(seq)
        .arg(QString::fromUtf8(status))
        .arg(barra ? QStringLiteral("'%1'").arg(QLatin1String(barra)) : QStringLiteral("NULL"))
        .arg(natureza)
        .arg(quantidade)
        .arg(valor)
        .arg(total)
        .arg(QLatin1String(extras))
        .arg(produto);
}

// Entering 5 units at 11 on a stock of 10 at 8 gives an average of (80 + 55) / 15 = 9; with
// quantity 6 it is (80 + 66) / 16 = 9.125. The margin of 36.3636363636 percent is 4 over 11, as
// for a selling price of 15.
TEST_F(EstoqueTest, PurchaseItemsMoveStockCostAndAverageCostAndUndoExactly) {
    const QString estoque10 =
        QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = 10 WHERE CADASTRO = 10");
    // Only text until a case runs it, so it picks up a different snapshot each time. After invoice
    // 40 it records stock 12 and average 10, which leads to (120 + 55) / 17 = 10.294.
    const QString entrada = item_compra(50, 1, "Lançada", 10, nullptr, 1102, 5, 11, 55);
    struct Caso {
        const char* nome;
        // The freight and IPI shares are added per unit: a total of 36 for 4 units, already less
        // the discount, gives 9 + 0.5 + 1 = 10.5, and the average becomes (80 + 42) / 14 = 8.714.
        std::vector<QString> comandos;
        // Purchases read the composition as percent, unlike movements: 10 units at 0.5 add 0.05 to
        // component 21. The composed product keeps its stock of 30, yet its average counts the 10
        // units: (1500 + 50) / 40 = 38.75.
        int produto;
        // Deleting the only item, or taking it back to pending, restores cost, average and last
        // invoice from the snapshot. The margin is no snapshot column, and these cases expect it
        // to keep the value the purchase gave it.
        const char* esperado;
    } const casos[] = {
        {"a launched item raises stock and averages the cost",
         {estoque10, entrada},
         10,
         "15|11|9|50|36.3636363636"},
        {"a pending item does nothing",
         {estoque10, item_compra(50, 1, "Pendente", 10, nullptr, 1102, 5, 11, 55)},
         10,
         "10|8|8|null|null"},
        {"launching it later applies it without a margin",
         {estoque10, item_compra(50, 1, "Pendente", 10, nullptr, 1102, 5, 11, 55),
          QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET STATUS = 'Lançada'")},
         10,
         "15|11|9|50|null"},
        {"deleting the only item puts the snapshot back",
         {estoque10, entrada, QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA")},
         10,
         "10|8|8|null|36.3636363636"},
        {"taking the item back to pending undoes it as a delete would",
         {estoque10, entrada,
          QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET STATUS = 'Pendente'")},
         10,
         "10|8|8|null|36.3636363636"},
        {"a new quantity on the last invoice gives what entering it at once gives",
         {estoque10, entrada,
          QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET QUANTIDADE = 6, TOTAL = 66")},
         10,
         "16|11|9.125|50|36.3636363636"},
        {"discount and apportioned shares enter the unit cost",
         {estoque10, item_compra(50, 1, "Lançada", 10, nullptr, 1102, 4, 10, 36, "4, 0.5, 1")},
         10,
         "14|10.5|8.714|50|42.8571428571"},
        {"a nature that moves no stock sets costs, and its delete leaves the stock",
         {estoque10, item_compra(50, 1, "Lançada", 10, nullptr, 1949, 5, 11, 55),
          QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA")},
         10,
         "10|8|8|null|36.3636363636"},
        {"a product stocked through its composition moves its components by percent",
         {item_compra(50, 1, "Lançada", 20, nullptr, 1102, 10, 5, 50)},
         21,
         "40.05|0|0|null|null"},
        {"the composed product itself keeps its stock",
         {item_compra(50, 1, "Lançada", 20, nullptr, 1102, 10, 5, 50)},
         20,
         "30|5|38.75|50|1700"},
        {"a grade item raises its grade row and the product",
         {item_compra(50, 1, "Lançada", 11, "7890000000111", 1102, 3, 20, 60)},
         11,
         "53|20|20|50|100"},
        {"changing an older invoice moves stock and leaves the costs",
         {estoque10, item_compra(40, 1, "Lançada", 10, nullptr, 1102, 2, 20, 40), entrada,
          QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET QUANTIDADE = 4 WHERE NUMERO = 40")},
         10,
         "19|11|10.294|50|36.3636363636"},
        {"deleting one of two items recomputes the average from the snapshot",
         {estoque10, entrada,
          // A second item of the product copies the first one's snapshot.
          QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, "
                         "PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, "
                         "PRECO_CUSTO_ANTERIOR, CUSTO_MEDIO_ANTERIOR, ESTOQUE_ANTERIOR, "
                         "NUMERO_NOTA_COMPRA_ANTERIOR) SELECT EMPRESA, NUMERO, 2, STATUS, "
                         "PRODUTO, NATUREZA_OPERACAO, 5, 13, 65, PRECO_CUSTO_ANTERIOR, "
                         "CUSTO_MEDIO_ANTERIOR, ESTOQUE_ANTERIOR, NUMERO_NOTA_COMPRA_ANTERIOR "
                         "FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE SEQ = 1"),
          QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE SEQ = 2")},
         10,
         "15|13|9.667|50|15.3846153846"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Deleting an item takes its stock and costs back, so it has to come before the fixed
        // figures are written.
        sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA"));
        // Products outside the lists get a null cost, which the expected row of component 21 shows
        // as 0. Last invoice and margin are cleared because several cases expect them to stay
        // null.
        sql(
            QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = CASE CADASTRO WHEN 10 THEN 100 "
                           "WHEN 11 THEN 50 WHEN 20 THEN 30 WHEN 21 THEN 40 WHEN 22 THEN 60 "
                           "ELSE 5 END, PRECO_CUSTO = CASE CADASTRO WHEN 10 THEN 8 WHEN 11 THEN 20 "
                           "WHEN 20 THEN 50 ELSE NULL END, CUSTO_MEDIO = CASE CADASTRO WHEN 10 "
                           "THEN 8 WHEN 11 THEN 20 WHEN 20 THEN 50 ELSE NULL END, "
                           "NUMERO_NOTA_FISCAL_COMPRA = NULL, PERCENTUAL_LUCRO = NULL"));
        sql(QStringLiteral(
            "UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET ESTOQUE = IIF(SEQ = 1, 30, 20)"));
        for (const auto& s : c.comandos) {
            sql(s);
        }
        EXPECT_EQ(custos(c.produto), c.esperado);
    }
}

// A product without a cost takes the cost of the goods it came in with, even under a nature
// that is no operational purchase and with the company keeping its cost prices; deleting the
// purchase takes that cost back. A product that has a cost keeps it.
TEST_F(EstoqueTest, AProductWithoutACostTakesThePurchasesCostWhateverTheNatureOrSwitch) {
    sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA"));
    sql(QStringLiteral("UPDATE CAD_NATUREZA_OPERACAO SET GERA_FATURAMENTO_OPERACIONAL = '1' WHERE CADASTRO = 1102"));
    sql(QStringLiteral("UPDATE CAD_EMPRESA SET ATT_PRECO_CUSTO_PROD_IMP_XML = '1'"));
    sql(QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = 60, PRECO_CUSTO = 0, CUSTO_MEDIO = NULL, "
                       "NUMERO_NOTA_FISCAL_COMPRA = NULL WHERE CADASTRO = 22"));
    sql(QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = 100, PRECO_CUSTO = 8, CUSTO_MEDIO = 8, "
                       "NUMERO_NOTA_FISCAL_COMPRA = NULL WHERE CADASTRO = 10"));
    // The cost is 11 plus the shares 0.5 and 1, so 12.5. The 60 units already in stock have no
    // cost and do not thin the average, which is 12.5 as well.
    sql(item_compra(50, 1, "Lançada", 22, nullptr, 1102, 5, 11, 55, "0, 0.5, 1"));
    sql(item_compra(50, 2, "Lançada", 10, nullptr, 1102, 5, 11, 55));
    EXPECT_EQ(custos(22), "65|12.5|12.5|50|null");
    // Stock still rises by 5, but price, average and last invoice stay, since product 10 already
    // has a cost.
    EXPECT_EQ(custos(10), "105|8|8|null|null");
    sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA"));
    EXPECT_EQ(custos(22), "60|0|0|null|null");
    EXPECT_EQ(custos(10), "100|8|8|null|null");
}

// The 3 units leave grade row 1, which returns to 30, and enter row 2, 20 + 3 = 23. The product
// stays at 53, so a change of code must not post the quantity to it again.
TEST_F(EstoqueTest, ChangingTheBarCodeOfAGradeItemMovesItsQuantityBetweenGradeRows) {
    sql(item_compra(50, 1, "Lançada", 11, "7890000000111", 1102, 3, 20, 60));
    sql(QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET CODIGO_BARRA = '7890000000112'"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_IT_PRODUTO_CODIGO_BARRA "
                                    "WHERE PRODUTO = 11 ORDER BY SEQ")),
              (std::vector<std::string>{"30", "23"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE CADASTRO = 11")), "53");
}

}  // namespace
}  // namespace zx
