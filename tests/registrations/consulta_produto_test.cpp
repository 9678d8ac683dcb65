// The product lookup by the company's barcode kind: rows per barcode row, available stock,
// the price in force across promotion dates, scale labels and the answers handed back.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <utility>

namespace zx {
namespace {

using test::Driver;

// Drives the product lookup form by keys and clicks against a real database, and checks what its
// grid shows and what it hands back in the session's global variables. The fixture seeds three
// products; a test then sets the company's switches through empresa, opens the form with abre,
// acts on it through a Driver and compares the grid, flattened to text by linhas. The switches
// have to be written and the session reloaded before the form is opened. The return globals and
// the report filter outlive a form, so a test that opens several forms in turn must set or clear
// them in between.
class ConsultaProdutoTest : public test::CadastroTest {
protected:
    // The base fixture runs first, then the products are replaced by a small known set. INATIVO
    // '1' means active here: the rows below are listed without the inactive box being ticked, and
    // a later test sets '2' to make a product inactive.
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("DELETE FROM CAD_PRODUTO");
        // The user's opening mode is pinned to the plain code order, so a test enters another
        // search mode only by its own key or by changing this column.
        executa("UPDATE CAD_USUARIO_SISTEMA SET FILTRO_CONS_PRODUTO = 'Cadastro'");
        // 1: three barcode rows, one with its own prices; 2: none; 3: committed stock.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO, ESTOQUE, "
                "ESTOQUE_EMPENHADO, PRECO_VENDA, PRECO_CUSTO, TRIBUTO_ICMS) VALUES "
                "(1, 1, 'CAMISA', 'UN', 'REF1', '1', 20, 0, 50, 30, '000')");
        // No reference, no barcode row and no committed stock: this product shows an empty
        // barcode, all 5 units as available, and its code where a reference is asked for.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, PRECO_VENDA, "
                "TRIBUTO_ICMS) VALUES (1, 2, 'MEIA', 'PR', '1', 5, 10, '020')");
        // Available stock is stock less what is committed: 10 - 3 = 7, the last figure expected
        // for this product in the tests below.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, ESTOQUE_EMPENHADO, "
                "PRECO_VENDA, TRIBUTO_ICMS) VALUES (1, 3, 'QUEIJO', 'KG', '1', 10, 3, 10, '060')");
        // Only the second row of product 1 has its own unit and prices. A zero price or a NULL
        // unit falls back to the product, so the third row reads UN and 50 while the second reads
        // CX and 55. The row stocks 4, 6 and 10 add up to the product's 20, and each row is
        // expected to show that 20, not its own share.
        const char* barras[] = {
            "(1, 1, 1, '7891000000011', 'C-P', 'P', 'AZUL', 4, 'UN', 0, 0)",
            "(1, 1, 2, '7891000000028', 'C-M', 'M', 'AZUL', 6, 'CX', 55, 33)",
            "(1, 1, 3, '7891000000035', 'C-G', 'G', 'VERDE', 10, NULL, 0, 0)",
            "(1, 3, 1, '001234', NULL, NULL, NULL, 10, NULL, 0, 0)",
        };
        for (const char* b : barras) {
            executa(std::string("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, "
                                "REFERENCIA, TAMANHO, COR, ESTOQUE, UNIDADE, PRECO_VENDA, PRECO_CUSTO) VALUES ") + b);
        }
        // A global that narrows the lookup to one kind of product; a value left by another test
        // would hide rows here.
        filtro_relatorio.clear();
    }
    // Statements with accented literals go in the database's code page.
    void executaTexto(const std::string& sql) {
        db::Statement st(banco(), sql);
        st.execute();
    }
    // Takes the raw SET list, quotes included, and applies it to company 1. Columns not named keep
    // their values, so later calls within a test build on earlier ones. The reload brings the
    // session in line with the table, so call this before opening the form.
    void empresa(const std::string& sets) {
        executaTexto("UPDATE CAD_EMPRESA SET " + sets + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // The rows as "code|barcode|unit|price|available".
    static QStringList linhas(QWidget* j) {
        // Cells are read from the model, so hidden columns are readable too. The indexes are the
        // model's own column positions, which stay the same when the header shows the columns in
        // another order.
        auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            const auto v = [&](int c) { return m->index(i, c).data().toString().trimmed(); };
            // The code goes before the barcode, so sorting the text groups the rows by product.
            // QString::number drops trailing zeros: a price of 50.00 reads "50".
            l << QStringList{v(1), v(0), v(3), QString::number(m->index(i, 6).data().toDouble()),
                             QString::number(m->index(i, 7).data().toDouble())}
                     .join(QLatin1Char('|'));
        }
        return l;
    }
};

// F2, F4 and F6 tick their search mode, each unticking the others; F12 lists the inactive ones.
TEST_F(ConsultaProdutoTest, ModeKeysTickTheirBoxes) {
    auto j = abre(QStringLiteral("frmcons_produto"));
    Driver d(j.get());
    // All three boxes are looked at after each key, so a mode that ticks its box but leaves the
    // previous one ticked fails too.
    const char* modos[] = {"cbdescricao", "cbreferencia", "cbpreco_venda"};
    for (const auto& [tecla, caixa] : {std::pair{Qt::Key_F2, "cbdescricao"}, std::pair{Qt::Key_F4, "cbreferencia"},
                                       std::pair{Qt::Key_F6, "cbpreco_venda"}}) {
        d.tecla(tecla);
        for (const char* m : modos) {
            EXPECT_EQ(d.controle<QCheckBox>(QLatin1String(m))->isChecked(), std::string(m) == caixa) << caixa << m;
        }
    }
    // Checked before the key as well, to show that F12 did the ticking.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbinativo"))->isChecked());
    d.tecla(Qt::Key_F12);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbinativo"))->isChecked());
}

// The same data under three barcode kinds: two lay out a row per barcode, with a single row for a
// product that has none, and the serial number kind gives a row per product with the product's own
// unit and price.
TEST_F(ConsultaProdutoTest, RowsFollowTheBarcodeKind) {
    struct Caso {
        const char* tipo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"Grade",
         {"1|7891000000011|UN|50|20", "1|7891000000028|CX|55|20", "1|7891000000035|UN|50|20", "2||PR|10|5",
          "3|001234|KG|10|7"}},
        {"Simples",
         {"1|7891000000011|UN|50|20", "1|7891000000028|CX|55|20", "1|7891000000035|UN|50|20", "2||PR|10|5",
          "3|001234|KG|10|7"}},
        // serial numbers: one row per product, no barcode columns
        {"Nº Série", {"1||UN|50|20", "2||PR|10|5", "3||KG|10|7"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        empresa(std::string("TIPO_CODIGO_BARRAS = '") + c.tipo + "'");
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        QStringList l = linhas(j.get());
        // Makes the comparison independent of the grid's order; the expected lists are written
        // already sorted.
        l.sort();
        EXPECT_EQ(l, c.linhas);
        // The barcode search box is offered only for the kinds that list barcodes. QByteArray
        // compares the characters, where two bare char pointers would compare addresses.
        EXPECT_EQ(d.visivel(QStringLiteral("cbcodigo_barra")), QByteArray(c.tipo) != "Nº Série");
        // The row count comes from l, but the cell is read from the grid in its own order, so this
        // relies on product 3, whose tax code is '060', being the grid's last row.
        auto* m = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
        // "020" is shown as "I", "060" as "F".
        EXPECT_EQ(m->index(l.size() - 1, 13).data().toString(), QStringLiteral("F"));
    }
}

// Product 2 costs 10 and is promoted at 8. The promotion price holds from the first to the last
// date, both included, and only when the rule is "2", the promotion price is not zero and both
// dates are filled in; otherwise the normal price stands.
TEST_F(ConsultaProdutoTest, PriceInForceAcrossPromotionDates) {
    // Read once, so that the dates of all cases are counted from the same day.
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char* regra;  // PERMITE_VENDER_PRECO_PROMOCAO
        int de, ate;        // days from today; 99: empty
        double promocao;
        double preco;
    };
    const Caso casos[] = {
        {"2", -9, 0, 8, 8},    // the last day still on promotion
        {"2", -10, -1, 8, 10}, // the day after
        {"2", 0, 5, 8, 8},     // the first day
        {"2", 1, 5, 8, 10},    // not yet
        {"2", -1, 1, 0, 10},   // no promotion price
        {"2", 99, 1, 8, 10},   // a date missing
        {"1", -1, 1, 8, 10},   // promotions not sold
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.de) + ".." + std::to_string(c.ate));
        // The serial number kind gives one row per product, which puts product 2 in row 1 whatever
        // barcodes the others have.
        empresa(std::string("TIPO_CODIGO_BARRAS = 'Nº Série', PERMITE_VENDER_PRECO_PROMOCAO = '") + c.regra +
                "', TIPO_TABELA_PRECO_PROMOCAO = 'Utiliza o Preço de Promoção com Data de Validade'");
        // The quotes belong to the date and not to the statement, because NULL has to go in
        // without them.
        const auto data = [&](int d) {
            return d == 99 ? std::string("NULL") : "'" + hoje.addDays(d).toString(Qt::ISODate).toStdString() + "'";
        };
        executa("UPDATE CAD_PRODUTO SET PRECO_PROMOCAO = " + std::to_string(c.promocao) +
                ", DATA_INICIAL_PRECO_PROMOCAO = " + data(c.de) + ", DATA_FINAL_PRECO_PROMOCAO = " + data(c.ate) +
                " WHERE CADASTRO = 2");
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        // Makes sure row 1 is product 2 before its price is judged. On failure the rows and any
        // messages shown are printed, and the remaining cases are not run.
        ASSERT_EQ(m->index(1, 1).data().toInt(), 2) << linhas(j.get()).join(QLatin1Char(' ')).toStdString() << test::mensagens().join(QLatin1Char(' ')).toStdString();
        EXPECT_DOUBLE_EQ(m->index(1, 6).data().toDouble(), c.preco);
    }
}

TEST_F(ConsultaProdutoTest, BarcodeSearchScaleLabelAndAnswers) {
    // The label positions count from 1 and include both ends: in 2001234000105 the leading 2 marks
    // a scale label and characters 2 to 7 are 001234, the barcode stored for product 3.
    empresa("TIPO_CODIGO_BARRAS = 'Simples', UTILIZA_BALANCA_ETIQUETA = '2', CARACTER_BALANCA_ETIQUETA = '2', "
            "POS_INICIAL_PRODUTO_BALANCA = 2, POS_FINAL_PRODUTO_BALANCA = 7, USA_REFERENCIA_COMPRA_VENDA = '1'");
    auto j = abre(QStringLiteral("frmcons_produto"));
    Driver d(j.get());
    d.tecla(Qt::Key_F3);
    // The first character is typed on the grid, which opens the prompt already holding it; the
    // handler then types only the rest. Typing the whole barcode in the prompt would double the 2.
    const auto busca = [&](const QString& resto) {
        test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '2'); },
                         {[&](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                             p.tecla(Qt::Key_Return);
                         }});
    };
    // The scale label 2001234000105 is the product 001234.
    busca(QStringLiteral("001234000105"));
    EXPECT_EQ(linhas(j.get()), QStringList{QStringLiteral("3|001234|KG|10|7")});
    EXPECT_EQ(test::mensagens(), QStringList());
    // The answer goes out through globals: in barcode mode the text is the stored barcode, not the
    // scanned label, and the code, description and unit come from the same row.
    d.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(codigo_retorno, 3);
    EXPECT_EQ(texto_retorno, QStringLiteral("001234"));
    EXPECT_EQ(codigo_produto_encontrado, QStringLiteral("3"));
    EXPECT_EQ(texto_auxiliar_produto_2, QStringLiteral("QUEIJO"));
    EXPECT_EQ(unidade_produto_encontrado, QStringLiteral("KG"));
    j.reset();

    // An unknown barcode: the message and an empty list.
    auto k = abre(QStringLiteral("frmcons_produto"));
    Driver dk(k.get());
    dk.tecla(Qt::Key_F3);
    // Confirms the prompt with just the 9, a barcode that no row has and that does not start with
    // the scale label's character.
    test::comJanelas([&] { QTest::keyClick(dk.controle<QTableView>(QStringLiteral("dbconsulta")), '9'); },
                     {[&](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_EQ(linhas(k.get()), QStringList());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Código de Barra do Produto Inexistente. Verifique...")});
    k.reset();

    // With the reference switch on, the reference is the answer (the code when it has none).
    empresa("USA_REFERENCIA_COMPRA_VENDA = '2'");
    for (auto [codigo, texto] : {std::pair{1, "REF1"}, std::pair{2, "2"}}) {
        // codigo_retorno is also an input: the form opens on the product with that code, so the
        // button can be clicked without moving in the grid. Product 2 was seeded without a
        // reference and therefore answers "2".
        codigo_retorno = codigo;
        auto p = abre(QStringLiteral("frmcons_produto"));
        Driver dp(p.get());
        dp.clica(QStringLiteral("btnselecionar"));
        EXPECT_EQ(codigo_retorno, codigo);
        EXPECT_EQ(texto_retorno, QString::fromLatin1(texto));
    }
}

// A barcode search answers the row of that barcode with its own unit and price, inactive products
// included.
TEST_F(ConsultaProdutoTest, BarcodeSearchAnswersItsOwnRow) {
    // The inactive box stays unticked in this test, so product 1 can be found only because a
    // barcode search passes over the inactive filter.
    executa("UPDATE CAD_PRODUTO SET INATIVO = '2' WHERE CADASTRO = 1");
    struct Caso {
        const char* tipo;
        const char* barras;
        QStringList linhas;
    };
    // Barcodes are compared as text, so 001234 keeps its leading zeros. The second case checks the
    // fallback again: a row without unit and price answers with the product's UN and 50.
    const Caso casos[] = {
        {"Grade", "7891000000028", {QStringLiteral("1|7891000000028|CX|55|20")}},
        {"Grade", "7891000000035", {QStringLiteral("1|7891000000035|UN|50|20")}},
        {"Grade", "001234", {QStringLiteral("3|001234|KG|10|7")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.barras);
        empresa(std::string("TIPO_CODIGO_BARRAS = '") + c.tipo + "'");
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        d.tecla(Qt::Key_F3);
        const QString texto = QString::fromLatin1(c.barras);
        // The first character opens the prompt and mid(1) supplies the rest, so the barcode is
        // entered exactly once.
        test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), texto.at(0).toLatin1()); },
                         {[&](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                             p.tecla(Qt::Key_Return);
                         }});
        EXPECT_EQ(linhas(j.get()), c.linhas);
        test::mensagens();
    }
}

// The supplier codes (F5): shown only with supplier grades, searched from the start, the supplier's
// code in the reference column (or its own column when the company shows it), the product's own
// prices, the code as the answer; leaving the mode lays the barcode rows out again.
TEST_F(ConsultaProdutoTest, SupplierCodeSearch) {
    // Products 1 and 3 get a supplier code and product 2 gets none, so product 2 must drop out of
    // the list in this mode.
    executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) VALUES "
            "(1, 1, 1, 1, 'FX-100')");
    executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) VALUES "
            "(1, 3, 1, 1, 'FX-200')");
    // Shows the code, the reference column and the price. Column 4 is the one that changes between
    // the supplier's code and the product's own reference, and linhas leaves it out.
    const auto referencias = [](QWidget* j) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        QStringList l;
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            l << g->model()->index(i, 1).data().toString().trimmed() + QLatin1Char('|') +
                     g->model()->index(i, 4).data().toString().trimmed() + QLatin1Char('|') +
                     QString::number(g->model()->index(i, 6).data().toDouble());
        }
        return l;
    };
    {
        // Without supplier grades the box is hidden and F5 changes nothing.
        empresa("TIPO_CODIGO_BARRAS = 'Simples', USA_GRADE_FORNECEDOR_PEDIDO = '1', USA_GRADE_FORNECEDOR_COMPRA = '1'");
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        EXPECT_FALSE(d.visivel(QStringLiteral("cbreferencia_fornecedor")));
        d.tecla(Qt::Key_F5);
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbreferencia_fornecedor"))->isChecked());
    }
    // Turning on the purchase switch alone is enough to offer the mode; the order switch is still
    // off from the block above. With EXIBE_REFERENCIA_CONS_PRODUTO at '1' the supplier's code
    // takes over the reference column.
    empresa("TIPO_CODIGO_BARRAS = 'Simples', USA_GRADE_FORNECEDOR_COMPRA = '2', EXIBE_REFERENCIA_CONS_PRODUTO = '1'");
    auto j = abre(QStringLiteral("frmcons_produto"));
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_F5);
    // One row per supplier code, from the first (a product without one has none to search), not
    // one per barcode row.
    EXPECT_EQ(referencias(j.get()), (QStringList{QStringLiteral("1|FX-100|50"), QStringLiteral("3|FX-200|10")}));
    EXPECT_TRUE(g->isColumnHidden(0));
    // F and X-2 make FX-2, which FX-200 starts with and FX-100 does not, so the list has to begin
    // at product 3. value(0) gives an empty string for an empty list, which fails the check
    // instead of stopping the program.
    test::comJanelas([&] { QTest::keyClick(g, 'F'); },
                     {[&](Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("X-2"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(referencias(j.get()).value(0), QStringLiteral("3|FX-200|10"));
    // Leaving the mode: the barcode rows again, from the first product.
    d.tecla(Qt::Key_F5);
    EXPECT_FALSE(g->isColumnHidden(0));
    EXPECT_EQ(referencias(j.get()).value(0), QStringLiteral("1|REF1|50"));
    // The mode was left just above, so it is entered and searched again to put product 3 back as
    // the current row before selecting.
    d.tecla(Qt::Key_F5);
    test::comJanelas([&] { QTest::keyClick(g, 'F'); },
                     {[&](Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("X-2"));
                         p.tecla(Qt::Key_Return);
                     }});
    d.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(codigo_retorno, 3);
    // The text handed back is the product's code, not the supplier's FX-200 that was searched for.
    EXPECT_EQ(texto_retorno, QStringLiteral("3"));
    j.reset();

    // The company shows the supplier's code in a column of its own; the user's first mode opens on it.
    empresa("EXIBE_REFERENCIA_CONS_PRODUTO = '2'");
    executaTexto("UPDATE CAD_USUARIO_SISTEMA SET FILTRO_CONS_PRODUTO = 'Referência do Fornecedor'");
    // The opening mode is stored with the user and was written after empresa had already reloaded
    // the session, so a second reload is needed before the form is opened.
    carrega_dados_sessao();
    auto k = abre(QStringLiteral("frmcons_produto"));
    Driver dk(k.get());
    auto* gk = dk.controle<QTableView>(QStringLiteral("dbconsulta"));
    EXPECT_TRUE(dk.controle<QCheckBox>(QStringLiteral("cbreferencia_fornecedor"))->isChecked());
    // With its own column 10 in use, the supplier's code leaves column 4 to the product's
    // reference, REF1. No key was pressed: the ticked box comes from the user's setting alone.
    EXPECT_FALSE(gk->isColumnHidden(10));
    EXPECT_EQ(gk->model()->index(0, 10).data().toString().trimmed(), QStringLiteral("FX-100"));
    EXPECT_EQ(gk->model()->index(0, 4).data().toString().trimmed(), QStringLiteral("REF1"));
}

TEST_F(ConsultaProdutoTest, DescriptionPatternsAndTheKindFilter) {
    executaTexto("UPDATE CAD_PRODUTO SET TIPO = 'Prestação de Serviço' WHERE CADASTRO = 2");
    executa("UPDATE CAD_PRODUTO SET TIPO = 'Produto' WHERE CADASTRO <> 2");
    empresa("TIPO_CODIGO_BARRAS = 'Nº Série'");
    // Set before opening, it limits the lookup to products whose TIPO matches, which leaves only
    // product 2.
    filtro_relatorio = QStringLiteral("Prestação de Serviço");
    auto j = abre(QStringLiteral("frmcons_produto"));
    Driver dj(j.get());
    EXPECT_EQ(linhas(j.get()), QStringList{QStringLiteral("2||PR|10|5")});
    j.reset();
    // Cleared before the second form is opened; otherwise the search below could not find product
    // 3.
    filtro_relatorio.clear();
    auto k = abre(QStringLiteral("frmcons_produto"));
    Driver d(k.get());
    // A leading asterisk searches inside the descriptions, without a mode key first: *EI finds
    // MEIA and QUEIJO, and leaves out CAMISA.
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '*'); },
                     {[&](Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("EI"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(linhas(k.get()), (QStringList{QStringLiteral("2||PR|10|5"), QStringLiteral("3||KG|10|7")}));
}

// The company's reference search: from the typed reference on, or that reference only.
TEST_F(ConsultaProdutoTest, TheReferenceSearchIsExactWhenTheCompanySaysSo) {
    // One row per product: no barcode rows.
    executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
    // REF10 starts with REF1, so it tells the two searches apart: from REF1 on, products 1 and 4
    // are listed; with the exact switch at "2", only product 1.
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO, ESTOQUE, PRECO_VENDA, "
            "TRIBUTO_ICMS) VALUES (1, 4, 'CAMISA LONGA', 'UN', 'REF10', '1', 1, 60, '000')");
    struct Caso {
        const char* exata;
        QStringList codigos;
    };
    const Caso casos[] = {{"1", {"1", "4"}}, {"2", {"1"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.exata);
        empresa(std::string("TIPO_CODIGO_BARRAS = 'Nenhum', USA_REF_EXATA_CONSULTA_PRODUTO = '") + c.exata + "'");
        auto j = abre(QStringLiteral("frmcons_produto"));
        Driver d(j.get());
        d.tecla(Qt::Key_F4);
        test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), 'R'); },
                         {[](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("EF1"));
                             p.tecla(Qt::Key_Return);
                         }});
        // Only the codes are kept, in the grid's order and unsorted, so product 1 must also come
        // before product 4.
        QStringList codigos;
        for (const QString& l : linhas(j.get())) {
            codigos << l.section(QLatin1Char('|'), 0, 0);
        }
        EXPECT_EQ(codigos, c.codigos);
    }
}

// The description column in the company's font, size 7; the alternative column order leaves the
// available stock last and the tax columns before the prices.
TEST_F(ConsultaProdutoTest, TheDescriptionFontAndTheAlternativeColumnOrderFollowTheCompany) {
    empresa("FONTE_DESC_CONS_PRODUTO = 'Times New Roman', ORDEM_COLUNAS_CONSULTA_PRODUTO = '2 - Cadastro'");
    auto j = abre(QStringLiteral("frmcons_produto"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    // The font is given by the model through FontRole for the description column only; the code
    // column returns an invalid value, which leaves the view's own font in place.
    const QFont fonte = grade->model()->index(0, 2).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(fonte.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(fonte.pointSize(), 7);
    EXPECT_FALSE(grade->model()->index(0, 1).data(Qt::FontRole).isValid());
    // The alternative order moves header sections and leaves the model alone, so a logical index
    // still names the same data and only its visual index changes.
    const QHeaderView* h = grade->horizontalHeader();
    // design position → where it shows: NCM 8 → 5, Sit. Trib. 13 → 10, Custo 5 → 11, Disponível 7 → 15
    for (const auto& [logica, visual] : {std::pair{8, 5}, std::pair{13, 10}, std::pair{5, 11}, std::pair{7, 15},
                                         std::pair{2, 2}}) {
        EXPECT_EQ(h->visualIndex(logica), visual) << logica;
    }
    j.reset();
    empresa("FONTE_DESC_CONS_PRODUTO = 'MS Sans Serif', ORDEM_COLUNAS_CONSULTA_PRODUTO = '1 - Cadastro'");
    auto k = abre(QStringLiteral("frmcons_produto"));
    Driver dk(k.get());
    auto* g = dk.controle<QTableView>(QStringLiteral("dbconsulta"));
    EXPECT_EQ(g->model()->index(0, 2).data(Qt::FontRole).value<QFont>().family(), QStringLiteral("MS Sans Serif"));
    // In the standard order each of the 16 columns shows at its design position, so nothing of the
    // alternative order carries over to a form opened later.
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(g->horizontalHeader()->visualIndex(c), c);
    }
}

}  // namespace
}  // namespace zx
