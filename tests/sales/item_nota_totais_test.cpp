// A product line posted to the invoice record and the header sums that follow it: the question
// about a line whose total is zero, the approximate tax burden by the goods' origin, the ICMS
// credit a Simples Nacional seller passes on, and the sums back at zero once every line is gone.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace item_nota_totais {

using V = std::vector<std::pair<const char*, db::Value>>;

class ItemNotaTotaisTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
    }
    void TearDown() override {
        nf.reset();
        NotaVendaTest::TearDown();
    }
    void nova(const V& cabecalho = {}) {
        nf->abre(0, 0);
        nf->estado_registro_nota = 1;
        auto& n = nf->cdsnota_fiscal_venda;
        n.append();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1}, {"TIPO_NOTA", "NF"},
                             {"COMUNICADO_ENVIO_NFE_POR_EMAIL", "1"}, {"STATUS", "NFE Pendente"},
                             {"FINALIDADE_EMISSAO_NFE", "Normal"}, {"CLIENTE", 1}, {"ESTADO_CLIENTE", "SP"},
                             {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}}) {
            n.fieldByName(c).setValue(v);
        }
        for (auto [c, v] : cabecalho) {
            n.fieldByName(c).setValue(v);
        }
        n.post();
    }
    void linha(const V& valores) {
        auto& it = nf->cdsit_nota_venda_produto;
        it.append();
        const db::Value seq = it.aggregateByName("SEQUENCIA").value();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1},
                             {"SEQ", seq.isNull() ? 1 : seq.asInteger() + 1}, {"DESCRICAO_PRODUTO", "ITEM"}}) {
            it.fieldByName(c).setValue(v);
        }
        for (auto [c, v] : valores) {
            it.fieldByName(c).setValue(v);
        }
        it.post();
    }
    double item(const char* c) { return nf->cdsit_nota_venda_produto.fieldByName(c).asFloat(); }
    double cab(const char* c) { return nf->cdsnota_fiscal_venda.fieldByName(c).asFloat(); }
    std::unique_ptr<NotaFiscalVenda> nf;
};

TEST_F(ItemNotaTotaisTest, ALineWhoseTotalIsZeroAsksAndNoKeepsItUnposted) {
    const QString pergunta =
        QStringLiteral("Confirmação: O valor total do item está zerado, deseja realmente continuar?");
    const V gratis{{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0},
                   {"PERCENTUAL_DESCONTO", 100.0}, {"ALIQUOTA_ICMS", 18.0}};
    nova();
    mensagens();
    messages().answers = {false};
    EXPECT_THROW(linha(gratis), Abort);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(nf->cdsit_nota_venda_produto.state(), db::ClientDataSet::State::Insert);
    nf->cdsit_nota_venda_produto.cancel();
    EXPECT_EQ(nf->cdsit_nota_venda_produto.recordCount(), 0);

    messages().answers = {true};
    linha(gratis);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(nf->cdsit_nota_venda_produto.recordCount(), 1);
    EXPECT_DOUBLE_EQ(item("TOTAL"), 0);
    // A complementary invoice carries taxes only: no question for its zero lines.
    nova({{"FINALIDADE_EMISSAO_NFE", "Complementar"}});
    linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"TRIBUTO_ICMS", "020"}, {"TRIBUTO_IPI", "53"}});
    EXPECT_EQ(mensagens(), QStringList());
}

// Domestic goods (origin 0, 3, 4, 5) bear the classification's national rate; the others its
// import rate; state and municipal rates always; each value is the total times its rate.
TEST_F(ItemNotaTotaisTest, TheTaxBurdenFollowsTheGoodsOriginAndTheHeaderSumsIt) {
    nova();
    linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 2.0}, {"VALOR", 50.0},
           {"ALIQUOTA_ICMS", 18.0}});
    EXPECT_DOUBLE_EQ(item("ALIQUOTA_IMPOSTO_NACIONAL"), 13.45);
    EXPECT_DOUBLE_EQ(item("ALIQUOTA_IMPOSTO_IMPORTACAO"), 0);
    EXPECT_DOUBLE_EQ(item("VALOR_IMPOSTO_NACIONAL"), 13.45);
    EXPECT_DOUBLE_EQ(item("VALOR_IMPOSTO_ESTADUAL"), 18.0);
    EXPECT_DOUBLE_EQ(item("VALOR_IMPOSTO_MUNICIPAL"), 0.5);
    linha({{"PRODUTO", 2}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0},
           {"ALIQUOTA_ICMS", 18.0}});
    EXPECT_EQ(nf->cdsit_nota_venda_produto.fieldByName("TRIBUTO_ICMS").asString().left(1), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(item("ALIQUOTA_IMPOSTO_NACIONAL"), 0);
    EXPECT_DOUBLE_EQ(item("ALIQUOTA_IMPOSTO_IMPORTACAO"), 24.1);
    EXPECT_DOUBLE_EQ(item("VALOR_IMPOSTO_IMPORTACAO"), 2.41);
    EXPECT_DOUBLE_EQ(item("VALOR_IMPOSTO_NACIONAL"), 0);
    // The header: the two lines summed.
    EXPECT_DOUBLE_EQ(cab("TOTAL_PRODUTO"), 110);
    EXPECT_DOUBLE_EQ(cab("VALOR_IMPOSTO_NACIONAL"), 13.45);
    EXPECT_DOUBLE_EQ(cab("VALOR_IMPOSTO_IMPORTACAO"), 2.41);
    EXPECT_DOUBLE_EQ(cab("VALOR_IMPOSTO_ESTADUAL"), 19.8);
    EXPECT_DOUBLE_EQ(cab("QUANTIDADE"), 3);
    EXPECT_DOUBLE_EQ(cab("PESO_BRUTO"), 0.5);  // 2 × 0.25 and 1 × 0
}

// A Simples Nacional seller passes its ICMS credit on to a buyer taxed on real or presumed
// profit, over the line total less its discount share; to any other buyer nothing.
TEST_F(ItemNotaTotaisTest, ASimplesSellerPassesItsIcmsCreditOnlyToARealProfitBuyer) {
    empresa("REGIME_TRIBUTARIO_NOTA_VENDA = '1'");
    for (const auto& [cliente, aliquota, base, valor] :
         {std::tuple{3, 2.56, 90.0, 2.3}, std::tuple{1, 0.0, 0.0, 0.0}}) {
        SCOPED_TRACE(cliente);
        nova({{"CLIENTE", cliente}});
        linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5403"}, {"QUANTIDADE", 1.0}, {"VALOR", 100.0},
               {"VALOR_DESCONTO_RATEADO", 10.0}, {"TRIBUTO_SIMPLES_NACIONAL", "101"}});
        EXPECT_DOUBLE_EQ(item("ALIQUOTA_DEBITO_ICMS"), aliquota);
        EXPECT_DOUBLE_EQ(item("BASE_DEBITO_ICMS"), base);
        EXPECT_NEAR(item("VALOR_DEBITO_ICMS"), valor, 0.005);
        EXPECT_NEAR(cab("VALOR_DEBITO_ICMS"), valor, 0.005);
    }
}

TEST_F(ItemNotaTotaisTest, DeletingEveryLineBringsEveryHeaderSumBackToZero) {
    nova();
    for (int i = 0; i < 2; ++i) {
        linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5101"}, {"QUANTIDADE", 2.0}, {"VALOR", 50.0},
               {"ALIQUOTA_ICMS", 18.0}, {"ALIQUOTA_IPI", 10.0}, {"CLASSIFICACAO_FISCAL", "61091000"}});
    }
    ASSERT_DOUBLE_EQ(cab("TOTAL_PRODUTO"), 200);
    ASSERT_GT(cab("VALOR_IPI"), 0);
    auto& it = nf->cdsit_nota_venda_produto;
    it.first();
    it.deleteRecord();
    EXPECT_DOUBLE_EQ(cab("TOTAL_PRODUTO"), 100);
    it.first();
    it.deleteRecord();
    for (const char* c : {"TOTAL_PRODUTO", "BASE_ICMS", "VALOR_ICMS", "BASE_IPI", "VALOR_IPI", "PESO_BRUTO",
                          "PESO_LIQUIDO", "CUBAGEM", "VOLUME", "QUANTIDADE", "VALOR_IMPOSTO_NACIONAL",
                          "BASE_PIS", "VALOR_COFINS"}) {
        EXPECT_FALSE(nf->cdsnota_fiscal_venda.fieldByName(c).isNull()) << c;
        EXPECT_DOUBLE_EQ(cab(c), 0) << c;
    }
}

}  // namespace item_nota_totais
}  // namespace zx::test
