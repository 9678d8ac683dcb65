// The sales price tables number their items and take them along when deleted; a gift-voucher
// document takes its items along as well, never another document's.

#include "banco_atual_teste.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_gatilhos_tabela_preco_vale {

// Gives each test a person (300) and three products (10, 11 and 12) to refer to, and reads item
// rows back through seqs in a form that shows the number and the product together.
class GatilhosTabelaPrecoValeTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would still run on a database that may not be ready. A skipped test stops
        // here too.
        if (HasFatalFailure() || IsSkipped())
            return;
        insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"300"});
        for (const char* p : {"10", "11", "12"}) {
            // The hash brings its own SQL quotes inside the string, while the numbers go bare.
            insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO", "HASH_MD5"}, {"1", QLatin1String(p), "'x'"});
        }
    }
    // Joins the items of one document of company 1 as SEQ:PRODUTO in SEQ order, for example
    // "1:10,2:11". A document without items gives an empty string, which is how the tests see that
    // its items are gone.
    QString seqs(const char* tabela, int numero) {
        return linhas(QStringLiteral("SELECT SEQ || ':' || PRODUTO FROM %1 WHERE EMPRESA = 1 AND NUMERO = %2 ORDER BY SEQ")
                          .arg(QLatin1String(tabela))
                          .arg(numero))
            .join(u',');
    }
};

TEST_F(GatilhosTabelaPrecoValeTest, PriceTableItemsAreNumberedAndLeaveWithTheirTable) {
    for (const char* n : {"1", "2"}) {
        insere(QStringLiteral("MOV_TABELA_PRECO_VENDA"), {"EMPRESA", "NUMERO"}, {"1", QLatin1String(n)});
    }
    const auto item = [&](int tabela, const char* produto, const char* seq) {
        insere(QStringLiteral("MOV_IT_TABELA_PRECO_VENDA"), {"EMPRESA", "NUMERO", "SEQ", "PRODUTO"},
               {"1", QString::number(tabela), QLatin1String(seq), QLatin1String(produto)});
    };
    // The SEQ passed in is not the one stored: 50, 50 and 1 become 1, 2 and 3 in order of
    // insertion. Table 2 counts on its own, so its 9 becomes 1.
    item(1, "10", "50");
    item(1, "11", "50");
    item(1, "12", "1");
    item(2, "10", "9");
    EXPECT_EQ(seqs("MOV_IT_TABELA_PRECO_VENDA", 1), QStringLiteral("1:10,2:11,3:12"));
    EXPECT_EQ(seqs("MOV_IT_TABELA_PRECO_VENDA", 2), QStringLiteral("1:10"));
    // The highest number comes back once its item is gone; a gap below it is never filled.
    executa(QStringLiteral("DELETE FROM MOV_IT_TABELA_PRECO_VENDA WHERE EMPRESA = 1 AND NUMERO = 1 AND SEQ IN (1, 3)"));
    // SEQ 2 is the highest one left, so the 0 given here is stored as 3.
    item(1, "12", "0");
    EXPECT_EQ(seqs("MOV_IT_TABELA_PRECO_VENDA", 1), QStringLiteral("2:11,3:12"));

    executa(QStringLiteral("DELETE FROM MOV_TABELA_PRECO_VENDA WHERE EMPRESA = 1 AND NUMERO = 1"));
    EXPECT_EQ(seqs("MOV_IT_TABELA_PRECO_VENDA", 1), QString());
    EXPECT_EQ(seqs("MOV_IT_TABELA_PRECO_VENDA", 2), QStringLiteral("1:10"));
}

TEST_F(GatilhosTabelaPrecoValeTest, AGiftVoucherDocumentTakesOnlyItsOwnItemsAlong) {
    insere(QStringLiteral("CAD_INSTRUCAO_COBRANCA"), {"EMPRESA", "CADASTRO"}, {"1", "5"});
    for (const char* n : {"1", "2"}) {
        insere(QStringLiteral("MOV_CONTROLE_VALE_PRESENTE"), {"EMPRESA", "NUMERO", "CLIENTE", "VENDEDOR", "INSTRUCAO_COBRANCA"},
               {"1", QLatin1String(n), "300", "300", "5"});
        // Both documents hold the same SEQ and product and differ only in NUMERO, so a delete that
        // matched on company alone would empty both and fail the check on document 2.
        insere(QStringLiteral("MOV_IT_CONTROLE_VALE_PRESENTE"), {"EMPRESA", "NUMERO", "SEQ", "PRODUTO"},
               {"1", QLatin1String(n), "1", "10"});
    }
    executa(QStringLiteral("DELETE FROM MOV_CONTROLE_VALE_PRESENTE WHERE EMPRESA = 1 AND NUMERO = 1"));
    EXPECT_EQ(seqs("MOV_IT_CONTROLE_VALE_PRESENTE", 1), QString());
    EXPECT_EQ(seqs("MOV_IT_CONTROLE_VALE_PRESENTE", 2), QStringLiteral("1:10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTROLE_VALE_PRESENTE")), QStringLiteral("1"));
}

}  // namespace teste_gatilhos_tabela_preco_vale
}  // namespace zx
