// The product lookup opened from the relation of a supplier's XML item and left without a
// choice: the relation window keeps what it showed, and "Confirmar" never relates a product
// nobody chose.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/consultas/busca_produto.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/relacionamento_xml.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx::produtos_xml_consulta_teste {

using test::Driver;
using Janela = produtos::Tfrmnota_fiscal_compra_relacionamento_xml;

class RelacionamentoXmlConsultaTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        empresa("GRAVA_ESPELHO_XML_COMPRA = '1', FECHA_CAD_PRODUTO_AUTOMATICO = '1'");
        produtoNoBanco(30, QStringLiteral("PARAFUSO"), QStringLiteral("REFERENCIA='ABC-1'"));
        produtoNoBanco(31, QStringLiteral("PORCA"), QStringLiteral("REFERENCIA='REF31'"));
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (45, 'FORNECEDOR', "
                "'1', '2')");
        // The supplier's own code happens to be the code of another product.
        codigo_produto_xml_importado = QStringLiteral("31");
        descricao_produto_xml_importado = QStringLiteral("PARAFUSO DO FORNECEDOR");
        codigo_barra_produto_xml_importado = QStringLiteral("7891000100103");
        unidade_produto_xml_importado = QStringLiteral("PC");
        ncm_produto_xml_importado = QStringLiteral("73181500");
        cest_produto_xml_importado.clear();
        fornecedor_nota_compra = 45;
        descricao_pessoa_importacao = QStringLiteral("FORNECEDOR");
        informacao_adicional_produto_xml_importado.clear();
        natureza_operacao_nota_importada.clear();
        consultas::limpa_produto_encontrado();
        inativo_produto_encontrado = false;
    }
    void TearDown() override {
        importacao_em_andamento = edicao_produto_xml = false;
        produto_selecionado = 0;
        GradesProdutoTest::TearDown();
    }
    QStringList relacoes() {
        return linhas(QStringLiteral("SELECT PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR "
                                     "WHERE FORNECEDOR = 45 ORDER BY PRODUTO, SEQ"));
    }
    // "Pesquisar": the user types a search into the lookup and leaves it with Esc.
    static void pesquisaESai(Driver& d) {
        const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnpesquisar")); }, {[](Driver& l) {
            test::comJanelas(
                [&] { QTest::keyClick(l.janela()->findChild<QTableView*>(QStringLiteral("dbconsulta")), 'P'); },
                {[](Driver& p) { p.tecla(Qt::Key_Return); }});
            l.tecla(Qt::Key_Escape);
        }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_produto")});
        QApplication::processEvents();
    }
};

// A product shown before the lookup is still the one shown, under the code it was found by.
TEST_F(RelacionamentoXmlConsultaTest, TheLookupLeftWithoutAChoiceKeepsTheProductShown) {
    ASSERT_TRUE(consultas::busca_produto_por_codigo(QStringLiteral("30")));
    codigo_produto_xml_importado = QStringLiteral("ABC-1");
    Janela j;
    Driver d(&j);
    ASSERT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QStringLiteral("30"));
    test::mensagens();
    pesquisaESai(d);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_pesquisa")), QStringLiteral("ABC-1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QStringLiteral("30"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PARAFUSO"));
}

// After "Novo" left unsaved, the globals hold the item handed to the registration, not a
// product: a lookup left without a choice must not show them as the product to relate.
TEST_F(RelacionamentoXmlConsultaTest, AfterAnUnsavedNewTheLookupLeftWithoutAChoiceRelatesNothing) {
    Janela j;
    Driver d(&j);
    test::mensagens();
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnnovo")); }, {[](Driver& p) {
        // Yes to closing the pre-filled product unsaved.
        test::messages().answers = {true, true};
        p.tecla(Qt::Key_Escape);
    }});
    ASSERT_EQ(abertas, QStringList{QStringLiteral("frmcad_produto")});
    QApplication::processEvents();
    test::mensagens();
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QString());
    pesquisaESai(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    test::mensagens();
    d.clica(QStringLiteral("btnconfirmar"));
    QApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(
                                     "Atenção: Para confirmar, é necessário informar o produto que deseja relacionar.")});
    EXPECT_NE(j.result(), QDialog::Accepted);
    EXPECT_EQ(relacoes(), QStringList());
}

}  // namespace zx::produtos_xml_consulta_teste
