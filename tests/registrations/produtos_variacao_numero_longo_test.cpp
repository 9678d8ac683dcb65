// A variation member typed as a barcode that no product has and that is a number too long for a
// product code: nothing is taken, whatever product the number would wrap round to.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/produtos/grades_produto.h"
#include "support/scripted_messages.h"

namespace zx::produtos_variacao_numero_longo_teste {

using test::HospedeProduto;

class VariacaoNumeroLongoTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        empresa("TIPO_CODIGO_BARRAS = 'Simples', USA_INFO_COMPLEMENTAR_PRODUTOS = '2', "
                "XML_PESQUISA_CODIGO_BARRA = '1', VALIDAR_CODIGO_BARRA_PRODUTO = '1'");
        produtoNoBanco(52, QStringLiteral("PARAFUSO"));
        produtoNoBanco(11, QStringLiteral("CAMISA VERDE"));
    }
};

TEST_F(VariacaoNumeroLongoTest, ANumberBeyondAnyProductCodeTakesNoProduct) {
    HospedeProduto h;
    h.abre(52);
    auto& ds = h.lista("CAD_IT_PRODUTO_VARIACAO");
    // 2^32 + 11 and 2^64 + 11 read as a code would be product 11 once cut to a 32-bit integer.
    for (const QString& digitado : {QStringLiteral("4294967307"), QStringLiteral("18446744073709551627")}) {
        SCOPED_TRACE(digitado.toStdString());
        ds.append();
        test::digitaCelula(h.grade("CAD_IT_PRODUTO_VARIACAO"), "CODIGO_BARRA", digitado);
        EXPECT_TRUE(ds.fieldByName("PRODUTO").isNull());
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QString());
        test::postaCelula(ds);
    }
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_EQ(test::mensagens(), QStringList());
    // The product's own code and a short one still come in.
    ds.append();
    test::digitaCelula(h.grade("CAD_IT_PRODUTO_VARIACAO"), "CODIGO_BARRA", QStringLiteral("11"));
    test::postaCelula(ds);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName("PRODUTO").asInteger(), 11);
}

}  // namespace zx::produtos_variacao_numero_longo_teste
