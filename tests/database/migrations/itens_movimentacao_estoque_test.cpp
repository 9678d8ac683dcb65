// Stock movements of a database installed before their lines had a sequence and a key: the update
// numbers the lines within their movement, keeps every line that belongs to a company and leaves
// the products' stock as it was.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "database/schema/base_schema.h"
#include "database/schema/verifica_esquema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx {
namespace teste_itens_movimentacao_estoque {

constexpr test::Marco kPasso{2019, 9, 90};

class ItensMovimentacaoEstoqueTest : public test::CadeiaAtualizacaoTest {
protected:
    ItensMovimentacaoEstoqueTest() : CadeiaAtualizacaoTest(kPasso) {}

    // The tables as installed databases have them: no sequence, prices, employee, status or
    // calculation date, and lines keyed by nothing.
    void forma_antiga() {
        const QString chave = obtem_chave_primaria_tabela(db(), QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE"));
        if (!chave.isEmpty()) {
            executa(QStringLiteral("ALTER TABLE MOV_IT_MOVIMENTACAO_ESTOQUE DROP CONSTRAINT ") + chave);
        }
        for (const char* c : {"SEQ", "CUSTO_MEDIO", "PRECO_CUSTO", "PRECO_VENDA"}) {
            executa(QStringLiteral("ALTER TABLE MOV_IT_MOVIMENTACAO_ESTOQUE DROP ") + QLatin1String(c));
        }
        executa(QStringLiteral("ALTER TABLE MOV_IT_MOVIMENTACAO_ESTOQUE ALTER EMPRESA DROP NOT NULL"));
        executa(QStringLiteral("ALTER TABLE MOV_IT_MOVIMENTACAO_ESTOQUE ALTER NUMERO DROP NOT NULL"));
        executa(QStringLiteral("ALTER TABLE MOV_MOVIMENTACAO_ESTOQUE DROP FUNCIONARIO"));
        executa(QStringLiteral("ALTER TABLE MOV_MOVIMENTACAO_ESTOQUE DROP STATUS"));
        executa(QStringLiteral("ALTER TABLE MOV_NOTA_FISCAL_COMPRA DROP DATA_CALCULO"));
    }

    // Two companies, each with a product that keeps stock, an entry reason and its movements.
    void cadastros() {
        for (int empresa : {1, 2}) {
            if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = %1").arg(empresa)) == "0") {
                insere(QStringLiteral("CAD_EMPRESA"), {QStringLiteral("CADASTRO")}, {QString::number(empresa)});
            }
            insere(QStringLiteral("CAD_PRODUTO"),
                   {QStringLiteral("EMPRESA"), QStringLiteral("CADASTRO"), QStringLiteral("CONTROLA_ESTOQUE"),
                    QStringLiteral("ESTOQUE")},
                   {QString::number(empresa), QStringLiteral("10"), QStringLiteral("'2'"), QStringLiteral("100")});
            insere(QStringLiteral("CAD_MOVIMENTACAO_ESTOQUE"),
                   {QStringLiteral("EMPRESA"), QStringLiteral("CADASTRO"), QStringLiteral("TIPO_MOVIMENTACAO_ESTOQUE")},
                   {QString::number(empresa), QStringLiteral("1"), QStringLiteral("'Entrada'")});
        }
        for (const char* m : {"1, 1", "1, 2", "2, 1"}) {
            executa(QStringLiteral("INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA) VALUES (%1, "
                                   "'2019-08-01')")
                        .arg(QLatin1String(m)));
        }
    }
    // A line of product 10 with reason 1; the quantity tells the lines apart.
    void linha(const QString& empresa, const QString& numero, int quantidade) {
        executa(QStringLiteral("INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, PRODUTO, QUANTIDADE, "
                               "MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (%1, %2, 10, %3, 1)")
                    .arg(empresa, numero)
                    .arg(quantidade));
    }
    QStringList itens() {
        return linhas(QStringLiteral("SELECT EMPRESA, NUMERO, SEQ, QUANTIDADE FROM MOV_IT_MOVIMENTACAO_ESTOQUE "
                                     "ORDER BY EMPRESA, NUMERO, SEQ"));
    }
    QStringList estoque() {
        return linhas(QStringLiteral("SELECT EMPRESA, ESTOQUE FROM CAD_PRODUTO WHERE CADASTRO = 10 ORDER BY 1"));
    }
    // Where the three tables differ from what the base schema makes of them.
    std::vector<std::string> diferencas() {
        std::vector<std::string> d = schema::verificaEsquemaBase(db(), schema::Banco::Dados);
        std::erase_if(d, [](const std::string& l) {
            return !l.starts_with("MOV_IT_MOVIMENTACAO_ESTOQUE.") && !l.starts_with("MOV_MOVIMENTACAO_ESTOQUE.") &&
                   !l.starts_with("MOV_NOTA_FISCAL_COMPRA.");
        });
        return d;
    }
};

// Lines entered in this order: 1-1 gets three, 1-2 two, 2-1 one; company 1 has two lines of no
// movement and one line has no company. In the second case a run stopped after numbering the
// first two lines of 1-1 and 2-1, before any line was required to name its movement.
TEST_F(ItensMovimentacaoEstoqueTest, LinesAreNumberedWithinTheirMovementAndTheStockStaysAsItWas) {
    for (const bool parado : {false, true}) {
        SCOPED_TRACE(parado ? "run stopped half-way" : "installed database");
        // Earlier steps leave the purchase invoice's recipient wider than new installations make it.
        const std::vector<std::string> diferencas_atuais = diferencas();
        ASSERT_EQ(diferencas_atuais.size(), 2u);
        forma_antiga();
        ASSERT_EQ(diferencas().size(), 11u);
        cadastros();
        linha("1", "1", 1);
        linha("1", "2", 4);
        linha("1", "NULL", 7);
        linha("1", "1", 2);
        linha("NULL", "1", 9);
        linha("2", "1", 6);
        linha("1", "2", 5);
        linha("1", "NULL", 8);
        linha("1", "1", 3);
        if (parado) {
            executa(QStringLiteral("ALTER TABLE MOV_IT_MOVIMENTACAO_ESTOQUE ADD SEQ INTEGER"));
            executa(QStringLiteral("UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET SEQ = QUANTIDADE "
                                   "WHERE (EMPRESA = 1 AND NUMERO = 1 AND QUANTIDADE < 3)"));
            executa(QStringLiteral("UPDATE MOV_IT_MOVIMENTACAO_ESTOQUE SET SEQ = 1 WHERE EMPRESA = 2"));
        }
        const QStringList estoque_antes = estoque();
        ASSERT_EQ(estoque_antes, (QStringList{QStringLiteral("1|130"), QStringLiteral("2|106")}));

        const QString log = roda(kPasso, kPasso);
        EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
        EXPECT_EQ(diferencas(), diferencas_atuais);
        EXPECT_EQ(itens(), (QStringList{"1|1|1|1", "1|1|2|2", "1|1|3|3", "1|2|1|4", "1|2|2|5",
                                        "1|3|1|7", "1|3|2|8", "2|1|1|6"}));
        EXPECT_EQ(estoque(), estoque_antes);
        // The lines of no movement went to a new one, which the window will not hand out again.
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, NUMERO, DATA FROM MOV_MOVIMENTACAO_ESTOQUE ORDER BY 1, 2")),
                  (QStringList{"1|1|2019-08-01", "1|2|2019-08-01", "1|3|<null>", "2|1|2019-08-01"}));
        EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(MOV_MOVIMENTACAO_ESTOQUE_001, 0) FROM RDB$DATABASE")),
                  QStringLiteral("3"));
        // The key holds: a line numbered twice or without its movement is refused.
        EXPECT_FALSE(aceita(QStringLiteral("INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, "
                                           "PRODUTO, QUANTIDADE) VALUES (1, 1, 2, 10, 0)")));
        EXPECT_FALSE(aceita(QStringLiteral("INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, SEQ, PRODUTO, "
                                           "QUANTIDADE) VALUES (1, 9, 10, 0)")));

        // Every update runs it again: nothing changes.
        const QStringList antes = retrato();
        const QString segundo = roda(kPasso, kPasso);
        EXPECT_FALSE(segundo.contains(QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE"))) << segundo.toStdString();
        EXPECT_EQ(retrato(), antes);
        EXPECT_EQ(itens().size(), 8);
        EXPECT_EQ(estoque(), estoque_antes);

        // The next case starts from the same database.
        executa(QStringLiteral("DELETE FROM MOV_MOVIMENTACAO_ESTOQUE"));
        executa(QStringLiteral("DELETE FROM MOV_IT_MOVIMENTACAO_ESTOQUE"));
        executa(QStringLiteral("DELETE FROM CAD_MOVIMENTACAO_ESTOQUE"));
        executa(QStringLiteral("DELETE FROM CAD_PRODUTO"));
        executa(QStringLiteral("SET GENERATOR MOV_MOVIMENTACAO_ESTOQUE_001 TO 0"));
    }
}

}  // namespace teste_itens_movimentacao_estoque
}  // namespace zx
