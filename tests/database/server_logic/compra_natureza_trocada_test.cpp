// A launched purchase item whose nature changes is taken out and put in again: the product's
// stock and costs must end as if the item had been entered under the new nature at once. The
// item itself, still under its product, is not one of "the other items" its own undo counts.

#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class CompraNaturezaTrocadaTest : public test::LogicaServidorTest {
protected:
    // Stock, cost price, average cost, last purchase invoice and margin of product 10.
    std::string custos() {
        return valor(QStringLiteral("SELECT ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, NUMERO_NOTA_FISCAL_COMPRA, "
                                    "PERCENTUAL_LUCRO FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 10"));
    }
    // Product 10 at stock 10, cost 8, average 8; one launched item of 5 at 11 on invoice 50, with
    // the product's state as its snapshot.
    void compra(int seq, double quantidade, double valor_unitario) {
        sql(QStringLiteral(
                "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
                "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, PRECO_CUSTO_ANTERIOR, CUSTO_MEDIO_ANTERIOR, "
                "ESTOQUE_ANTERIOR, NUMERO_NOTA_COMPRA_ANTERIOR) SELECT 1, 50, %1, 'Lançada', CADASTRO, "
                "1102, %2, %3, %4, PRECO_CUSTO, CUSTO_MEDIO, ESTOQUE, NUMERO_NOTA_FISCAL_COMPRA "
                "FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 10")
                .arg(seq)
                .arg(quantidade)
                .arg(valor_unitario)
                .arg(quantidade * valor_unitario));
    }
};

TEST_F(CompraNaturezaTrocadaTest, ANewNatureOnTheOnlyItemLeavesTheCostsAsEnteringItAtOnceWould) {
    sql(QStringLiteral("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                       "TIPO_CONTROLE_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE) "
                       "VALUES (1, 1403, 'COMPRA ST', 'Entrada', 'Entrada', '2', '2')"));
    const struct {
        const char* nome;
        int natureza;
        const char* esperado;
    } casos[] = {
        // (10 x 8 + 5 x 11) / 15 = 9, exactly what the first entry gave.
        {"another nature that moves stock", 1403, "15|11|9|50|36.3636363636"},
        // The stock goes back to 10; the costs are those of an entry of 5 at 11 over 10 at 8.
        {"a nature that moves no stock", 1949, "10|11|9|50|36.3636363636"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA"));
        sql(QStringLiteral("UPDATE CAD_PRODUTO SET ESTOQUE = 10, PRECO_CUSTO = 8, CUSTO_MEDIO = 8, "
                           "NUMERO_NOTA_FISCAL_COMPRA = NULL, PERCENTUAL_LUCRO = NULL WHERE EMPRESA = 1 "
                           "AND CADASTRO = 10"));
        compra(1, 5, 11);
        ASSERT_EQ(custos(), "15|11|9|50|36.3636363636");
        sql(QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET NATUREZA_OPERACAO = %1 WHERE NUMERO = 50")
                .arg(c.natureza));
        EXPECT_EQ(custos(), c.esperado);
    }
}

}  // namespace
}  // namespace zx
