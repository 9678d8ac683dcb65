// The invoice record's field rules: plates only for a customer of the company's state or
// abroad, the ISS value, a typed NCM kept only when active, the stock test skipped under a
// nature that moves no stock, and the manual-tax nature.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <memory>
#include <vector>

namespace zx::test {
namespace regras_campos {

// Checks rules that NotaFiscalVenda applies to its own fields, calling its methods directly with
// no invoice window. SetUp opens the record and starts one invoice row and one product row, both
// left unposted, and the tests write fields on them and read the outcome back. Most tests loop
// over a table of cases on the same open rows, so a case sets the fields it depends on before
// calling the rule. Flags in the database columns use '2' for yes and '1' for no.
class RegrasCamposNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
        nf->abre(0, 0);
        nf->cdsnota_fiscal_venda.append();
        nf->cdsit_nota_venda_produto.append();
    }
    void TearDown() override {
        nf.reset();
        NotaVendaTest::TearDown();
    }
    db::Field& nota(const char* c) { return nf->cdsnota_fiscal_venda.fieldByName(c); }
    std::unique_ptr<NotaFiscalVenda> nf;
};

TEST_F(RegrasCamposNotaTest, PlatesApplyInTheCompanysStateOrAbroadAndClearTogether) {
    const struct {
        const char* estado;
        bool mesmo, exterior;
    } casos[] = {{"SP", true, false}, {"EX", false, true}, {"BA", false, false}, {"", false, false}};
    // The company's state is SP here, so BA is neither the same state nor abroad. An empty state
    // also counts as neither, which leaves plates out until the customer's state is known.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        nota("ESTADO_CLIENTE").setAsString(QString::fromLatin1(c.estado));
        EXPECT_EQ(nf->cliente_mesmo_estado(), c.mesmo);
        EXPECT_EQ(nf->cliente_exterior(), c.exterior);
        EXPECT_EQ(nf->placas_aplicaveis(), c.mesmo || c.exterior);
    }
    for (const char* c : {"PLACA", "UF_PLACA", "PLACA_REBOQUE", "UF_PLACA_REBOQUE"}) {
        nota(c).setAsString(QStringLiteral("X"));
    }
    nf->limpa_placas();
    for (const char* c : {"PLACA", "UF_PLACA", "PLACA_REBOQUE", "UF_PLACA_REBOQUE"}) {
        EXPECT_TRUE(nota(c).isNull()) << c;
    }
}

TEST_F(RegrasCamposNotaTest, IssIsTheRateOfTheBaseToTheCent) {
    // Two cases need rounding: 333.33 at 3% is 9.9999 and must give 10.00, and 99.99 at 2% is
    // 1.9998 and must give 2.00.
    const struct {
        double base, aliquota, valor;
    } casos[] = {{1000.0, 2.5, 25.0}, {333.33, 3.0, 10.0}, {0.0, 5.0, 0.0}, {150.0, 0.0, 0.0}, {99.99, 2.0, 2.0}};
    for (const auto& c : casos) {
        nota("BASE_ISS").setValue(c.base);
        nota("ALIQUOTA_ISS").setValue(c.aliquota);
        nf->calcula_valor_iss();
        EXPECT_DOUBLE_EQ(nota("VALOR_ISS").asFloat(), c.valor) << c.base << " x " << c.aliquota;
    }
}

TEST_F(RegrasCamposNotaTest, ATypedNcmStaysOnlyWhenRegisteredAndActive) {
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('99999999', 'INATIVA', '2')");
    const struct {
        const char* digitado;
        bool fica;
    } casos[] = {{"22030000", true}, {"99999999", false}, {"12345678", false}, {"", false}};
    auto& ncm = nf->cdsit_nota_venda_produto.fieldByName("CLASSIFICACAO_FISCAL");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // A previous value is put in first, so a refused code is seen to clear the field and not
        // merely to leave it alone.
        ncm.setAsString(QStringLiteral("ANTERIOR"));
        nf->aceita_ncm_item(QString::fromLatin1(c.digitado));
        EXPECT_EQ(ncm.isNull(), !c.fica);
        if (c.fica) {
            EXPECT_EQ(ncm.asString(), QString::fromLatin1(c.digitado));
        }
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(RegrasCamposNotaTest, OnlyANatureThatMovesStockOrAnUnknownOneTestsTheStock) {
    empresa("VERIFICA_ESTOQUE_PRODUTO_VENDA = '2'");
    executa("UPDATE CAD_NATUREZA_OPERACAO SET MOVIMENTA_ESTOQUE = '1' WHERE CADASTRO = '5949'");
    const QString pergunta = QStringLiteral("Confirmação: O Produto PARAFUSO Encontra-se com o Estoque Insuficiente.\r"
                                            "Desejas Incluir o Produto na Venda ?");
    // Nature 9999 is not registered and still tests the stock, so a missing nature falls on the
    // cautious side.
    const struct {
        const char* natureza;
        bool testa;
    } casos[] = {{"5102", true}, {"5949", false}, {"9999", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.natureza);
        nf->cdsit_nota_venda_produto.fieldByName("NATUREZA_OPERACAO").setAsString(QString::fromLatin1(c.natureza));
        // The scripted answer is No, so a case that asks ends refused and one that skips the test
        // ends accepted. It is set again for each case because 5949 asks nothing and leaves its
        // answer unused.
        messages().answers = {false};
        const bool aceito = nf->verifica_estoque_item(QStringLiteral("PARAFUSO"), QStringLiteral("2"), QStringLiteral("1"), 1, 0, 0, 0);
        EXPECT_EQ(aceito, !c.testa);
        EXPECT_EQ(mensagens(), c.testa ? QStringList{pergunta} : QStringList());
    }
}

TEST_F(RegrasCamposNotaTest, TheFirstNatureSaysWhetherLineTaxesAreTypedByHand) {
    executa("UPDATE CAD_NATUREZA_OPERACAO SET UTILIZA_IMPOSTO_MANUAL = '2' WHERE CADASTRO = '5949'");
    // Here an unknown or blank nature means no manual taxes, the opposite default to the stock
    // test, where an unknown nature behaves as if the flag were on.
    const struct {
        const char* natureza;
        bool manual;
    } casos[] = {{"5949", true}, {"5102", false}, {"9999", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.natureza);
        nota("NATUREZA_OPERACAO_01").setAsString(QString::fromLatin1(c.natureza));
        EXPECT_EQ(nf->natureza_utiliza_imposto_manual(), c.manual);
    }
}

}  // namespace regras_campos
}  // namespace zx::test
