// A product line keyed by reference in the invoice window: a reference that is also another
// product's code finds the product of that reference; the code is tried only when no product
// carries the text as its reference.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>

namespace zx::test {
namespace referencia_item_nota {

class ReferenciaItemNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        empresa("UTILIZA_NFE = '2', TIPO_CODIGO_BARRAS = 'Nenhum', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1', "
                "USA_REFERENCIA_COMPRA_VENDA = '2'");
        // Product 21's reference is the text "22", the code of product 22.
        for (const char* p : {"21, 'PORCA', '22'", "22, 'ARRUELA', 'AR-22'"}) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, UNIDADE, "
                                "PRECO_VENDA, CONTROLA_ESTOQUE, ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, "
                                "ENTRADA_ESTOQUE_COMPOSICAO, CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS) "
                                "VALUES (1, ") +
                    p + ", 'UN', 3, '1', 0, '1', '1', '61091000', '000', 18)");
        }
    }
    void TearDown() override {
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
};

TEST_F(ReferenciaItemNotaTest, AReferenceThatIsAnotherProductsCodeFindsTheProductOfTheReference) {
    auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    c.fieldByName("CLIENTE").setValue(1);
    c.fieldByName("ESTADO_CLIENTE").setValue(QStringLiteral("SP"));
    c.fieldByName("NATUREZA_OPERACAO_01").setValue(QStringLiteral("5102"));
    c.fieldByName("NOTA_FISCAL_ENTRADA").setValue(QStringLiteral("1"));
    c.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QStringLiteral("Normal"));
    mensagens();
    db::ClientDataSet& it = j->nota().cdsit_nota_venda_produto;
    it.append();
    it.fieldByName("SEQ").setValue(1);
    it.fieldByName("CONVERSAO").setValue(1.0);
    it.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("5102"));

    it.fieldByName("REFERENCIA").setText(QStringLiteral("22"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 21);
    EXPECT_EQ(it.fieldByName("DESCRICAO_PRODUTO").asString(), QStringLiteral("PORCA"));
    EXPECT_EQ(it.fieldByName("REFERENCIA").asString(), QStringLiteral("22"));

    // A text no product carries as reference: the product of that code, shown by its reference.
    it.fieldByName("REFERENCIA").setText(QStringLiteral("21"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 21);
    it.fieldByName("REFERENCIA").setText(QStringLiteral("ar-22"));
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 22);
    EXPECT_EQ(it.fieldByName("REFERENCIA").asString(), QStringLiteral("AR-22"));
    EXPECT_EQ(mensagens(), QStringList());
    it.cancel();
}

}  // namespace referencia_item_nota
}  // namespace zx::test
