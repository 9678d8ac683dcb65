// Relating a supplier's XML item to a product: what the window shows, the relation row it
// writes (numbered per product, the supplier's code and description), its refusals, and the
// automatic mode that registers, relates and closes by itself.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/consultas/busca_produto.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/produtos/relacionamento_xml.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace zx::produtos_xml_teste {

using test::Driver;
using Janela = produtos::Tfrmnota_fiscal_compra_relacionamento_xml;

class ProdutoRelacionamentoXmlTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        empresa("GRAVA_ESPELHO_XML_COMPRA = '1', FECHA_CAD_PRODUTO_AUTOMATICO = '1'");
        produtoNoBanco(30, QStringLiteral("PARAFUSO"), QStringLiteral("REFERENCIA='ABC-1'"));
        produtoNoBanco(31, QStringLiteral("PORCA"), QStringLiteral("REFERENCIA='REF31'"));
        produtoNoBanco(33, QStringLiteral("ARRUELA"), QStringLiteral("REFERENCIA='REF33'"));
        executa("UPDATE CAD_PRODUTO SET INATIVO = '2' WHERE CADASTRO = 33");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (45, 'FORNECEDOR', "
                "'1', '2')");
        // Searched by barcode: a reference search always offers its rows for choice.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 31, 1, 'B31')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 33, 1, 'B33')");
        for (int seq = 1; seq <= 3; ++seq) {
            executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
                    "VALUES (1, 31, " + std::to_string(seq) + ", 45, 'X" + std::to_string(seq) + "')");
        }
        codigo_produto_xml_importado = QStringLiteral("ABC-1");
        descricao_produto_xml_importado = QStringLiteral("PARAFUSO DO FORNECEDOR");
        codigo_barra_produto_xml_importado = QStringLiteral("7891000100103");
        unidade_produto_xml_importado = QStringLiteral("pcte");
        ncm_produto_xml_importado = QStringLiteral("73181500");
        cest_produto_xml_importado.clear();
        codigo_pessoa_importacao = 45;
        descricao_pessoa_importacao = QStringLiteral("FORNECEDOR");
        consultas::limpa_produto_encontrado();
        inativo_produto_encontrado = false;
    }
    QStringList relacoes() {
        return linhas(QStringLiteral("SELECT PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, DESCRICAO_FORNECEDOR FROM "
                                     "CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'ABC-1' ORDER BY PRODUTO, SEQ"));
    }
};

TEST_F(ProdutoRelacionamentoXmlTest, TheItemIsRelatedToTheProductFoundOrSearchedUnderTheNextNumberOfThatProduct) {
    // The import found product 30, whose reference is the supplier's code.
    ASSERT_TRUE(consultas::busca_produto_por_codigo(QStringLiteral("30")));
    {
        Janela j;
        Driver d(&j);
        EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_pesquisa")), QStringLiteral("ABC-1"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QStringLiteral("30"));
        EXPECT_EQ(d.texto(QStringLiteral("edtxml_um")), QStringLiteral("pcte"));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("45"));
        EXPECT_EQ(d.focado(), QStringLiteral("btnconfirmar"));
        d.clica(QStringLiteral("btnconfirmar"));
        QApplication::processEvents();
        EXPECT_EQ(j.result(), QDialog::Accepted);
    }
    EXPECT_EQ(relacoes(), QStringList{QStringLiteral("30|1|45|ABC-1|PARAFUSO DO FORNECEDOR")});

    // Nothing found beforehand: a search by reference, then a code nobody has.
    consultas::limpa_produto_encontrado();
    Janela j;
    Driver d(&j);
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_pesquisa")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("edtcodigo_pesquisa"));
    test::mensagens();
    d.clica(QStringLiteral("btnconfirmar"));
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(
                                     "Atenção: Para confirmar, é necessário informar o produto que deseja relacionar.")});
    d.digita(QStringLiteral("edtcodigo_pesquisa"), QStringLiteral("NADA"));
    d.foca(QStringLiteral("btnconfirmar"));
    QApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: O código informado é inválido.")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcodigo_pesquisa"));
    d.digita(QStringLiteral("edtcodigo_pesquisa"), QStringLiteral("B33"));
    d.foca(QStringLiteral("btnconfirmar"));
    EXPECT_TRUE(j.findChild<QLabel*>(QStringLiteral("lblinativo"))->isVisible());
    d.clica(QStringLiteral("btnconfirmar"));
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: Produto inativo... Clique em \"Editar\" e ative o "
                                                               "produto para conseguir relacioná-lo.")});
    d.digita(QStringLiteral("edtcodigo_pesquisa"), QStringLiteral("B31"));
    d.foca(QStringLiteral("btnconfirmar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PORCA"));
    d.clica(QStringLiteral("btnconfirmar"));
    QApplication::processEvents();
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(relacoes(), (QStringList{QStringLiteral("30|1|45|ABC-1|PARAFUSO DO FORNECEDOR"),
                                       QStringLiteral("31|4|45|ABC-1|PARAFUSO DO FORNECEDOR")}));
    EXPECT_EQ(codigo_produto_encontrado, QStringLiteral("31"));
}

TEST_F(ProdutoRelacionamentoXmlTest, TheAutomaticModeRegistersTheItemRelatesItAndCloses) {
    empresa("GRAVA_ESPELHO_XML_COMPRA = '2'");
    // The product registration, standing in: it records what it was handed and saves product 32.
    QStringList recebido;
    registerScreen(QStringLiteral("frmcad_produto"), [&](QWidget* pai) -> std::unique_ptr<QDialog> {
        auto d = std::make_unique<QDialog>(pai);
        recebido = QStringList{codigo_produto_encontrado, texto_auxiliar_produto, texto_auxiliar_produto_2,
                               unidade_produto_encontrado, classificacao_fiscal_produto_encontrado,
                               importacao_em_andamento ? QStringLiteral("importando") : QString()};
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 32, "
                "'PARAFUSO DO FORNECEDOR', 'PCT', '1')");
        codigo_produto_encontrado = QStringLiteral("32");
        QTimer::singleShot(0, d.get(), &QDialog::accept);
        return d;
    });
    const bool relacionado = produtos::relaciona_item_xml(nullptr, QStringLiteral("Importando..."));
    unregisterScreen(QStringLiteral("frmcad_produto"));
    EXPECT_TRUE(relacionado);
    EXPECT_EQ(recebido, (QStringList{QStringLiteral("ABC-1"), QStringLiteral("7891000100103"),
                                     QStringLiteral("PARAFUSO DO FORNECEDOR"), QStringLiteral("PCT"),
                                     QStringLiteral("73181500"), QStringLiteral("importando")}));
    EXPECT_EQ(relacoes(), QStringList{QStringLiteral("32|1|45|ABC-1|PARAFUSO DO FORNECEDOR")});
    EXPECT_FALSE(importacao_em_andamento);
}

}  // namespace zx::produtos_xml_teste
