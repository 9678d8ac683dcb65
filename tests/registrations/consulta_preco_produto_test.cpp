// The price check on the template database: the search of each code mode, the promotion's
// validity by date, the price-table question, and F2 opening it from any window.

#include "registrations/produtos/consultas_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/ui/janela.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <deque>

namespace zx {
namespace {

// Drives the price check window frmcons_produto_individual over two products, CAMISA (5) with a
// barcode for each of two sizes and BONE (789) with a serial number, and reads back its prices,
// stock, photo and messages. SetUp registers the window, freezes the clock and writes the
// products. Most tests then call empresa to set the company's switches, criaTela to open the
// window and pesquisa to type a code, in that order, because the window must open under the new
// switches. TearDown undoes what outlives a test: the clock, the global F2 key and the registered
// screen.
class ConsultaPrecoProdutoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        // Registers the window under the name that criaTela asks for; TearDown takes it out again.
        produtos::registra_consulta_preco_produto();
        relogio_anterior_ = relogio;
        // Today is 15 March 2024 for every test, which lets the promotion test sit exactly on the
        // first and last day.
        relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        // Sells at 10, with 40 in stock of which 4 are committed, so the window has to show
        // 36,000.
        produto(5, "CAMISA", "REF-A", 10, 40, 4);
        produto(789, "BONE", "", 25, 3, 0);
        // The two sizes hold 15 and 25, which add up to the product's 40. A size's own figure can
        // therefore be told from the product's 36,000.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, TAMANHO, ESTOQUE) "
                "VALUES (1, 5, 1, '0000000000789', 'P', 15)");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, TAMANHO, ESTOQUE) "
                "VALUES (1, 5, 2, '7891000000017', 'M', 25)");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, ESTOQUE) "
                "VALUES (1, 789, 1, 'SER-1', 3)");
    }
    void TearDown() override {
        relogio = relogio_anterior_;
        // An empty handler replaces whatever a test has set. One test installs a lambda that
        // refers to a local variable, and it must not be called once that test is over.
        ui::Janela::defineTeclaGlobal(Qt::Key_F2, {});
        unregisterScreen(QStringLiteral("frmcons_produto_individual"));
        test::JanelaTest::TearDown();
    }

    // Writes an active product of company 1. The two texts are put between quotes as they are, so
    // they must not contain an apostrophe; estoque is the full stock, before the committed part is
    // taken off.
    void produto(int codigo, const char* descricao, const char* referencia, double venda, double estoque,
                 double empenhado) {
        executa(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO, "
                               "PRECO_VENDA, ESTOQUE, ESTOQUE_EMPENHADO) VALUES (1, %1, '%2', 'UN', '%3', '1', %4, %5, %6)")
                    .arg(codigo)
                    .arg(QLatin1String(descricao), QLatin1String(referencia))
                    .arg(venda)
                    .arg(estoque)
                    .arg(empenhado)
                    .toStdString());
    }

    // The assignments go into the SET clause unchanged. toStdString gives UTF-8, which matters for
    // a value such as 'Nº Série', and the session is reloaded so that the next window sees the
    // change.
    void empresa(const QString& atribuicoes) {
        db::Statement st(banco(),
                          QStringLiteral("UPDATE CAD_EMPRESA SET %1 WHERE CADASTRO = 1").arg(atribuicoes).toStdString());
        st.execute();
        carrega_dados_sessao();
    }

    // For the figures the window shows in labels; edit fields are read with the driver's texto.
    static QString figura(test::Driver& d, const char* nome) {
        return d.controle<QLabel>(QLatin1String(nome))->text();
    }

    // Types a code and presses Enter; answers what the window shows.
    static QString pesquisa(test::Driver& d, const QString& codigo) {
        d.digita(QStringLiteral("edtcodigo"), codigo);
        d.tecla(Qt::Key_Return);
        // Empty when no product was found, which the expected "" in the table of modes relies on.
        return d.texto(QStringLiteral("edtdescricao"));
    }

    // The clock found by SetUp, kept so that TearDown can put it back.
    std::function<QDateTime()> relogio_anterior_;
};

// Reference and serial number fall back on the product code, as 789 finds BONE and 5 finds CAMISA.
// 'Simples' tries the barcode padded with zeros and then the code. 'Grade' takes the barcode
// exactly as typed, so 789 finds nothing, and 'Nenhum' knows the code alone.
TEST_F(ConsultaPrecoProdutoTest, EachCodeModeSearchesItsWayAndFallsBackOnlyWhereItShould) {
    struct Caso {
        const char* modo;  // company switches
        const char* rotulo;
        const char* codigo;
        const char* descricao;  // "" with the not-found message
        // Three decimals with a comma. CAMISA shows 40 - 4 = 36,000 and BONE 3 - 0 = 3,000, while
        // a size's barcode shows the 25 of that size.
        const char* estoque;
    } const casos[] = {
        {"USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Grade'", "Referência", "ref-a", "CAMISA", "36,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Grade'", "Referência", "789", "BONE", "3,000"},
        // 789 is the padded barcode 0000000000789 before it is product 789.
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "Código de Barra", "789", "CAMISA",
         "36,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "Código de Barra", "5", "CAMISA",
         "36,000"},
        // A size's barcode shows that size's own stock; an unknown barcode never tries the code.
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "Código de Barra", "7891000000017",
         "CAMISA", "25,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "Código de Barra", "789", "", "0,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nº Série'", "Número Série", "SER-1", "BONE",
         "3,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nº Série'", "Número Série", "5", "CAMISA",
         "36,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "Cadastro", "789", "BONE", "3,000"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "Cadastro", "ABC", "", "0,000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " / " + c.codigo);
        // The switches differ from case to case, so each case sets them and opens a window of its
        // own; the label beside the field already names the mode.
        empresa(QString::fromUtf8(c.modo));
        auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
        test::Driver d(j.get());
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcodigo"))->text(), QString::fromUtf8(c.rotulo));
        // The code ref-a has to find the reference REF-A, so case must not matter.
        EXPECT_EQ(pesquisa(d, QString::fromUtf8(c.codigo)), QString::fromUtf8(c.descricao));
        EXPECT_EQ(figura(d, "lblestoque"), QString::fromUtf8(c.estoque));
        const QStringList vistas = test::mensagens();
        // Tests the first character: an empty description marks the cases where nothing is to be
        // found.
        if (*c.descricao) {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(QLatin1Char('\n')).toStdString();
            // The focus is back in the code field, ready for the next product.
            EXPECT_EQ(d.focado(), QStringLiteral("edtcodigo"));
        } else {
            EXPECT_EQ(vistas, QStringList{QStringLiteral("Atenção: Produto não Informado ou Inexistente. Verifique...")});
            // After a failure the code is wiped, so the next one is typed into an empty field.
            EXPECT_EQ(d.texto(QStringLiteral("edtcodigo")), QString());
        }
    }
}

// The grid belongs to the product and the stock figure to the barcode typed: one barcode of CAMISA
// lists both sizes but shows the stock of its own.
TEST_F(ConsultaPrecoProdutoTest, TheGradeGridListsEveryBarcodeOfTheProductShown) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'"));
    auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
    test::Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("dbgrade")));
    EXPECT_EQ(j->height(), 563);
    // Typed with all its zeros, because this mode does not pad a short code.
    pesquisa(d, QStringLiteral("0000000000789"));
    auto* m = d.controle<QTableView>(QStringLiteral("dbgrade"))->model();
    // Checked with ASSERT because row 1 is read next.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("7891000000017"));
    // Size P holds 15; the product as a whole would show 36,000.
    EXPECT_EQ(figura(d, "lblestoque"), QStringLiteral("15,000"));
    // Clearing has to empty the grid too, and the price goes back to 0,00 instead of a blank.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(figura(d, "lblpreco_venda"), QStringLiteral("0,00"));
}

// Both ends count: a promotion that ends or starts on the 15th gives 8,00. One that ended on the
// 14th or starts on the 16th leaves the normal 10,00, and so does one that lacks either date.
TEST_F(ConsultaPrecoProdutoTest, APromotionWithValidityCountsFromItsFirstToItsLastDayOnly) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
                           "UTILIZA_TABELA_PRECO_VENDA = '1', PERMITE_VENDER_PRECO_PROMOCAO = '2', "
                           "TIPO_TABELA_PRECO_PROMOCAO = 'Utiliza o Preço de Promoção com Data de Validade'"));
    struct Caso {
        // SQL text with its own quotes, so that NULL can go into the same statement without them.
        const char* inicio;
        const char* fim;
        const char* venda;
    } const casos[] = {
        {"'2024-03-01'", "'2024-03-15'", "8,00"},  {"'2024-03-15'", "'2024-03-20'", "8,00"},
        {"'2024-03-01'", "'2024-03-14'", "10,00"}, {"'2024-03-16'", "'2024-03-31'", "10,00"},
        {"'2024-03-01'", "NULL", "10,00"},         {"NULL", "'2024-03-31'", "10,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fim);
        executa(QStringLiteral("UPDATE CAD_PRODUTO SET PRECO_PROMOCAO = 8, DATA_INICIAL_PRECO_PROMOCAO = %1, "
                               "DATA_FINAL_PRECO_PROMOCAO = %2 WHERE CADASTRO = 5")
                    .arg(QLatin1String(c.inicio), QLatin1String(c.fim))
                    .toStdString());
        auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
        test::Driver d(j.get());
        // Under these switches the promotion has no figure of its own; its price appears in place
        // of the sale price.
        EXPECT_FALSE(d.visivel(QStringLiteral("lblpreco_promocao")));
        EXPECT_FALSE(d.visivel(QStringLiteral("edttabela_preco")));
        pesquisa(d, QStringLiteral("5"));
        EXPECT_EQ(figura(d, "lblpreco_venda"), QLatin1String(c.venda));
    }
}

// Product 5 is in table 3 and costs 9,50 without a question. Product 789 is not, so two questions
// come up: refusing both gives 0,00, accepting both gives the 25,00 of its own record.
TEST_F(ConsultaPrecoProdutoTest, AProductOutsideTheTableAsksForTheNormalPriceOncePerFigure) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
                           "UTILIZA_TABELA_PRECO_VENDA = '2', PERMITE_VENDER_PRECO_PROMOCAO = '1'"));
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO, INATIVO) VALUES (1, 3, '2024-01-02', 'ATACADO', '1')");
    executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, PRECO_VENDA) VALUES (1, 3, 1, 5, 9.5)");
    struct Caso {
        const char* codigo;
        // Answers to the questions in the order they appear; true accepts the normal price.
        std::deque<bool> respostas;
        const char* venda;
        int perguntas;
    } const casos[] = {
        {"5", {}, "9,50", 0},
        {"789", {false, false}, "0,00", 2},
        {"789", {true, true}, "25,00", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
        test::Driver d(j.get());
        EXPECT_TRUE(d.visivel(QStringLiteral("lblpreco_promocao")));
        d.digita(QStringLiteral("edttabela_preco"), QStringLiteral("3"));
        // Leaving the table field is what looks the number up, so this has to happen before the
        // product is searched.
        d.foca(QStringLiteral("edtcodigo"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tabela_preco")), QStringLiteral("ATACADO"));
        // Queued before the search because the questions come up while it runs.
        test::messages().answers = c.respostas;
        pesquisa(d, QLatin1String(c.codigo));
        EXPECT_EQ(figura(d, "lblpreco_venda"), QLatin1String(c.venda));
        const QStringList vistas = test::mensagens();
        EXPECT_EQ(vistas.size(), c.perguntas);
        // vistas[0] exists only where a question was expected.
        if (c.perguntas) {
            EXPECT_TRUE(vistas[0].contains(QStringLiteral("O Produto ( 789 )  BONE")));
        }
    }
    // An unknown table number empties both table fields.
    auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
    test::Driver d(j.get());
    // The only table written in this test is 3, so leaving the field with 44 in it finds none.
    d.digita(QStringLiteral("edttabela_preco"), QStringLiteral("44"));
    d.foca(QStringLiteral("edtcodigo"));
    EXPECT_EQ(d.texto(QStringLiteral("edttabela_preco")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tabela_preco")), QString());
}

// Product 5 has the cost and the minimum price the percentages need. Product 789 is given neither,
// and its two percentages have to be empty instead of showing a zero or the values of the product
// before.
TEST_F(ConsultaPrecoProdutoTest, CostAndProfitShowOnlyToUsersAllowedAndOnlyWhenComputable) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'"));
    executa("UPDATE CAD_PRODUTO SET PRECO_CUSTO = 8, PRECO_VENDA_MINIMO = 9 WHERE CADASTRO = 5");
    // '2' lets the user see the cost and '1' does not. The fields are filled either way and only
    // their visibility changes, so the texts below are the same in both passes.
    for (const char* permite : {"2", "1"}) {
        SCOPED_TRACE(permite);
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET CONSULTA_PRECO_CUSTO_PRODUTO = '") + permite +
                "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
        test::Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("edtpercentual_lucro")), *permite == '2');
        EXPECT_EQ(d.visivel(QStringLiteral("edtpreco_custo")), *permite == '2');
        pesquisa(d, QStringLiteral("5"));
        // Profit is counted on the cost: (10 - 8) / 8 = 25%. The discount is counted on the sale
        // price, down to the minimum: (10 - 9) / 10 = 10%.
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QStringLiteral("25,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_desconto")), QStringLiteral("10,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtestoque_disponivel")), QStringLiteral("36,000"));
        pesquisa(d, QStringLiteral("789"));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_desconto")), QString());
    }
}

// Two cases in one window: first F2 reaches the global handler, then the window defines the key
// itself and the global one must stay silent.
TEST_F(ConsultaPrecoProdutoTest, F2InAnyWindowOpensThePriceCheckAndGivesTheWindowItsRightsBack) {
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    // A window that defines no F2 of its own, under a screen with rights.
    ui::Janela janela;
    janela.setObjectName(QStringLiteral("frmcad_banco"));
    janela.setWindowTitle(QStringLiteral("Cadastro dos Bancos"));
    auto* campo = new QLineEdit(&janela);
    campo->setObjectName(QStringLiteral("edtcampo"));
    test::Driver d(&janela);
    d.foca(QStringLiteral("edtcampo"));
    // This window is built by hand and not through criaTela, so the test sets the current title
    // itself.
    titulo_tela_atual = janela.windowTitle();
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 1);
    // While the price check is open the title is still the caller's, and the next check wants it
    // unchanged afterwards.
    EXPECT_EQ(preco.titulo_durante, QStringLiteral("Cadastro dos Bancos"));
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro dos Bancos"));
    EXPECT_NE(tela_sistema_atual, 999);
    EXPECT_TRUE(permite_gravar_tela);
    // A window's own F2 still wins.
    int propria = 0;
    janela.defineTecla(Qt::Key_F2, [&propria] { ++propria; });
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(propria, 1);
    // Still 1 from the first press: the global handler does not run in addition to the window's
    // own.
    EXPECT_EQ(preco.aberturas, 1);
}

TEST_F(ConsultaPrecoProdutoTest, ThePriceCheckItselfIgnoresF2AndEscClosesIt) {
    auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
    int aberturas = 0;
    // Counts calls instead of opening anything, so a key that is ignored shows up as zero.
    ui::Janela::defineTeclaGlobal(Qt::Key_F2, [&aberturas](ui::Janela&) { ++aberturas; });
    test::Driver d(j.get());
    d.foca(QStringLiteral("edtcodigo"));
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(aberturas, 0);
    // The first key must not close the window either; otherwise the Esc check below would prove
    // nothing.
    EXPECT_TRUE(j->isVisible());
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

// F4, the button and F3 all start from the code field. What the lookup returns is searched like a
// typed code, and F3 hands the product on show to the registration window.
TEST_F(ConsultaPrecoProdutoTest, TheLookupAndTheRegistrationOpenFromTheCodeField) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'"));
    auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
    test::Driver d(j.get());
    {
        // In grade mode the chosen barcode is what counts: its own stock, its product.
        test::TelaSubstituta lookup(QStringLiteral("frmcons_produto"), 5, QStringLiteral("7891000000017"));
        d.foca(QStringLiteral("edtcodigo"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(lookup.aberturas, 1);
        EXPECT_EQ(lookup.titulo_durante, QStringLiteral("Consulta dos Produtos"));
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo")), QStringLiteral("7891000000017"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAMISA"));
    // 25 is the stock of size M, which shows that the barcode was searched and not the product
    // code 5 returned with it.
    EXPECT_EQ(figura(d, "lblestoque"), QStringLiteral("25,000"));
    {
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
        d.foca(QStringLiteral("edtcodigo"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // The registration window learns through this global which product to open.
        EXPECT_EQ(produto_selecionado, 5);
    }
    {
        // Nothing chosen: nothing changes.
        test::TelaSubstituta lookup(QStringLiteral("frmcons_produto"), 0);
        // The button opens the same lookup as F4. The 0 it gets back means that nothing was
        // chosen, so CAMISA has to stay on show.
        d.clica(QStringLiteral("btnconsulta"));
        EXPECT_EQ(lookup.aberturas, 1);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAMISA"));
    // Put back to zero so that a later test does not start with product 5 selected.
    produto_selecionado = 0;
}

// F4 in the table field looks a table up by what the field holds; F3 opens the tables' window.
TEST_F(ConsultaPrecoProdutoTest, TheTableFieldLooksUpWithF4AndOpensTheTablesWindowWithF3) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
                           "UTILIZA_TABELA_PRECO_VENDA = '2'"));
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO, INATIVO) VALUES (1, 3, '2024-01-02', 'ATACADO', '1')");
    auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
    test::Driver d(j.get());
    struct Caso {
        const char* nome;
        // Code the lookup returns. 0 stands for no choice; 44 is a table that this test does not
        // write.
        int resposta;
        const char* numero;
        const char* descricao;
    } const casos[] = {
        {"chosen", 3, "3", "ATACADO"},
        {"none chosen keeps the field", 0, "3", "ATACADO"},
        {"unknown empties both", 44, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Created anew in each pass, so its count of openings starts at zero.
        test::TelaSubstituta lookup(QStringLiteral("frmcons_tabela_preco_venda"), c.resposta);
        d.foca(QStringLiteral("edttabela_preco"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(lookup.aberturas, 1);
        // The code handed over is 0 even when the field already holds 3; the number in the field
        // travels as text, as checked after the loop.
        EXPECT_EQ(lookup.codigo_recebido, 0);
        EXPECT_EQ(lookup.titulo_durante, QStringLiteral("Consulta dos Produtos"));
        EXPECT_EQ(d.texto(QStringLiteral("edttabela_preco")), QLatin1String(c.numero));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tabela_preco")), QLatin1String(c.descricao));
        // Puts the 3 in the field for the next pass. The second case depends on it, since its
        // expected number is the one that was there before.
        if (*c.numero) {
            d.digita(QStringLiteral("edttabela_preco"), QStringLiteral("3"));
        }
    }
    {
        // The last case emptied the field, so it is filled again before F4 passes its text on.
        d.digita(QStringLiteral("edttabela_preco"), QStringLiteral("3"));
        test::TelaSubstituta lookup(QStringLiteral("frmcons_tabela_preco_venda"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(lookup.texto_recebido, QStringLiteral("3"));
    }
    test::TelaSubstituta tabelas(QStringLiteral("frmmov_tabela_preco_venda"));
    d.foca(QStringLiteral("edttabela_preco"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(tabelas.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Consulta dos Produtos"));
    // F3 elsewhere than the two fields opens neither window.
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
    d.foca(QStringLiteral("btnlimpar"));
    d.tecla(Qt::Key_F3);
    // Still the single opening from before: F3 acts by the field that has the focus, and a button
    // is neither of the two.
    EXPECT_EQ(tabelas.aberturas, 1);
    EXPECT_EQ(cadastro.aberturas, 0);
}

TEST_F(ConsultaPrecoProdutoTest, TheFirstPhotoOfTheProductShowsAndAMissingOneLeavesItEmpty) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'"));
    // SEQ 3 is written before SEQ 2, and only the file of SEQ 2 exists on disk. A picture can
    // therefore appear only if the lowest number is taken and not the first row written.
    executa("INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ) VALUES (1, 5, 3)");
    executa("INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ) VALUES (1, 5, 2)");
    // The folder name holds company 1 as 01 and then product 5; the file name holds the SEQ with
    // two digits.
    const QString pasta = QDir(diretorio_servidor).filePath(QStringLiteral("Foto/Produto/Produto_01_5"));
    QDir().mkpath(pasta);
    QImage foto(8, 6, QImage::Format_RGB32);
    foto.fill(Qt::red);
    // Without the file on disk the picture check below would fail for the wrong reason, so the
    // test stops here.
    ASSERT_TRUE(foto.save(pasta + QStringLiteral("/02.jpg")));
    auto j = criaTela(QStringLiteral("frmcons_produto_individual"));
    test::Driver d(j.get());
    pesquisa(d, QStringLiteral("5"));
    EXPECT_FALSE(d.controle<QLabel>(QStringLiteral("imgfoto"))->pixmap().isNull());
    pesquisa(d, QStringLiteral("789"));
    // BONE has no photo row. The label has to be cleared, or CAMISA's picture would stay beside
    // another product.
    EXPECT_TRUE(d.controle<QLabel>(QStringLiteral("imgfoto"))->pixmap().isNull());
    // A product without a photo is an ordinary case and raises no message.
    EXPECT_TRUE(test::mensagens().isEmpty());
}

}  // namespace
}  // namespace zx
