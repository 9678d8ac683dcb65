// A stock movement or an inventory deleted by its head takes its own lines with it (and only
// its own); a movement's lines give their stock back as they go.

#include "stock/movimentacao_estoque_fixture.h"

namespace zx::test {
namespace {

using ExclusaoCabecalhoTest = MovimentacaoEstoqueTest;

TEST_F(ExclusaoCabecalhoTest, DeletingAMovementHeadRemovesItsLinesAndRestoresTheirStock) {
    guarda(3, {{kParafuso, 4, kEntrada}, {kArame, 1.5, kSaida}, {kKit, 2, kSaida}});
    guarda(4, {{kParafuso, 1, kEntrada}});
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 14.0);  // 10 + 4 + 1 - 2 × 0,5
    EXPECT_DOUBLE_EQ(estoque(kArame), 3.5);
    executa("DELETE FROM MOV_MOVIMENTACAO_ESTOQUE WHERE EMPRESA = 1 AND NUMERO = 3");
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_MOVIMENTACAO_ESTOQUE")),
              QStringList{QStringLiteral("4|1")});
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 11.0);
    EXPECT_DOUBLE_EQ(estoque(kArame), 5.0);
    for (int p : {kParafuso, kArame, kKit}) {
        confereSaldo(p);
    }
}

TEST_F(ExclusaoCabecalhoTest, DeletingAnInventoryHeadRemovesItsLines) {
    for (int numero : {1, 2}) {
        executa("INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_FINAL, TOTAL) VALUES (1, " +
                std::to_string(numero) + ", '2024-12-31', 0)");
        for (int seq : {1, 2}) {
            executa(
                "INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE) VALUES "
                "(1, " +
                std::to_string(numero) + ", " + std::to_string(seq) + ", 31, 1)");
        }
    }
    executa("DELETE FROM MOV_INVENTARIO WHERE EMPRESA = 1 AND NUMERO = 1");
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_INVENTARIO ORDER BY SEQ")),
              (QStringList{QStringLiteral("2|1"), QStringLiteral("2|2")}));
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 10.0);  // an inventory moves no stock
}

}  // namespace
}  // namespace zx::test
