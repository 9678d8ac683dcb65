// The sales price table window: items keyed in by code, barcode or reference as the company
// works, the question on prices outside the product's limits, numbering (generator or a free
// number typed), the save printed only once stored, the lock against another workstation,
// unsaved changes dropped only when the user agrees, and deletion refused for a table in use.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/grade_itens.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/tabela_preco.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace zx::test {
namespace tabela_preco_janela {

using produtos::Tfrmmov_tabela_preco_venda;

// Fixture with three products, a supplier and company 1's settings, plus helpers that drive the
// window through its grid and header. Two process-wide values feed the tests: numero_documento,
// which selects the stored table a window opens on, and forms::impressora_relatorios, which says
// where a print goes. Both are put back after a test so that the next one starts on a blank table
// with the default printer.
class TabelaPrecoJanelaTest : public CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // Zero makes the window open on a new table; a test that wants a stored one sets the
        // number after this and before janela().
        numero_documento = 0;
        // Type '2' marks the role as held and '1' as not held, so 601 is a supplier and not a
        // client.
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE) "
                "VALUES (601, 'FORNECEDOR UM', '2', '1') MATCHING (CADASTRO)");
        // The prices are chosen for their edges: 11 needs rounding and has both limits (5 to 20),
        // 12 has no reference, no cost and no limits, and 13 has a cost with a fourth decimal. A
        // limit of 0 means there is no limit.
        const char* produtos[] = {
            "(11, 'ARRUELA', 'UN', 'AR-1', 9.006, 6, 5, 20, '1')",
            "(12, 'BROCA', 'UN', NULL, 7.5, 0, 0, 0, '1')",
            "(13, 'CHAVE', 'PC', 'CH-3', 30, 20.0004, 0, 0, '1')",
        };
        for (const char* p : produtos) {
            // The statement already opens the row with "(1, " for the company, so p + 1 skips the
            // parenthesis at the start of the text; the one at its end closes the row.
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, "
                                "PRECO_VENDA, PRECO_CUSTO, PRECO_VENDA_MINIMO, PRECO_VENDA_MAXIMO, INATIVO) VALUES (1, ") +
                    (p + 1));
        }
        // The barcode is stored at its full 13 digits, so a typed 7891 matches it only after nine
        // zeros are put in front.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 11, 1, "
                "'0000000007891')");
        // The starting point is identification by code and no supplier columns; a test that needs
        // something else calls empresa() again before it opens its window.
        empresa("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', USA_FORNEC_TABELA_PRECO_VENDA = '1'");
    }
    void TearDown() override {
        // The output file may point into a temporary folder that is gone once its test ends, so
        // the setting must not reach the next test.
        forms::impressora_relatorios = {};
        numero_documento = 0;
        CadastroTest::TearDown();
    }
    void empresa(const std::string& sets) {
        executa("UPDATE CAD_EMPRESA SET " + sets + " WHERE CADASTRO = 1");
        // The update alone changes just the stored row; the session data is loaded again so that a
        // window opened afterwards works with the new settings.
        carrega_dados_sessao();
    }
    // Whatever the window reads as it opens (stored rows, company settings, numero_documento) must
    // be in place before this call. The caller owns the window and ends it with reject(), after
    // queuing an answer if there are unsaved changes.
    static std::unique_ptr<Tfrmmov_tabela_preco_venda> janela() {
        auto j = std::make_unique<Tfrmmov_tabela_preco_venda>();
        j->show();
        return j;
    }
    // A text typed into a cell of the current item, as the grid hands it to the item.
    static void celula(Tfrmmov_tabela_preco_venda& j, int coluna, const QString& texto) {
        auto* g = j.tabela(0);
        // With no current cell row() is -1, and the text then goes to the first row.
        const int linha = std::max(0, g->currentIndex().row());
        // A failed ASSERT here leaves this helper and not the calling test, which goes on to its
        // next check. The columns used with it are 0 for the identification, 3 for the price and 6
        // for the supplier.
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
    }
    // The header typed and posted, a new item started in the grid.
    static void cabecalho(Driver& d, Tfrmmov_tabela_preco_venda& j, const QString& descricao) {
        d.digita(QStringLiteral("edtdescricao"), descricao);
        // Qt gives keyboard focus to widgets of the active window, so the window is activated
        // before the grid is focused. Entering the grid is what accepts the header and starts the
        // first item; the events are processed so that this has happened when the helper returns.
        QApplication::setActiveWindow(&j);
        j.tabela(0)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void novoItem(Tfrmmov_tabela_preco_venda& j) {
        auto& itens = j.registro().detalhe(0);
        // cabecalho() and some grid keys already leave an item in insertion. Asking for another
        // line then would start a second one, so a line is added only once the previous item has
        // been posted.
        if (itens.state() != db::ClientDataSet::State::Insert) {
            j.grade(0).novaLinha();
        }
    }
    // The print dialog answered with the printer (a PDF file here).
    QStringList gravaImprimindo(Driver& d) {
        // Returns the names of the windows that F10 opened. A stored table yields frmDestino,
        // answered here with the printer; a refused save yields an empty list and the answer goes
        // unused.
        return comJanelas([&] { d.tecla(Qt::Key_F10); }, {[](Driver& dd) {
                              dd.clica(QStringLiteral("rbImpressora"));
                              dd.clica(QStringLiteral("btnok"));
                          }});
    }
};

TEST_F(TabelaPrecoJanelaTest, AnItemIsKeyedInAsTheCompanyIdentifiesProducts) {
    const struct {
        const char* caso;
        const char* empresa;
        const char* titulo;
        const char* digitado;
        int produto;           // 0: nothing found, the item does not stay
        const char* guardado;  // CODIGO_BARRA
    } casos[] = {
        {"code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "Produto", "11", 11, "11"},
        {"unknown code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "Produto", "99", 0, ""},
        {"barcode padded to 13", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "Código Barra",
         "7891", 11, "0000000007891"},
        {"barcode falling back to the code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'",
         "Código Barra", "12", 12, "12"},
        {"barcode that is nothing", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'",
         "Código Barra", "ABC", 0, ""},
        {"reference in lower case", "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'", "Referência",
         "ch-3", 13, "CH-3"},
        {"reference falling back to the code", "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Nenhum'",
         "Referência", "12", 12, "12"},
    };
    // A new window for each case, because the title of column 0 and the way a text is looked up
    // follow the company settings just loaded.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        empresa(c.empresa);
        auto j = janela();
        Driver d(j.get());
        EXPECT_EQ(j->tabela(0)->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.titulo));
        cabecalho(d, *j, QStringLiteral("TABELA"));
        auto& itens = j->registro().detalhe(0);
        // If entering the grid had not started an item, the text below would have no item to go
        // into, so the case stops here.
        ASSERT_EQ(itens.state(), db::ClientDataSet::State::Insert);
        celula(*j, 0, QString::fromUtf8(c.digitado));
        // Posting is what settles an unidentified item: with "99" or "ABC" no product was found
        // and the post leaves no record behind, without a message.
        itens.post();
        if (c.produto == 0) {
            EXPECT_EQ(itens.recordCount(), 0);
        } else {
            ASSERT_EQ(itens.recordCount(), 1);
            itens.first();
            EXPECT_EQ(itens.fieldByName("PRODUTO").asInteger(), c.produto);
            // The stored text is the one that identified the product and not always the one typed:
            // 7891 is kept as 0000000007891 and ch-3 as CH-3, while a 12 that matches no barcode
            // or reference is kept as the code 12.
            EXPECT_EQ(itens.fieldByName("CODIGO_BARRA").asString(), QString::fromUtf8(c.guardado));
        }
        EXPECT_EQ(mensagens(), QStringList());
        // The answer must be queued before reject(), which asks its question at once. The header
        // alone is enough to raise it, since the cases with nothing found hold no item.
        test::messages().answers.push_back(true);
        j->reject();
        EXPECT_EQ(mensagens().size(), 1);  // the typed table is not kept without asking
    }
    // The item takes the product's prices, rounded, and the profit over the cost.
    empresa("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'");
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("TABELA"));
    auto& itens = j->registro().detalhe(0);
    celula(*j, 0, QStringLiteral("11"));
    EXPECT_EQ(itens.fieldByName("DESCRICAO_PRODUTO").asString(), QStringLiteral("ARRUELA"));
    EXPECT_EQ(itens.fieldByName("UNIDADE_PRODUTO").asString(), QStringLiteral("UN"));
    // The product's 9.006 is rounded to two decimals on its way into the item.
    EXPECT_DOUBLE_EQ(itens.fieldByName("PRECO_VENDA").asFloat(), 9.01);
    EXPECT_DOUBLE_EQ(itens.fieldByName("PRECO_CUSTO").asFloat(), 6.0);
    // The profit is taken on the rounded price: (9.01 - 6) / 6 = 50.17 %. The unrounded 9.006
    // would give 50.10.
    EXPECT_DOUBLE_EQ(itens.fieldByName("PERCENTUAL_LUCRO").asFloat(), 50.17);
    itens.post();
    // A product without cost shows no profit.
    novoItem(*j);
    celula(*j, 0, QStringLiteral("12"));
    // The cost of product 12 is 0, so there is nothing to divide by and the profit stays at 0.
    EXPECT_DOUBLE_EQ(itens.fieldByName("PERCENTUAL_LUCRO").asFloat(), 0.0);
    // F4 on the identification: the product lookup's choice, keyed by what it hands back.
    {
        // Stands in for the product lookup and hands back code 13 with the text CH-3. The block
        // keeps it in place for this one key press.
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 13, QStringLiteral("CH-3"));
        // F4 acts on the current cell, so the identification column of the row being typed is made
        // current first.
        j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(j->tabela(0)->currentIndex().row(), 0));
        QTest::keyClick(j->tabela(0), Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup is opened with the description of the product already in the item, so the
        // search starts from it.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("BROCA"));
    }
    EXPECT_EQ(itens.fieldByName("PRODUTO").asInteger(), 13);
    // The company works by code here, yet the item keeps the text the lookup handed back and not
    // "13".
    EXPECT_EQ(itens.fieldByName("CODIGO_BARRA").asString(), QStringLiteral("CH-3"));
    // (30 - 20.0004) / 20.0004 is 49.997 %, shown as 50.00 at two decimals.
    EXPECT_DOUBLE_EQ(itens.fieldByName("PERCENTUAL_LUCRO").asFloat(), 50.0);
    EXPECT_EQ(j->tabela(0)->model()->columnCount(), 6);  // no supplier columns
    test::messages().answers.push_back(true);
    j->reject();
}

TEST_F(TabelaPrecoJanelaTest, APriceOutsideTheProductsLimitsIsKeptOnlyAfterYes) {
    const struct {
        const char* caso;
        int produto;
        const char* digitado;
        std::vector<bool> respostas;
        // Just the differing part is listed because every case that asks uses product 11, which
        // lets the name and the limits 5,00 and 20,00 stand fixed in the expected text below.
        const char* pergunta;  // the part of the question that differs; empty: none asked
        // After "no" the item goes back to the product's own rounded price, 9.01, and not to an
        // empty or zero one. The half in 12,345 is rounded up to 12.35, and both a comma and a
        // point are taken as the decimal mark.
        double guardado;
    } casos[] = {
        {"below the minimum, no", 11, "3", {false}, " se encontra abaixo do Preço Mínimo Permitido.", 9.01},
        {"below the minimum, yes", 11, "3", {true}, " se encontra abaixo do Preço Mínimo Permitido.", 3.0},
        {"above the maximum, no", 11, "25", {false}, " se encontra acima do Preço Máximo Permitido.", 9.01},
        {"above the maximum, yes", 11, "20.5", {true}, " se encontra acima do Preço Máximo Permitido.", 20.5},
        {"within, rounded", 11, "12,345", {}, "", 12.35},
        {"zero with no minimum", 12, "0", {}, "", 0.0},
        {"any price with no maximum", 12, "999", {}, "", 999.0},
    };
    auto j = janela();
    Driver d(j.get());
    cabecalho(d, *j, QStringLiteral("LIMITES"));
    auto& itens = j->registro().detalhe(0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one table, so product 11 is keyed in five times; a repeated product is
        // accepted without a message.
        novoItem(*j);
        celula(*j, 0, QString::number(c.produto));
        // The whole queue is replaced, so no answer left from an earlier case can reply to this
        // one's question.
        test::messages().answers.assign(c.respostas.begin(), c.respostas.end());
        celula(*j, 3, QString::fromUtf8(c.digitado));
        // Reading the messages also empties the list, so the next case counts its own. Whatever
        // keying in the product had shown would be counted here too.
        const QStringList vistas = mensagens();
        if (*c.pergunta) {
            ASSERT_EQ(vistas.size(), 1);
            EXPECT_EQ(vistas[0], QStringLiteral("Confirmação: O Valor Digitado do Produto ARRUELA") + QString::fromUtf8(c.pergunta) +
                                     QStringLiteral("\n\nPreço Mínimo Permitido  ==> 5,00\nPreço Máximo Permitido ==> 20,00"
                                                    "\n\nDesejas continuar mesmo assim ?"));
        } else {
            EXPECT_EQ(vistas, QStringList());
        }
        EXPECT_DOUBLE_EQ(itens.fieldByName("PRECO_VENDA").asFloat(), c.guardado);
        // The post ends the insertion; without it novoItem() would keep the same row and the next
        // case would overwrite this item.
        itens.post();
    }
    test::messages().answers.push_back(true);
    j->reject();
}

// Stored prices of more decimals than the grid shows, apart from the products' own: the product
// and price cells opened and left as they were keep the stored price and ask nothing; a price
// typed is taken at two decimals.
TEST_F(TabelaPrecoJanelaTest, APriceLeftAsItWasKeepsTheStoredPrice) {
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 1, '2024-01-01', 'ATACADO')");
    // The stored prices differ from the products' (9.125 against 9.006 for product 11), so a price
    // wrongly brought in again from the product would show in the result.
    const struct {
        int produto;
        double guardado;
        const char* digitado;  // none: the editor's own text given back
        double depois;
    } casos[] = {
        {11, 9.125, nullptr, 9.125},
        {12, 4.0001, nullptr, 4.0001},  // below no minimum: nothing asked either way
        {13, 31.005, "30,126", 30.13},
    };
    int seq = 0;
    for (const auto& c : casos) {
        // std::to_string writes a double with six decimals, enough to store 9.125, 4.0001 and
        // 31.005 as they are. SEQ follows the order of the cases, and both the grid rows and the
        // final query rely on that.
        executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, PRECO_VENDA) "
                "VALUES (1, 1, " + std::to_string(++seq) + ", " + std::to_string(c.produto) + ", '" +
                std::to_string(c.produto) + "', " + std::to_string(c.guardado) + ")");
    }
    numero_documento = 1;
    auto j = janela();
    Driver d(j.get());
    // A stored table opens for viewing; its cells are changed after "Alterar" has locked it.
    d.clica(QStringLiteral("btnalterar"));
    auto* modelo = j->tabela(0)->model();
    for (int linha = 0; linha < static_cast<int>(std::size(casos)); ++linha) {
        SCOPED_TRACE(casos[linha].produto);
        // The product's own cell given back first: it brings no price of the product's.
        const QModelIndex produto = modelo->index(linha, 0);
        j->tabela(0)->setCurrentIndex(produto);
        // Writes back the text the editor would start with, as when a cell is opened and left. If
        // this counted as a new choice of product, the first row would take 9.01 in place of its
        // 9.125.
        ASSERT_TRUE(modelo->setData(produto, modelo->data(produto, Qt::EditRole), Qt::EditRole));
        const QModelIndex celula = modelo->index(linha, 3);
        j->tabela(0)->setCurrentIndex(celula);
        // With no typed text the cell gets its own edit text back. That text has fewer decimals
        // than the stored value, so taking it as a new price would turn 4.0001 into 4.
        ASSERT_TRUE(modelo->setData(celula,
                                    casos[linha].digitado ? QVariant(QString::fromLatin1(casos[linha].digitado))
                                                          : modelo->data(celula, Qt::EditRole),
                                    Qt::EditRole));
    }
    EXPECT_EQ(mensagens(), QStringList());
    // The print dialog comes up once the table is stored, so its name alone in the list shows that
    // the save went through.
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F10); }), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), QStringList());
    // The prices are read from the database and not from the grid, whose two decimals would hide a
    // lost third or fourth one.
    db::Statement st(banco(), "SELECT PRECO_VENDA FROM MOV_IT_TABELA_PRECO_VENDA WHERE EMPRESA = 1 AND NUMERO = 1 "
                              "ORDER BY SEQ");
    st.execute();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.produto);
        ASSERT_TRUE(st.next());
        EXPECT_DOUBLE_EQ(st.field(0).asDouble(), c.depois);
    }
    // No answer is queued: after the save there is no change left to ask about.
    j->reject();
}

// The window's keys, each pressed in a named control: F7 and F8 in the number walk the stored
// tables, F12 starts the import, F2 and Ctrl+H open the price check and the audit history.
TEST_F(TabelaPrecoJanelaTest, TheWindowsKeysActOnTheControlTheyArePressedIn) {
    // The gaps in 2, 4, 6 show that F7 and F8 go to the neighbouring stored table and not to the
    // number minus or plus one.
    for (const char* n : {"2", "4", "6"}) {
        executa(std::string("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, ") + n +
                ", '2024-01-01', 'TABELA " + n + "')");
    }
    TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    TelaSubstituta auditoria(QStringLiteral("frmcons_historico_sistema"));
    struct Caso {
        const char* nome;
        const char* controle;
        int tecla;
        Qt::KeyboardModifiers mods;
        std::function<void(Driver&, QStringList)> confere;
    };
    const std::vector<Caso> casos{
        {"F7 previous", "edtnumero", Qt::Key_F7, Qt::NoModifier,
         [](Driver& d, QStringList) { EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2")); }},
        {"F8 next", "edtnumero", Qt::Key_F8, Qt::NoModifier,
         [](Driver& d, QStringList) { EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6")); }},
        {"F2 price check", "edtdescricao", Qt::Key_F2, Qt::NoModifier,
         [&](Driver&, QStringList) { EXPECT_EQ(preco.aberturas, 1); }},
        {"Ctrl+H audit", "edtdescricao", Qt::Key_H, Qt::ControlModifier,
         [&](Driver&, QStringList) { EXPECT_EQ(auditoria.aberturas, 1); }},
        {"F12 import", "edtdescricao", Qt::Key_F12, Qt::NoModifier,
         [](Driver&, QStringList abertas) {
             EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_tabela_preco_venda_importacao")});
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = janela();
        Driver d(j.get());
        // The number is acted on when its field is left: moving to the description loads table 4,
        // and the ASSERT confirms it before any key is tried.
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
        d.foca(QStringLiteral("edtdescricao"));
        ASSERT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TABELA 4"));
        d.clica(QStringLiteral("btnalterar"));
        // The number is focused again for F7 and F8, since the focus was last in the description.
        // Nothing has been changed in the table, so moving to another one needs no answer.
        d.foca(QLatin1String(c.controle));
        const QStringList abertas = comJanelas([&] { d.tecla(c.tecla, c.mods); });
        c.confere(d, abertas);
        // Empties the message list between cases.
        mensagens();
    }
}

TEST_F(TabelaPrecoJanelaTest, NumbersComeFromTheGeneratorOrATypedFreeNumberAndOnlyAStoredTableIsPrinted) {
    // Five numbers are drawn first, so the next is 6 and there are free numbers below it to type.
    for (int i = 0; i < 5; ++i) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_TABELA_PRECO_VENDA"));
    }
    QTemporaryDir pasta;
    // With an output file set, choosing the printer writes a PDF that the test can read back.
    forms::impressora_relatorios.outputFile = pasta.filePath(QStringLiteral("tabela.pdf"));
    auto j = janela();
    Driver d(j.get());
    // A new table: today, active, the generator's next number shown without taking it.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    EXPECT_EQ(j->cabecalho().fieldByName("INATIVO").asString(), QStringLiteral("1"));
    EXPECT_EQ(j->cabecalho().fieldByName("EMISSAO").asDate(), QDate::currentDate());
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
    // A free number below the next is kept; one at or above it goes back to the generator's.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtdescricao"));
    // The state separates a typed number from one proposed by the generator: this table is saved
    // as 3, while a proposed number is settled at the save.
    EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::NovoDigitado);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));

    // No description: the grid stays shut with the blank-field warning.
    QApplication::setActiveWindow(j.get());
    // The focus is set directly and not through cabecalho(), which would fill in the description
    // whose absence is being tested.
    j->tabela(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Descrição da Tabela não informado. Preencha o campo para poder salvar o registro...")});
    // Typed in lower case, the description is held and stored as ATACADO.
    cabecalho(d, *j, QStringLiteral("atacado"));
    auto& itens = j->registro().detalhe(0);
    celula(*j, 0, QStringLiteral("11"));
    itens.post();
    novoItem(*j);
    celula(*j, 0, QStringLiteral("13"));
    // Product 13 has no maximum, so 31,5 over its own price of 30 raises no question.
    celula(*j, 3, QStringLiteral("31,5"));
    itens.post();

    // Another workstation takes number 3 meanwhile: the save is refused and nothing is printed;
    // the table stays on screen as typed.
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 3, '2024-01-01', 'OUTRA')");
    // An empty list means that the print dialog never opened; the one message is the refusal of
    // the save.
    EXPECT_EQ(gravaImprimindo(d), QStringList());
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(itens.recordCount(), 2);
    EXPECT_EQ(j->cabecalho().fieldByName("DESCRICAO").asString(), QStringLiteral("ATACADO"));
    EXPECT_TRUE(j->emEdicao());
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    // Frees the number, so that the same save can be tried again with nothing typed anew. That it
    // then succeeds shows the refused attempt left the typed table complete.
    executa("DELETE FROM MOV_TABELA_PRECO_VENDA WHERE NUMERO = 3");

    EXPECT_EQ(gravaImprimindo(d), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO, INATIVO FROM MOV_TABELA_PRECO_VENDA")),
              QStringList{QStringLiteral("3|ATACADO|1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, PRODUTO, CODIGO_BARRA, PRECO_VENDA FROM MOV_IT_TABELA_PRECO_VENDA "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("3|1|11|11|9.01"), QStringLiteral("3|2|13|13|31.5")}));
    // The printed profits follow from the items: 9,01 over 6 gives 50,17, and 31,50 over 20,0004
    // gives 57,50. Costs are printed with three decimals, prices and profits with two.
    const QString texto = report::testing::pdfText(forms::impressora_relatorios.outputFile);
    for (const char* esperado : {"Tabela de Preço de Venda dos Produtos", "Opções de Filtro ==>", "Número ==>", "- ATACADO",
                                 "Código Barra", "ARRUELA", "9,01", "6,000", "50,17", "CHAVE", "31,50", "20,000", "57,50",
                                 "2 Produtos"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // Cleared for the next: the generator's number, still not taken by the typed one.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    EXPECT_EQ(itens.recordCount(), 0);

    // Numbered from the generator at the save, past one taken meanwhile.
    gera_proximo_codigo(banco(), QStringLiteral("MOV_TABELA_PRECO_VENDA"));
    cabecalho(d, *j, QStringLiteral("VAREJO"));
    celula(*j, 0, QStringLiteral("12"));
    itens.post();
    // The earlier report is removed so that the check on "1 Produtos" reads what this save
    // printed.
    QFile::remove(forms::impressora_relatorios.outputFile);
    EXPECT_EQ(gravaImprimindo(d), QStringList{QStringLiteral("frmDestino")});
    // The save leaves the number it took in numero_documento, where other code can pick it up.
    EXPECT_EQ(numero_documento, 7);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, PRODUTO FROM MOV_IT_TABELA_PRECO_VENDA WHERE NUMERO = 7")),
              QStringList{QStringLiteral("7|12")});
    EXPECT_TRUE(report::testing::pdfText(forms::impressora_relatorios.outputFile).contains(QStringLiteral("1 Produtos")));
    // The audit row of the header is filed under this screen with the number taken.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                             "'MOV_TABELA_PRECO_VENDA' AND TEXTO LIKE '%[NUMERO]%= [7]%'")),
              QStringList{QStringLiteral("Inclusão")});
    j->reject();
}

TEST_F(TabelaPrecoJanelaTest, AStoredTableIsLockedWhileChangedAndUnsavedChangesGoOnlyAfterYes) {
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 1, '2024-01-01', 'ATACADO')");
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 2, '2024-02-01', 'VAREJO')");
    executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, PRECO_VENDA) "
            "VALUES (1, 1, 1, 11, '11', 9)");
    numero_documento = 1;
    auto j = janela();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ATACADO"));
    // A stored table opens for viewing: the save is off until "Alterar" is pressed.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // The item row was inserted without a profit, so this one is worked out on loading: (9 - 6) /
    // 6 = 50 %.
    EXPECT_DOUBLE_EQ(j->registro().detalhe(0).fieldByName("PERCENTUAL_LUCRO").asFloat(), 50.0);
    // The lookup by the number typed opens the table chosen.
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_tabela_preco_venda"), 2);
        d.foca(QStringLiteral("edtnumero"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("1"));
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VAREJO"));
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));

    // Another attachment holds the table: "Alterar" stops with the database's error.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    {
        db::Transaction t(outra);
        t.start();
        // The update is left uncommitted, and that holds the row until the rollback below.
        outra.executeImmediate("UPDATE MOV_TABELA_PRECO_VENDA SET DESCRICAO = 'OUTRA' WHERE NUMERO = 1", &t);
        // The handler is called directly so that the exception reaches EXPECT_THROW. The checks
        // after it show that a failed lock leaves the window viewing, with "Alterar" ready for
        // another try.
        EXPECT_THROW(j->btnalterarClick(), db::Error);
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_FALSE(j->emEdicao());
        // Lets go of the row; the click on "Alterar" that follows needs it free.
        t.rollback();
    }
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_TRUE(j->registro().bloqueado());
    EXPECT_TRUE(j->emEdicao());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ATACADO NOVO"));
    // Leaving the description hands the typed text to the record, so there is a change to detect.
    d.foca(QStringLiteral("edtemissao"));

    // Leaving the number for another table, or printing, asks before the change is dropped.
    test::messages().answers = {false};
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: O Sistema Detectou que os Dados da Tabela de Preço de Venda foram Alterados.\n\n"
                               "Desejas Realmente Desfazer as Alterações ?")});
    // After "no" everything is as before the attempt: the number returns to 1, the typed
    // description stays and the lock is still held.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ATACADO NOVO"));
    EXPECT_TRUE(j->registro().bloqueado());
    test::messages().answers = {false};
    // Printing works from the stored table, so it asks the same question first; after "no" no
    // dialog opens.
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }), QStringList());
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ATACADO NOVO"));

    // Stored under the lock, then the table is printed (the dialog left here: nothing printed).
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F10); }), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), QStringList());
    // The save ends the lock together with the editing, so another workstation can change the
    // table again.
    EXPECT_FALSE(j->registro().bloqueado());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM MOV_TABELA_PRECO_VENDA WHERE NUMERO = 1")),
              QStringList{QStringLiteral("ATACADO NOVO")});
    // "Sim" drops the change and goes on.
    numero_documento = 0;
    // The save cleared the window, so table 1 is opened again by its number to make a second
    // change.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("DESCARTADA"));
    d.foca(QStringLiteral("edtemissao"));
    test::messages().answers = {true};
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VAREJO"));
    // Dropping the change must also release the lock on table 1, since the window has moved on to
    // table 2.
    EXPECT_FALSE(j->registro().bloqueado());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM MOV_TABELA_PRECO_VENDA WHERE NUMERO = 1")),
              QStringList{QStringLiteral("ATACADO NOVO")});
    j->reject();
}

TEST_F(TabelaPrecoJanelaTest, WithSuppliersInTheTablesEachItemNamesOneThroughItsLookupOrAsTyped) {
    // The supplier columns are decided when the window is built, so the setting is changed before
    // janela().
    empresa("USA_FORNEC_TABELA_PRECO_VENDA = '2'");
    auto j = janela();
    Driver d(j.get());
    auto* modelo = j->tabela(0)->model();
    ASSERT_EQ(modelo->columnCount(), 8);
    EXPECT_EQ(modelo->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(modelo->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Nome do Fornecedor"));
    // Printing a table never stored says so and starts again.
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Nº da Tabela de Preço de Venda não Informado ou Inexistente. Verifique...")});

    cabecalho(d, *j, QStringLiteral("POR FORNECEDOR"));
    auto& itens = j->registro().detalhe(0);
    celula(*j, 0, QStringLiteral("11"));
    {
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 601);
        j->tabela(0)->setCurrentIndex(modelo->index(j->tabela(0)->currentIndex().row(), 6));
        QTest::keyClick(j->tabela(0), Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
        // The person lookup serves clients and suppliers alike; these two global flags tell it
        // which to list, and the one for clients has to be off.
        EXPECT_TRUE(consulta_fornecedores);
        EXPECT_FALSE(consulta_clientes);
    }
    EXPECT_EQ(itens.fieldByName("NOME_FORNECEDOR").asString(), QStringLiteral("FORNECEDOR UM"));
    itens.post();
    // A code typed straight in is kept; the database refuses one that names nobody.
    novoItem(*j);
    celula(*j, 0, QStringLiteral("12"));
    // No person 9999 exists. The item accepts the code, and the refusal comes from the database
    // when the table is saved.
    celula(*j, 6, QStringLiteral("9999"));
    itens.post();
    QApplication::setActiveWindow(j.get());
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F10); }), QStringList());
    EXPECT_EQ(mensagens().size(), 1);
    // The header was valid, yet it is not stored either: header and items are saved together or
    // not at all.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_TABELA_PRECO_VENDA")), QStringList{QStringLiteral("0")});
    // The refused table is still on screen, so its last item, product 12, is corrected in place
    // and saved again.
    itens.last();
    itens.edit();
    itens.fieldByName("FORNECEDOR").setText(QStringLiteral("601"));
    itens.post();
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F10); }), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, FORNECEDOR FROM MOV_IT_TABELA_PRECO_VENDA ORDER BY SEQ")),
              (QStringList{QStringLiteral("11|601"), QStringLiteral("12|601")}));
    j->reject();
}

// The item grid's keys in a table being changed: Left in the price goes back to the first column;
// Delete and Ctrl+Delete ask the item's question and leave a new row; Enter in the price of the
// empty last row leaves for "Inativo"; the save keeps what the answers kept.
TEST_F(TabelaPrecoJanelaTest, TheItemGridsKeysAskGoBackAndLeave) {
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 1, '2024-01-01', 'ATACADO')");
    for (const char* item : {"1, 11, '11', 9", "2, 12, '12', 8"}) {
        executa(std::string("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
                            "PRECO_VENDA) VALUES (1, 1, ") +
                item + ")");
    }
    numero_documento = 1;
    auto j = janela();
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    auto* g = j->tabela(0);
    auto* m = g->model();
    QApplication::setActiveWindow(j.get());
    g->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Drops whatever was shown while opening, so the checks below see the messages of the keys
    // alone.
    mensagens();
    g->setCurrentIndex(m->index(0, 3));
    QTest::keyClick(g, Qt::Key_Left);
    // Left jumps from column 3 straight to the identification, passing over the columns between
    // them.
    EXPECT_EQ(g->currentIndex().column(), 0);

    // The refused deletion comes first, so both items are still there and BROCA is still in row 1
    // for the second one.
    const struct {
        int linha;
        Qt::KeyboardModifiers mods;
        bool resposta;
        const char* descricao;
    } exclusoes[] = {{0, Qt::NoModifier, false, "ARRUELA"}, {1, Qt::ControlModifier, true, "BROCA"}};
    for (const auto& e : exclusoes) {
        SCOPED_TRACE(e.descricao);
        g->setCurrentIndex(m->index(e.linha, 0));
        test::messages().answers = {e.resposta};
        QTest::keyClick(g, Qt::Key_Delete, e.mods);
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Produto ") +
                                           QLatin1String(e.descricao) + QStringLiteral(" da Tabela ?")});
        // Whichever answer was given, the grid ends on a new row with the focus still in it, ready
        // for the next item.
        EXPECT_EQ(j->registro().detalhe(0).state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(QApplication::focusWidget(), g);
    }
    // The last row is the empty one that the deletions left in insertion. Enter in its price means
    // there are no more items, so the focus moves on to the header's check box.
    g->setCurrentIndex(m->index(m->rowCount() - 1, 3));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("cbinativo"));
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F10); }), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), QStringList());
    // Product 12 went with the "yes", 11 stayed with the "no", and the empty row was not stored as
    // an item.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO FROM MOV_IT_TABELA_PRECO_VENDA")), QStringList{QStringLiteral("11")});
    j->reject();
}

TEST_F(TabelaPrecoJanelaTest, DeletingTakesTheItemsAlongButATableAnOrderUsesStays) {
    // The order inserted below needs a client, and the fixture's 601 is not one.
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE', '2') MATCHING (CADASTRO)");
    for (int n : {1, 2}) {
        executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, " + std::to_string(n) +
                ", '2024-01-01', 'TABELA " + std::to_string(n) + "')");
        executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, PRECO_VENDA) VALUES (1, " +
                std::to_string(n) + ", 1, 11, 9)");
    }
    // This order refers to table 2, which is why the database will refuse to delete it.
    executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, EMISSAO_CRIPTOGRAFADO, TABELA_PRECO_VENDA) "
            "VALUES (1, 1, 10, '2024-05-21', 'X', 2)");
    auto j = janela();
    Driver d(j.get());
    // Nothing stored on screen.
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Tabela de Preço de Venda a Excluir não Informado ou Inexistente. Verifique...")});
    // The order of the cases matters: table 1 is first kept with "no" and must still exist for the
    // last case, which really deletes it.
    const struct {
        int numero;
        bool resposta;
        int mensagens;  // the question, and the database's refusal
        QStringList ficam;
    } casos[] = {
        {1, false, 1, {QStringLiteral("1"), QStringLiteral("2")}},
        {2, true, 2, {QStringLiteral("1"), QStringLiteral("2")}},
        {1, true, 1, {QStringLiteral("2")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        d.digita(QStringLiteral("edtnumero"), QString::number(c.numero));
        d.foca(QStringLiteral("edtdescricao"));
        test::messages().answers = {c.resposta};
        d.clica(QStringLiteral("btnexcluir"));
        const QStringList vistas = mensagens();
        // The count tells the outcomes apart: one message is the question alone, two are the
        // question and then the database's refusal for the table the order uses.
        ASSERT_EQ(vistas.size(), c.mensagens);
        EXPECT_EQ(vistas[0], QStringLiteral("Exclusão: Desejas Realmente Excluir a Tabela de Preço de Venda|TABELA ") +
                                 QString::number(c.numero) + QStringLiteral(" ?"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_TABELA_PRECO_VENDA ORDER BY NUMERO")), c.ficam);
        // The window is cleared after a "no" and a refusal as well as after a deletion, so each
        // case opens its table again by number.
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::NovoNumerado);  // cleared
    }
    // The item of table 1 went with its header, while the refused deletion of table 2 left its
    // item in place.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_TABELA_PRECO_VENDA")), QStringList{QStringLiteral("2")});
    j->reject();

    // Without the right to delete, the button is off.
    direitos(QStringLiteral("frmmov_tabela_preco_venda"), true, true, false);
    auto k = janela();
    Driver dk(k.get());
    EXPECT_FALSE(dk.habilitado(QStringLiteral("btnexcluir")));
    k->reject();
}

}  // namespace tabela_preco_janela
}  // namespace zx::test
