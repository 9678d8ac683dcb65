// A code typed into a product grid as a number too long for a code (or a barcode no product has
// that reads as one) names nothing, whatever row the number would wrap round to.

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
                "UTILIZA_COMPOSICAO_PRODUTO = 2, USA_GRADE_FORNECEDOR_COMPRA = '2', "
                "XML_PESQUISA_CODIGO_BARRA = '1', VALIDAR_CODIGO_BARRA_PRODUTO = '1'");
        produtoNoBanco(52, QStringLiteral("PARAFUSO"));
        produtoNoBanco(11, QStringLiteral("CAMISA VERDE"));
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (45, 'FORNECEDOR', "
                "'1', '2')");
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

// 2^32 + 45 is no supplier and 2^32 + 11 no component, though cut to 32 bits they would be.
TEST_F(VariacaoNumeroLongoTest, ASupplierOrComponentTypedBeyondAnyCodeIsNoneOfThem) {
    HospedeProduto h;
    h.abre(52);
    const struct {
        const char* tabela;
        const char* campo;
        const char* digitado;
        const char* lido;
        const char* texto;
    } casos[] = {
        {"CAD_IT_PRODUTO_GRADE_FORNECEDOR", "FORNECEDOR", "4294967341", "FORNECEDOR", "NOME_FORNECEDOR"},
        {"CAD_IT_PRODUTO_COMPOSICAO", "CODIGO_BARRA", "4294967307", "PRODUTO_COMPOSICAO", "DESCRICAO_PRODUTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        auto& ds = h.lista(c.tabela);
        ds.append();
        test::digitaCelula(h.grade(c.tabela), c.campo, QLatin1String(c.digitado));
        EXPECT_TRUE(ds.fieldByName(c.lido).isNull());
        EXPECT_EQ(ds.fieldByName(c.texto).asString(), QString());
        ds.cancel();
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace zx::produtos_variacao_numero_longo_teste
