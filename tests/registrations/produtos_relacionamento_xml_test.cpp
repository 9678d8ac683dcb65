// Relating a supplier's XML item to a product: what the window shows, the relation row it
// writes (numbered per product, the supplier's code and description), its refusals, and the
// automatic mode that registers, relates and closes by itself, and the product registration
// opened from it pre-filled with the item.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "forms/estado_consulta.h"
#include "registrations/consultas/busca_produto.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/pessoa/pessoa.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/relacionamento_xml.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <ostream>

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
    // The product the registration saved from the item (it takes the supplier's code as reference).
    QStringList produtoDoItem() {
        return linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, FORNECEDOR, TRIBUTO_ICMS, "
                                     "CLASSIFICACAO_FISCAL, ESPECIFICACAO_TECNICA FROM CAD_PRODUTO WHERE CADASTRO "
                                     "NOT IN (30, 31, 33)"));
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
    empresa("GRAVA_ESPELHO_XML_COMPRA = '2', TIPO_CODIGO_BARRAS = 'Simples'");
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('041', 'NAO TRIBUTADA', '1')");
    test::mensagens();
    // The real product registration saves the item as a new product and closes; the relation follows.
    const bool relacionado = produtos::relaciona_item_xml(nullptr, QStringLiteral("Importando..."));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_TRUE(relacionado);
    const QStringList produto = produtoDoItem();
    ASSERT_EQ(produto.size(), 1);
    const QString codigo = produto[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(produto[0].section(QLatin1Char('|'), 1),
              QStringLiteral("PARAFUSO DO FORNECEDOR|PCT|ABC-1|45|041|73181500|<null>"));
    EXPECT_EQ(relacoes(), QStringList{codigo + QStringLiteral("|1|45|ABC-1|PARAFUSO DO FORNECEDOR")});
    EXPECT_EQ(codigo_produto_encontrado, codigo);
    EXPECT_FALSE(importacao_em_andamento);
}

// "Novo" opens the product registration on the item: what it shows before the user completes
// and saves it, and the relation then written to the product that was taken. "Editar" hands the
// item's additional information to the product opened for change.
TEST_F(ProdutoRelacionamentoXmlTest, NewOpensTheProductRegistrationFilledFromTheItemAndRelatesTheSavedProduct) {
    empresa("IMPORTAR_TRIBUTO_ICMS = '2', TIPO_CODIGO_BARRAS = 'Simples'");
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('000', 'TRIBUTADA', '1')");
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_PIS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'PIS 01', '1')");
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_COFINS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'COFINS 01', '1')");
    informacao_adicional_produto_xml_importado = QStringLiteral("ACO INOX 3/8");
    origem_produto_xml_importado = QStringLiteral("0");
    cst_icms_produto_xml_importado = QStringLiteral("00");
    cst_pis_produto_xml_importado = QStringLiteral("01");
    cst_cofins_produto_xml_importado = QStringLiteral("01");
    cst_ipi_produto_xml_importado = QStringLiteral("50");
    test::mensagens();
    Janela j;
    Driver d(&j);
    const auto campo = [](Driver& p, const char* nome) {
        return static_cast<forms::JanelaCadastro*>(p.janela())->dataSet().fieldByName(nome).asString();
    };
    QStringList mostrado;
    const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnnovo")); }, {[&](Driver& p) {
        db::ClientDataSet* barras =
            produtos::lista_produto(qobject_cast<QDialog*>(p.janela()), "CAD_IT_PRODUTO_CODIGO_BARRA");
        mostrado = QStringList{campo(p, "DESCRICAO"),      campo(p, "ESPECIFICACAO_TECNICA"),
                               campo(p, "TRIBUTO_ICMS"),   campo(p, "TRIBUTO_PIS"),
                               campo(p, "TRIBUTO_COFINS"), campo(p, "CLASSIFICACAO_FISCAL"),
                               campo(p, "UNIDADE"),        campo(p, "REFERENCIA"),
                               barras ? barras->fieldByName("CODIGO_BARRA").asString() : QString()};
        // The one thing the item leaves to the user: the ICMS rate.
        pessoa::mostra_controle(p.achaControle(QStringLiteral("edtaliquota_icms")));
        p.digita(QStringLiteral("edtaliquota_icms"), QStringLiteral("17"));
        p.clica(QStringLiteral("btngravar"));
        // The saved window closes itself with OK.
        QApplication::processEvents();
    }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_produto")});
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(mostrado, (QStringList{QStringLiteral("PARAFUSO DO FORNECEDOR"), QStringLiteral("ACO INOX 3/8"),
                                     QStringLiteral("000"), QStringLiteral("01"), QStringLiteral("01"),
                                     QStringLiteral("73181500"), QStringLiteral("PCT"), QStringLiteral("ABC-1"),
                                     QStringLiteral("7891000100103")}));
    const QStringList produto = produtoDoItem();
    ASSERT_EQ(produto.size(), 1);
    const QString codigo = produto[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(produto[0].section(QLatin1Char('|'), 1),
              QStringLiteral("PARAFUSO DO FORNECEDOR|PCT|ABC-1|<null>|000|73181500|ACO INOX 3/8"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = ") + codigo),
              QStringList{QStringLiteral("7891000100103")});
    // The window now shows the product taken, ready to relate.
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_pesquisa")), codigo);
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), codigo);

    informacao_adicional_produto_xml_importado = QStringLiteral("ACO INOX 1/2");
    QString especificacao;
    test::comJanelas([&] { d.clica(QStringLiteral("btneditar")); }, {[&](Driver& p) {
        especificacao = campo(p, "ESPECIFICACAO_TECNICA");
        p.clica(QStringLiteral("btngravar"));
        // The saved window closes itself with OK.
        QApplication::processEvents();
    }});
    EXPECT_EQ(especificacao, QStringLiteral("ACO INOX 1/2"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESPECIFICACAO_TECNICA FROM CAD_PRODUTO WHERE CADASTRO = ") + codigo),
              QStringList{QStringLiteral("ACO INOX 1/2")});
    // An item without additional information leaves the product's technical data as it is.
    informacao_adicional_produto_xml_importado.clear();
    test::comJanelas([&] { d.clica(QStringLiteral("btneditar")); },
                     {[&](Driver& p) { especificacao = campo(p, "ESPECIFICACAO_TECNICA"); }});
    EXPECT_EQ(especificacao, QStringLiteral("ACO INOX 1/2"));
    EXPECT_EQ(test::mensagens(), QStringList());

    d.clica(QStringLiteral("btnconfirmar"));
    QApplication::processEvents();
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(relacoes(), QStringList{codigo + QStringLiteral("|1|45|ABC-1|PARAFUSO DO FORNECEDOR")});
}

// The product lookup opened from the registration of the item names the item in its caption:
// its description, then its barcode (or, without one, the supplier's code).
TEST_F(ProdutoRelacionamentoXmlTest, TheLookupOfTheProductBeingRegisteredNamesTheItem) {
    const struct {
        const char* barras;
        const char* titulo;
    } casos[] = {
        {"7891000100103", "Consulta dos Produtos - PARAFUSO DO FORNECEDOR - 7891000100103"},
        {"0000000000000", "Consulta dos Produtos - PARAFUSO DO FORNECEDOR - ABC-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        codigo_barra_produto_xml_importado = QString::fromLatin1(c.barras);
        Janela j;
        Driver d(&j);
        QString titulo;
        QStringList consultas;
        const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnnovo")); }, {[&](Driver& p) {
            // Yes to leaving the pre-filled product for the lookup, and to closing it unsaved.
            test::messages().answers = {true, true};
            consultas = test::comJanelas([&] { p.clica(QStringLiteral("sbconsulta")); },
                                         {[&](Driver& l) { titulo = l.janela()->windowTitle(); }});
        }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_produto")});
        EXPECT_EQ(consultas, QStringList{QStringLiteral("frmcons_produto")});
        EXPECT_EQ(titulo, QString::fromLatin1(c.titulo));
        test::mensagens();
    }
}

// The search field's keys, pressed on it: F4 searches a product as "Pesquisar" does, F3 edits the
// product shown as "Editar" does. A code typed before F4 is searched when the lookup gives the
// focus on, not when it takes it.
TEST_F(ProdutoRelacionamentoXmlTest, TheSearchFieldsF4SearchesAProductAndF3EditsTheOneShown) {
    Janela j;
    Driver d(&j);
    // The window's own focus: a window that just closed over it may not have given it back yet.
    const auto foco = [&j] { return j.focusWidget() ? j.focusWidget()->objectName() : QString(); };
    test::mensagens();
    {
        SCOPED_TRACE("F3 without a product");
        d.foca(QStringLiteral("edtcodigo_pesquisa"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(test::mensagens(),
                  QStringList{QString::fromUtf8("Atenção: Informe o produto para poder alterá-lo.")});
        EXPECT_EQ(foco(), QStringLiteral("edtcodigo_pesquisa"));
    }
    {
        SCOPED_TRACE("F4 over a typed code, the lookup left without a choice");
        d.digita(QStringLiteral("edtcodigo_pesquisa"), QStringLiteral("NADA"));
        int codigo_recebido = -1;
        const QStringList abertas = test::comJanelas([&] { d.tecla(Qt::Key_F4); }, {[&](Driver& l) {
            codigo_recebido = codigo_retorno;
            l.tecla(Qt::Key_Escape);
        }});
        QApplication::processEvents();
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_produto")});
        EXPECT_EQ(codigo_recebido, 0);
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: O código informado é inválido.")});
        EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_pesquisa")), QString());
        EXPECT_EQ(foco(), QStringLiteral("edtcodigo_pesquisa"));
    }
    {
        SCOPED_TRACE("F4 with a product chosen in the lookup");
        // The real lookup: product 31 searched by its code and chosen; it answers the reference.
        empresa("USA_REFERENCIA_COMPRA_VENDA = '2'");
        d.foca(QStringLiteral("edtcodigo_pesquisa"));
        const QStringList abertas = test::comJanelas([&] { d.tecla(Qt::Key_F4); }, {[](Driver& l) {
            test::comJanelas(
                [&] { QTest::keyClick(l.janela()->findChild<QTableView*>(QStringLiteral("dbconsulta")), '3'); },
                {[](Driver& p) {
                    p.digita(QStringLiteral("edtprocura"), QStringLiteral("31"));
                    p.tecla(Qt::Key_Return);
                }});
            l.clica(QStringLiteral("btnselecionar"));
        }});
        QApplication::processEvents();
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_produto")});
        EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_pesquisa")), QStringLiteral("REF31"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QStringLiteral("31"));
        EXPECT_EQ(foco(), QStringLiteral("btnconfirmar"));
    }
    {
        SCOPED_TRACE("F3 with a product shown");
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
        d.foca(QStringLiteral("edtcodigo_pesquisa"));
        d.tecla(Qt::Key_F3);
        QApplication::processEvents();
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(produto_selecionado, 31);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PORCA"));
        EXPECT_EQ(foco(), QStringLiteral("edtcodigo_pesquisa"));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(relacoes(), QStringList());
}

}  // namespace zx::produtos_xml_teste
