// The update half of the purchase item price triggers: a change of product reprices the item
// (unrounded outside markup mode), an item already posted takes a new snapshot for its new
// product while the posting itself leaves the snapshot to the program, and a missing
// apportioned value sends the cost tests to their other branch.

#include "banco_atual_teste.h"
#include "common/uglobal.h"
#include "database/migrations/passos_2017_07.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_gatilhos_item_compra {

class GatilhosItemCompraTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"300"});
        executa(QStringLiteral("CREATE OR ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 FOR MOV_IT_NOTA_FISCAL_COMPRA "
                               "ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END"));
        executa(QStringLiteral("CREATE OR ALTER TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 FOR MOV_IT_NOTA_FISCAL_COMPRA "
                               "ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END"));
        {
            MotorAtualizacao m(db());
            atualiza_banco_2017_07_indicadores_documento_fiscal(m);
            m.confirma_alteracoes_pendentes();
        }
        const QStringList colunas{"EMPRESA", "CADASTRO", "HASH_MD5", "PRECO_VENDA", "MARKUP", "PRECO_CUSTO",
                                  "CUSTO_MEDIO", "ESTOQUE", "NUMERO_NOTA_FISCAL_COMPRA"};
        insere(QStringLiteral("CAD_PRODUTO"), colunas, {"1", "40", "'x'", "120", "30", "80", "75", "10", "7"});
        insere(QStringLiteral("CAD_PRODUTO"), colunas, {"1", "42", "'x'", "100.1", "10", "5", "4", "2", "6"});
        insere(QStringLiteral("CAD_PRODUTO"), colunas, {"1", "43", "'x'", "50", "20", "25", "24", "3", "8"});
        insere(QStringLiteral("CAD_NATUREZA_OPERACAO"), {"EMPRESA", "CADASTRO"}, {"1", "'0'"});
        insere(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), {"EMPRESA", "NUMERO", "FORNECEDOR"}, {"1", "900", "300"});
    }

    void chave(const char* markup) {
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET USA_MARKUP_PRECO_VENDA = '%1' WHERE CADASTRO = 1")
                    .arg(QLatin1String(markup)));
    }
    // Inserts an item of invoice 900 and returns its SEQ.
    QString item(const char* produto, const char* status, const char* frete = "0") {
        insere(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"),
               {"EMPRESA", "NUMERO", "SEQ", "PRODUTO", "VALOR", "STATUS", "VALOR_FRETE_RATEADO",
                "VALOR_CONHEC_FRETE_RATEADO", "VALOR_DESPESA_RATEADO", "VALOR_IPI_RATEADO",
                "VALOR_SUBSTITUICAO_RATEADO", "VALOR_DESCONTO_PRODUTO_RATEADO", "VALOR_DESCONTO_NOTA_RATEADO"},
               {"1", "900", "0", QLatin1String(produto), "100", QLatin1String(status), QLatin1String(frete), "0",
                "0", "0", "0", "0", "0"});
        return valor("SELECT MAX(SEQ) FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND NUMERO = 900");
    }
    // snapshot (4) | PRECO_VENDA | PRECO_VENDA_ANTERIOR | PERCENTUAL_LUCRO | PERCENTUAL_REAJUSTE,
    // the money to 2 places and the percentages to 4, so an unrounded value shows its digits.
    QString linha(const QString& seq) {
        return valor(QStringLiteral(
                         "SELECT COALESCE(CAST(CAST(PRECO_CUSTO_ANTERIOR AS NUMERIC(15,2)) AS VARCHAR(20)), '<null>') "
                         "|| '|' || COALESCE(CAST(CAST(CUSTO_MEDIO_ANTERIOR AS NUMERIC(15,2)) AS VARCHAR(20)), "
                         "'<null>') || '|' || COALESCE(CAST(CAST(ESTOQUE_ANTERIOR AS NUMERIC(15,2)) AS VARCHAR(20)), "
                         "'<null>') || '|' || COALESCE(CAST(NUMERO_NOTA_COMPRA_ANTERIOR AS VARCHAR(20)), '<null>') "
                         "|| '|' || COALESCE(CAST(CAST(PRECO_VENDA AS NUMERIC(15,4)) AS VARCHAR(20)), '<null>') || "
                         "'|' || COALESCE(CAST(CAST(PRECO_VENDA_ANTERIOR AS NUMERIC(15,4)) AS VARCHAR(20)), '<null>') "
                         "|| '|' || COALESCE(CAST(CAST(PERCENTUAL_LUCRO AS NUMERIC(15,4)) AS VARCHAR(20)), '<null>') "
                         "|| '|' || COALESCE(CAST(CAST(PERCENTUAL_REAJUSTE AS NUMERIC(15,4)) AS VARCHAR(20)), "
                         "'<null>') FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND NUMERO = 900 AND SEQ = %1")
                         .arg(seq));
    }
    // The posted status goes as a parameter: its "ç" must reach the server as the program sends it.
    void lanca(const QString& seq, const char* produto) {
        db::Statement st(db(), "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET STATUS = ?, PRODUTO = ? WHERE EMPRESA = 1 AND "
                               "NUMERO = 900 AND SEQ = ?");
        st.param(0) = QStringLiteral("Lançada");
        st.param(1) = QString::fromLatin1(produto).toInt();
        st.param(2) = seq.toInt();
        st.execute();
    }
    void altera(const QString& seq, const QString& sets) {
        executa(QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET %1 WHERE EMPRESA = 1 AND NUMERO = 900 AND SEQ = %2")
                    .arg(sets, seq));
    }
};

TEST_F(GatilhosItemCompraTest, AChangeOfProductRepricesTheItemAndAPostedItemTakesANewSnapshot) {
    // Outside markup mode a change of product stores the product's price and the profit over
    // the cost as single precision gives them, unrounded; the snapshot stays the first product's.
    chave("1");
    const QString a = item("40", "'Pendente'");
    ASSERT_EQ(linha(a), QStringLiteral("80.00|75.00|10.00|7|120.0000|120.0000|20.0000|<null>"));
    altera(a, QStringLiteral("PRODUTO = 42, VALOR = 30"));
    EXPECT_EQ(linha(a), QStringLiteral("80.00|75.00|10.00|7|100.1000|100.1000|233.6667|0.0000"));

    // Markup mode, an item already posted: the new product prices it from its markup over the
    // cost, and the snapshot is taken again from the new product.
    chave("2");
    const QString b = item("40", "'Pendente'");
    lanca(b, "40");
    altera(b, QStringLiteral("PRODUTO = 43"));
    EXPECT_EQ(linha(b), QStringLiteral("25.00|24.00|3.00|8|120.0000|50.0000|20.0000|140.0000"));
    // ... and back to no product: prices zeroed, snapshot cleared.
    altera(b, QStringLiteral("PRODUTO = 0"));
    EXPECT_EQ(linha(b), QStringLiteral("0.00|0.00|0.00|<null>|0.0000|0.0000|0.0000|0.0000"));

    // Posting a pending item leaves the snapshot to the program, even with a new product.
    const QString c = item("40", "'Pendente'");
    lanca(c, "43");
    EXPECT_EQ(linha(c), QStringLiteral("80.00|75.00|10.00|7|120.0000|50.0000|20.0000|140.0000"));
}

TEST_F(GatilhosItemCompraTest, AMissingApportionedValueLeavesThePriceAtThePreviousOne) {
    struct Caso {
        const char* nome;
        const char* markup;
        const char* esperado;
    };
    static const Caso kCasos[] = {
        {"markup mode: the previous price, the markup as profit", "2",
         "80.00|75.00|10.00|7|120.0000|120.0000|30.0000|0.0000"},
        {"no markup: the previous price, no profit", "1", "80.00|75.00|10.00|7|120.0000|120.0000|0.0000|<null>"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        chave(c.markup);
        const QString seq = item("40", "'Pendente'", "NULL");
        EXPECT_EQ(linha(seq), QLatin1String(c.esperado));
        // A new value with the freight still missing reprices nothing from the cost.
        altera(seq, QStringLiteral("VALOR = 200"));
        EXPECT_EQ(linha(seq), QLatin1String(c.esperado));
    }
}

}  // namespace teste_gatilhos_item_compra
}  // namespace zx
