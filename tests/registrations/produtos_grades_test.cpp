// The product barcode tab and the supplier codes: what a typed barcode stores under each
// company barcode type, F9's internal barcode, the supplier prefix, duplicates and the grade's
// stock total.

#include "app/udm.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/grades_produto_hospede.h"
#include "registrations/produtos/grades_produto.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableView>

namespace zx::produtos_grades_teste {

using test::Driver;
using test::HospedeProduto;

// The table name is the key to both sides of the host: lista() gives the dataset and grade() the
// grid that shows it.
const char* const kBarras = "CAD_IT_PRODUTO_CODIGO_BARRA";
const char* const kFornecedor = "CAD_IT_PRODUTO_GRADE_FORNECEDOR";

// Fixture for the barcode and supplier grids. Product 152 is the one being changed, and product 10
// is the other product whose codes collide with it. Person 45 is a supplier and 46 is a customer
// only, so 46 is refused as a supplier until a test changes that.
class ProdutoCodigoBarraTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        produtoNoBanco(152, QStringLiteral("CAMISA"));
        produtoNoBanco(10, QStringLiteral("PRODUTO DEZ"));
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (45, 'FORNECEDOR "
                "QUARENTA', '1', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (46, 'SO CLIENTE', "
                "'2', '1')");
    }
    // The company's barcode switches, then a host on product 152 being changed.
    std::unique_ptr<HospedeProduto> hospede(const std::string& tipo, const std::string& extra = {}) {
        // The switches are written before the host is built, so the window opens under them.
        // DIGITO_CODIGO_BARRA = 20 supplies the first two digits of the internal barcodes expected
        // below. The comma is added only with extra switches, as the text goes into a list of
        // assignments.
        empresa("TIPO_CODIGO_BARRAS = '" + tipo + "', DIGITO_CODIGO_BARRA = 20" + (extra.empty() ? "" : ", " + extra));
        auto h = std::make_unique<HospedeProduto>();
        h->abre(152);
        return h;
    }
};

// A table of what one typed cell stores. Only the cell is entered and nothing is posted, so the
// check is shown to run when the cell is left. A refused or blank barcode leaves the field empty.
TEST_F(ProdutoCodigoBarraTest, ATypedBarcodeIsStoredByTheCompanysBarcodeType) {
    struct Caso {
        std::string tipo;
        const char* valida;
        QString digitado;
        QString guardado;
        QString mensagem;
    };
    // The message quotes the barcode as it was checked: padded for "Simples", as typed for
    // "Grade".
    const QString invalido = QString::fromUtf8("Atenção: Código de Barra  %1  Inválido. Verifique...");
    // "Simples" pads to 13 digits before checking. For 0000007891234 the weighted sum is 18 + 3 x
    // 12 = 54, which needs check digit 6 and not 4, so it is refused; 0000012345670 sums to 60 and
    // its 0 is right. "Grade" does not pad and, with the check on, also takes the product's own
    // code, so 152 passes and 153 does not. "Nº Série" stores capitals and is not checked, even
    // with the switch on.
    const std::vector<Caso> casos{
        {"Simples", "1", QStringLiteral("7891234"), QStringLiteral("0000007891234"), {}},
        {"Simples", "2", QStringLiteral("7891234"), {}, invalido.arg(QStringLiteral("0000007891234"))},
        {"Simples", "2", QStringLiteral("12345670"), QStringLiteral("0000012345670"), {}},
        {"Simples", "2", QStringLiteral("   "), {}, {}},
        {"Grade", "2", QStringLiteral("152"), QStringLiteral("152"), {}},
        {"Grade", "2", QStringLiteral("153"), {}, invalido.arg(QStringLiteral("153"))},
        {"Grade", "2", QStringLiteral("7891000100103"), QStringLiteral("7891000100103"), {}},
        {"Grade", "2", QStringLiteral("78910001001"), {}, invalido.arg(QStringLiteral("78910001001"))},
        {"Grade", "1", QStringLiteral("153"), QStringLiteral("153"), {}},
        {"Nº Série", "2", QStringLiteral("abc-1"), QStringLiteral("ABC-1"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo + " " + c.valida + " " + c.digitado.toStdString());
        // A new host for each case, because the barcode type also decides which grid the window
        // shows.
        auto h = hospede(c.tipo, std::string("VALIDAR_CODIGO_BARRA_PRODUTO = '") + c.valida + "'");
        auto& ds = h->lista(kBarras);
        ds.append();
        // Throws away what opening the window may have recorded, so the comparison below sees just
        // the typed cell's message.
        test::mensagens();
        test::digitaCelula(h->grade(kBarras), "CODIGO_BARRA", c.digitado);
        EXPECT_EQ(ds.fieldByName("CODIGO_BARRA").asString(), c.guardado);
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        ds.cancel();
    }
}

// F9 fills the barcode of the row that entering the grid has opened. In a read-only product no row
// is opened, so the key has nothing to fill.
TEST_F(ProdutoCodigoBarraTest, F9GivesTheInternalBarcodeOnlyWhileTheProductIsChanged) {
    auto h = hospede("Simples", "GERA_CODIGO_BARRA = '2', TIPO_GERACAO_CODIGO_BARRA = 'Uso Interno'");
    EXPECT_TRUE(h->janela()->findChild<QWidget*>(QStringLiteral("lblgera_codigo_barra")));
    Driver d(h->janela());
    auto& ds = h->lista(kBarras);
    // Set before the grid is entered, because it is the entry that opens a new row.
    h->editavel = false;
    d.foca(QStringLiteral("dbproduto_codigo_barra"));
    d.tecla(Qt::Key_F9);
    EXPECT_TRUE(ds.isEmpty());  // no row in a product shown read-only
    // The focus has to leave the grid first: the next entry then runs again, this time on a
    // product that may be changed.
    d.foca(QStringLiteral("edtdescricao"));
    h->editavel = true;
    d.foca(QStringLiteral("dbproduto_codigo_barra"));
    d.tecla(Qt::Key_F9);
    // The barcode is 20, the product code in ten digits (0000000152) and an EAN-13 check digit.
    // The weighted sum of the first twelve digits is 7 + 3 x 3 = 16, so the check digit is 4.
    EXPECT_EQ(ds.fieldByName("CODIGO_BARRA").asString(), QStringLiteral("2000000001524"));
    EXPECT_EQ(ds.fieldByName("SEQ").asInteger(), 1);

    // "EAN-13" generation is not this window's.
    auto h2 = hospede("Simples", "GERA_CODIGO_BARRA = '2', TIPO_GERACAO_CODIGO_BARRA = 'EAN-13'");
    Driver d2(h2->janela());
    d2.foca(QStringLiteral("dbproduto_codigo_barra"));
    d2.tecla(Qt::Key_F9);
    // The product may be changed here, so the entry opens a row, but F9 leaves its barcode null.
    EXPECT_TRUE(h2->lista(kBarras).fieldByName("CODIGO_BARRA").isNull());
}

// Typing a supplier rebuilds an internal barcode to carry the supplier's code; a barcode from
// outside is left as it is.
TEST_F(ProdutoCodigoBarraTest, ASupplierTypedOnAGradeRowSwapsOnlyAnInternalBarcode) {
    auto h = hospede("Grade", "UTILIZA_FORNECEDOR_COD_BARRAS = '2', VALIDAR_CODIGO_BARRA_PRODUTO = '1'");
    auto* g = h->grade(kBarras);
    // Under the "Grade" type the same dataset is shown by a grid with another name. The assertion
    // stops the test if the host has given a different one.
    ASSERT_EQ(g->objectName(), QStringLiteral("dbproduto_grade_produto"));
    auto& ds = h->lista(kBarras);
    struct Caso {
        QString barra, fornecedor, barraDepois, nome;
    };
    // With supplier 45, 2000000001524 becomes 2000045001527: the supplier goes in front of the
    // product's 00152 and the check digit is worked out again, from 12 + 3 x 7 = 33 to 7. In the
    // last case the supplier 999 does not exist, so the name stays empty and the barcode falls
    // back to the form without a supplier.
    for (const Caso& c : std::vector<Caso>{
             {QStringLiteral("2000000001524"), QStringLiteral("45"), QStringLiteral("2000045001527"),
              QStringLiteral("FORNECEDOR QUARENTA")},
             {QStringLiteral("7891000100103"), QStringLiteral("45"), QStringLiteral("7891000100103"),
              QStringLiteral("FORNECEDOR QUARENTA")},
             {QStringLiteral("2000045001527"), QStringLiteral("999"), QStringLiteral("2000000001524"), QString()},
         }) {
        ds.append();
        // The barcode has to be in the row before the supplier is typed, since it is the
        // supplier's cell that triggers the swap.
        test::digitaCelula(g, "CODIGO_BARRA", c.barra);
        test::digitaCelula(g, "FORNECEDOR", c.fornecedor);
        EXPECT_EQ(ds.fieldByName("CODIGO_BARRA").asString(), c.barraDepois) << c.barra.toStdString();
        EXPECT_EQ(ds.fieldByName("NOME_FORNECEDOR").asString(), c.nome);
        ds.cancel();
    }
}

// Tries the same duplicate with the switch off and then on, and ends with the fields that a plain
// barcode requires.
TEST_F(ProdutoCodigoBarraTest, ABarcodeOfAnotherRowOrProductIsRefusedOnlyUnderTheXmlSwitch) {
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 10, 1, "
            "'7891000100103')");
    // Fills a complete row, so that a refusal can come from the barcode alone. The unit is typed
    // in lower case and is expected to be stored as CX.
    const auto linha = [](HospedeProduto& h, const QString& barra) {
        auto& ds = h.lista(kBarras);
        ds.append();
        test::digitaCelula(h.grade(kBarras), "CODIGO_BARRA", barra);
        test::digitaCelula(h.grade(kBarras), "UNIDADE", QStringLiteral("cx"));
        test::digitaCelula(h.grade(kBarras), "UNIDADE_CONVERSAO", QStringLiteral("12"));
        test::postaCelula(ds);
    };
    {
        // With the switch off, the barcode of product 10 is accepted on product 152 without a
        // message.
        auto h = hospede("Simples", "XML_PESQUISA_CODIGO_BARRA = '1'");
        linha(*h, QStringLiteral("7891000100103"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(h->lista(kBarras).recordCount(), 1);
        EXPECT_EQ(h->lista(kBarras).fieldByName("UNIDADE").asString(), QStringLiteral("CX"));
        // ORIGEM is not typed; the row receives "Produto" by itself.
        EXPECT_EQ(h->lista(kBarras).fieldByName("ORIGEM").asString(), QStringLiteral("Produto"));
    }
    auto h = hospede("Simples", "XML_PESQUISA_CODIGO_BARRA = '2'");
    auto& ds = h->lista(kBarras);
    test::mensagens();
    linha(*h, QStringLiteral("7891000100103"));
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: O Código de Barra  7891000100103  já se "
                                                               "encontra Cadastrado no Produto ( 10 ) PRODUTO DEZ")});
    // A duplicate is not kept open for correction: the refused row is gone.
    EXPECT_TRUE(ds.isEmpty());
    linha(*h, QStringLiteral("0000012345670"));
    // Typed without its leading zeros, the barcode is padded first and then equals the row above.
    // That row has not been saved, so the check must also look through the grid's own rows; the
    // message then names the product being changed.
    linha(*h, QStringLiteral("12345670"));
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Atenção: O Código de Barra  0000012345670  já se "
                                                               "encontra Cadastrado no Produto ( 152 ) CAMISA")});
    EXPECT_EQ(ds.recordCount(), 1);
    // The plain barcode needs its unit and conversion.
    ds.append();
    test::digitaCelula(h->grade(kBarras), "CODIGO_BARRA", QStringLiteral("7891000100110"));
    // Posted twice on purpose. Each attempt reports the first thing that is missing: the unit, and
    // once that is typed, the conversion. Unlike a duplicate, an incomplete row stays open in
    // Insert with what was typed.
    test::postaCelula(ds);
    test::digitaCelula(h->grade(kBarras), "UNIDADE", QStringLiteral("UN"));
    test::postaCelula(ds);
    EXPECT_EQ(test::mensagens(),
              (QStringList{QString::fromUtf8("Atenção: Unidade do Código de Barra não Informado. Verifique..."),
                           QString::fromUtf8("Atenção: Unidade de Conversão do Código de Barra não Informado. "
                                             "Verifique...")}));
    EXPECT_EQ(ds.state(), db::ClientDataSet::State::Insert);
}

// The stock of the product is the sum of its grade rows, passed to the host and shown in a box. It
// has to follow both new and deleted rows.
TEST_F(ProdutoCodigoBarraTest, TheGradeTotalIsTheProductsStockAndABlankRowGoes) {
    auto h = hospede("Grade", "XML_PESQUISA_CODIGO_BARRA = '2', VALIDAR_CODIGO_BARRA_PRODUTO = '1'");
    auto& ds = h->lista(kBarras);
    auto* g = h->grade(kBarras);
    const auto linha = [&](const QString& barra, const QString& ref, const QString& estoque) {
        ds.append();
        test::digitaCelula(g, "CODIGO_BARRA", barra);
        test::digitaCelula(g, "REFERENCIA", ref);
        test::digitaCelula(g, "ESTOQUE", estoque);
        test::postaCelula(ds);
    };
    linha(QStringLiteral("A1"), QStringLiteral("azul p"), QStringLiteral("5"));
    // The stock is taken at three decimals when typed, 3,1234 becoming 3.123, so the total is 5 +
    // 3.123 = 8.123.
    linha(QStringLiteral("A2"), QStringLiteral("azul m"), QStringLiteral("3,1234"));
    EXPECT_DOUBLE_EQ(h->estoque, 8.123);
    EXPECT_EQ(h->janela()->findChild<QLineEdit*>(QStringLiteral("edtestoque_grade"))->text(), QStringLiteral("8.123"));
    // Under "Grade" the reference is required. The row stays open after the message, which is why
    // it is cancelled before the next one.
    linha(QStringLiteral("A3"), QString(), QStringLiteral("1"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QString::fromUtf8("Atenção: Referência do Código de Barra não Informado. Verifique...")});
    ds.cancel();
    // A blank barcode means that the row is not wanted. The other cells are filled and it still
    // goes, without a message, and its stock of 9 does not stay in the total checked at the end.
    linha(QString(), QStringLiteral("X"), QStringLiteral("9"));
    EXPECT_EQ(ds.recordCount(), 2);  // the blank barcode's row went after its post
    ds.first();
    test::messages().answers = {true};
    Driver d(h->janela());
    d.foca(QStringLiteral("dbproduto_grade_produto"));
    // Entering the grid may have opened a new row. It is dropped and the cursor put back on the
    // first row, so that Delete meets A1.
    ds.cancel();
    ds.first();
    d.tecla(Qt::Key_Delete);
    // The question names the row by its reference, which was typed in lower case and stored in
    // capitals.
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Confirmação: Desejas Realmente Excluir AZUL P da Grade "
                                                               "do Produto ?")});
    // Without the 5 of the deleted row, the total is 3.123 again.
    EXPECT_DOUBLE_EQ(h->estoque, 3.123);
}

// Stock and conversion stored with more decimals than the grid's three: a cell opened and left
// as it was keeps the stored number through the save; a number typed is taken at three.
TEST_F(ProdutoCodigoBarraTest, ANumberCellLeftAsItWasIsSavedAsStored) {
    struct Caso {
        std::string tipo;
        const char* campo;
        const char* digitado;  // none: the editor's own text given back
        double depois;
    };
    // Each number column is tried under the barcode type whose grid has it. A null text stands for
    // a cell opened and left unchanged, which must keep all five decimals; 4,5678 is rounded to
    // 4.568 and 12,0004 to 12.
    const std::vector<Caso> casos{
        {"Grade", "ESTOQUE", nullptr, 2.12345},
        {"Grade", "ESTOQUE", "4,5678", 4.568},
        {"Simples", "UNIDADE_CONVERSAO", nullptr, 2.12345},
        {"Simples", "UNIDADE_CONVERSAO", "12,0004", 12.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo + " " + c.campo + " " + (c.digitado ? c.digitado : "-"));
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        // Reference and unit are both filled, so that the one row passes the required fields of
        // "Grade" as well as those of "Simples".
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, UNIDADE, "
                "ESTOQUE, UNIDADE_CONVERSAO, ORIGEM) VALUES (1, 152, 1, '0000000000152', 'AZUL P', 'UN', 2.12345, "
                "2.12345, 'Produto')");
        auto h = hospede(c.tipo);
        auto* g = h->grade(kBarras);
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        h->lista(kBarras).first();
        // The text of the editor is typed back unchanged. It shows three decimals, so the grid has
        // to notice that nothing was altered rather than store the shorter number.
        const QString texto = c.digitado ? QString::fromLatin1(c.digitado)
                                         : m->data(m->index(0, m->colunaDoCampo(c.campo)), Qt::EditRole).toString();
        test::digitaCelula(g, c.campo, texto);
        test::postaCelula(h->lista(kBarras));
        // The check is made after a full save, since a value that is right in the dataset could
        // still be written wrongly.
        ASSERT_TRUE(h->grava());
        EXPECT_EQ(test::mensagens(), QStringList());
        // A column name cannot be a statement parameter, so it is joined to the text; it comes
        // from the fixed list of cases above.
        db::Statement st(banco(), std::string("SELECT ") + c.campo +
                                      " FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = 1 AND PRODUTO = 152");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_DOUBLE_EQ(st.field(0).asDouble(), c.depois);
    }
}

// The rule is on the pair of supplier and code, not on either alone. It is tried against a stored
// row of product 10 and against rows of this grid that have not been saved.
TEST_F(ProdutoCodigoBarraTest, ASupplierCodeLeadsToOneProduct) {
    empresa("USA_GRADE_FORNECEDOR_COMPRA = '2', GRAVA_ESPELHO_XML_COMPRA = '1'");
    executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) VALUES "
            "(1, 10, 1, 45, 'ABC-1')");
    HospedeProduto h;
    h.abre(152);
    // The supplier page depends on the company's switches. Here USA_GRADE_FORNECEDOR_COMPRA = '2'
    // is the one that brings it up.
    EXPECT_TRUE(h.grades().paginaVisivel(produtos::GradesProduto::Pagina::GradeFornecedor));
    auto& ds = h.lista(kFornecedor);
    auto* g = h.grade(kFornecedor);
    // The code comes first and the supplier second; the post then has the complete pair to judge.
    const auto linha = [&](const QString& codigo, const QString& fornecedor) {
        ds.append();
        test::digitaCelula(g, "CODIGO_BARRA", codigo);
        test::digitaCelula(g, "FORNECEDOR", fornecedor);
        test::postaCelula(ds);
    };
    test::mensagens();
    // Three refusals, each for its own reason. The first becomes ABC-1, which product 10 already
    // has from supplier 45; person 46 exists but is not a supplier; person 77 does not exist.
    linha(QStringLiteral("abc-1"), QStringLiteral("45"));
    linha(QStringLiteral("XYZ"), QStringLiteral("46"));
    linha(QStringLiteral("XYZ"), QStringLiteral("77"));
    EXPECT_EQ(test::mensagens(),
              (QStringList{QString::fromUtf8("Atenção: O Código de Barra  ABC-1  do Fornecedor ( 45 ) FORNECEDOR "
                                             "QUARENTA\njá se Encontra Cadastrado no Produto ( 10 ) PRODUTO DEZ"),
                           QString::fromUtf8("Atenção: SO CLIENTE não está Cadastrado como Fornecedor. Verifique..."),
                           QString::fromUtf8("Atenção: Fornecedor da Grade do Produto não Informado ou Inexistente. "
                                             "Verifique...")}));
    // None of the refused rows stays behind, so the next rows start from an empty grid.
    EXPECT_TRUE(ds.isEmpty());
    // One supplier with two codes, one code for two suppliers: both kept; the same pair twice is not.
    executa("UPDATE CAD_PESSOA SET TIPO_FORNECEDOR = '2' WHERE CADASTRO = 46");
    linha(QStringLiteral("XYZ"), QStringLiteral("45"));
    linha(QStringLiteral("XYZ"), QStringLiteral("46"));
    linha(QStringLiteral("QWE"), QStringLiteral("45"));
    // In capitals this is the pair of the row before, and the message names product 152 itself.
    // The two XYZ rows differ in supplier and both stay, leaving three rows.
    linha(QStringLiteral("qwe"), QStringLiteral("45"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QString::fromUtf8("Atenção: O Código de Barra  QWE  do Fornecedor ( 45 ) FORNECEDOR "
                                            "QUARENTA\njá se Encontra Cadastrado no Produto ( 152 ) CAMISA")});
    EXPECT_EQ(ds.recordCount(), 3);
    // A cleared code takes its row away.
    ds.first();
    ds.edit();
    // Emptying the code of an existing row is another way to delete it; posting the row removes it
    // instead of asking for a code.
    test::digitaCelula(g, "CODIGO_BARRA", QString());
    test::postaCelula(ds);
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(h.grava());
    // The first row is gone, and the others keep the sequence numbers 2 and 3: the save does not
    // renumber.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA FROM "
                                    "CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE PRODUTO = 152 ORDER BY SEQ")),
              (QStringList{QStringLiteral("152|2|46|XYZ"), QStringLiteral("152|3|45|QWE")}));
}

// Keeping purchase-XML mirror products, each item makes its own product: a supplier's code
// already on another product is taken again.
TEST_F(ProdutoCodigoBarraTest, TheXmlMirrorSwitchLetsASupplierCodeLeadToSeveralProducts) {
    // The same stored row as in the test before, with GRAVA_ESPELHO_XML_COMPRA on instead of off;
    // this switch alone turns the refusal into acceptance.
    empresa("USA_GRADE_FORNECEDOR_COMPRA = '2', GRAVA_ESPELHO_XML_COMPRA = '2'");
    executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) VALUES "
            "(1, 10, 1, 45, 'ABC-1')");
    HospedeProduto h;
    h.abre(152);
    auto& ds = h.lista(kFornecedor);
    test::mensagens();
    ds.append();
    test::digitaCelula(h.grade(kFornecedor), "CODIGO_BARRA", QStringLiteral("abc-1"));
    test::digitaCelula(h.grade(kFornecedor), "FORNECEDOR", QStringLiteral("45"));
    test::postaCelula(ds);
    EXPECT_EQ(test::mensagens(), QStringList());
    ASSERT_TRUE(h.grava());
    // Product 10 keeps its row, so the new one is added beside it and does not take the code over.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, FORNECEDOR, CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR "
                                    "ORDER BY PRODUTO")),
              (QStringList{QStringLiteral("10|45|ABC-1"), QStringLiteral("152|45|ABC-1")}));
}

}  // namespace zx::produtos_grades_teste

namespace zx::produtos_grades_teste {

// A separate suite for focus and keys. It adds no records of its own, so each test writes the
// switches and products it needs.
class ProdutoGradesTeclasTest : public test::GradesProdutoTest {};

// Entering a grid is a checkpoint: the product needs its description, is posted, and an empty grid
// then opens a row. Enter moves through the cells and, from the end of a last empty row, on to the
// next grid the company uses.
TEST_F(ProdutoGradesTeclasTest, EnteringAGridChecksTheProductAndEnterWalksTheGridsChain) {
    // Both supplier switches are off, so the supplier grid is missing from the chain and the
    // composition leads straight out of the grids.
    empresa("TIPO_CODIGO_BARRAS = 'Simples', UTILIZA_COMPOSICAO_PRODUTO = 2, USA_GRADE_FORNECEDOR_COMPRA = '1', "
            "USA_GRADE_FORNECEDOR_PEDIDO = '1', USA_INFO_COMPLEMENTAR_PRODUTOS = '2'");
    HospedeProduto h;
    h.novo(QString());
    Driver d(h.janela());
    test::mensagens();
    d.foca(QStringLiteral("dbproduto_codigo_barra"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QString::fromUtf8("Atenção: Descrição do Produto não Informada. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    // The refused entry has to leave no row behind, or the product would have an empty barcode.
    EXPECT_TRUE(h.lista(kBarras).isEmpty());

    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("NOVO"));
    d.foca(QStringLiteral("dbproduto_codigo_barra"));
    EXPECT_EQ(h.produto().fieldByName("DESCRICAO").asString(), QStringLiteral("NOVO"));  // posted on entering
    // An empty grid opens its first row on entry, so the user can type at once.
    EXPECT_EQ(h.lista(kBarras).state(), db::ClientDataSet::State::Insert);
    d.tecla(Qt::Key_Return);  // first column: on to the second
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto_codigo_barra"));
    d.tecla(Qt::Key_Return);  // blank barcode on the last row: the composition's grid
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto_composicao"));
    // The row opened on entry was never filled in, so leaving the grid takes it away again.
    EXPECT_TRUE(h.lista(kBarras).isEmpty());
    // The cell is chosen directly so that a single Enter leaves the grid instead of walking
    // through its columns.
    h.grade("CAD_IT_PRODUTO_COMPOSICAO")->setCurrentIndex(h.grade("CAD_IT_PRODUTO_COMPOSICAO")->model()->index(0, 3));
    d.tecla(Qt::Key_Return);  // no supplier codes here: the observation
    // Leaving the last grid is up to the window around it. The host records the name of the field
    // it was asked to go to, so that is checked rather than the focus.
    EXPECT_EQ(h.saida, QStringLiteral("memobservacao"));
    // The technical characteristics' empty last row leads to the dimensions, theirs to the colour field.
    d.foca(QStringLiteral("dbproduto_especificacao_tecnica"));
    h.grade("CAD_IT_PRODUTO_ESPECIF_TECNICA")->setCurrentIndex(h.grade("CAD_IT_PRODUTO_ESPECIF_TECNICA")->model()->index(0, 1));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto_dimensao"));
    h.grade("CAD_IT_PRODUTO_DIMENSAO")->setCurrentIndex(h.grade("CAD_IT_PRODUTO_DIMENSAO")->model()->index(0, 1));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(h.saida, QStringLiteral("edtcor_produto"));
}

// Runs Delete on the same row three ways: read-only, declined and accepted.
TEST_F(ProdutoGradesTeclasTest, DeleteAsksAndLeavesANewRowAndDoesNothingWhileTheProductIsShownReadOnly) {
    empresa("TIPO_CODIGO_BARRAS = 'Nº Série'");
    produtoNoBanco(152, QStringLiteral("CAMISA"));
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 152, 1, 'S1')");
    HospedeProduto h;
    h.abre(152);
    auto& ds = h.lista(kBarras);
    Driver d(h.janela());
    h.editavel = false;
    d.foca(QStringLiteral("dbproduto_numero_serie"));
    d.tecla(Qt::Key_Delete);
    // Read-only means no question at all, and not a question whose answer is then ignored.
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.state(), db::ClientDataSet::State::Browse);
    // Leaving and entering again lets the grid see that the product may now be changed.
    d.foca(QStringLiteral("edtdescricao"));
    h.editavel = true;
    d.foca(QStringLiteral("dbproduto_numero_serie"));
    // The entry has opened a new row; it is cancelled so that Delete is aimed at the stored S1.
    ds.cancel();
    ds.first();
    d.tecla(Qt::Key_Delete);  // answered "Não"
    EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8("Confirmação: Desejas Realmente Excluir o Número de Série "
                                                               "S1 do Produto ?")});
    // Even after "Não" the grid goes back to a new row, ready for typing. Its number is one above
    // the highest present: S1 has 1, so it gets 2.
    EXPECT_EQ(ds.state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(ds.fieldByName("SEQ").asInteger(), 2);
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto_numero_serie"));
    // Deleting the last row and adding one gives the new row the deleted row's number.
    ds.cancel();
    ds.first();
    test::messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    // The number is worked out from the rows that are left and not from a running counter. With S1
    // deleted none remain, so numbering starts at 1 again.
    EXPECT_EQ(ds.fieldByName("SEQ").asInteger(), 1);
    EXPECT_EQ(ds.state(), db::ClientDataSet::State::Insert);
}

}  // namespace zx::produtos_grades_teste
