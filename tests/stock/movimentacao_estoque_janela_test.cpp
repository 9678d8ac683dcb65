// The stock movement window typed through its controls: the four ways a code is typed, the
// quantity's rules, the reason, lines that vanish, the stock the stored lines move (and give
// back when the movement goes), a refused save that keeps what was typed, and both printouts
// read back from the PDF.

#include "stock/movimentacao_estoque_fixture.h"

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/grade_itens.h"
#include "stock/umov_movimentacao_estoque.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace zx::test {
namespace {

using estoque::Tfrmmov_movimentacao_estoque;
using Janela = Tfrmmov_movimentacao_estoque;

// Adds typing helpers for the grid and sends printouts to a PDF in a temporary directory, so a
// test can read back what was printed.
class MovimentacaoJanelaTest : public MovimentacaoEstoqueTest {
protected:
    // The printer settings are a global, so they are reset before the output path is set. These
    // lines touch no database and do no harm when the base SetUp stopped early.
    void SetUp() override {
        MovimentacaoEstoqueTest::SetUp();
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("movimentacao.pdf"));
    }
    // Clears the output path while dir_ still exists, so no later test prints into a directory
    // that has been removed.
    void TearDown() override {
        forms::impressora_relatorios = {};
        MovimentacaoEstoqueTest::TearDown();
    }

    // The reference belongs to the window's record and must not outlive the window.
    static db::ClientDataSet& itens(Janela& j) { return j.registro().detalhe(0); }
    static int coluna(Janela& j) { return j.tabela(0)->currentIndex().column(); }
    // Employee 40 typed into the header, then into the grid: a new line at the code.
    static void comeca(Janela& j, Driver& d) {
        // Typing alone doesn't finish the field: moving the focus to edtdata makes the window
        // check the employee and fill in the header, which must be done before the grid is
        // entered.
        d.digita(QStringLiteral("edtfuncionario"), QString::number(kFuncionario));
        d.foca(QStringLiteral("edtdata"));
        QApplication::setActiveWindow(&j);
        // Entering the grid is what starts the new line; events are processed so that it exists
        // before the first key is sent.
        j.tabela(0)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Sends the text key by key, as a user would. The focused widget is looked up again for each
    // key, because typing in a cell can open an editor that takes the focus. Only Latin-1
    // characters can be sent this way.
    static void celula(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Code, quantity and reason, each with Enter: the line is posted and the next begins.
    static void linha(Janela& j, const QString& codigo, const QString& quantidade, int motivo) {
        // The column checks prove that Enter moved on before the next text is typed, so a quantity
        // can't land in the wrong cell. A failed ASSERT here leaves only this helper; the calling
        // test carries on.
        celula(codigo);
        ASSERT_EQ(coluna(j), Janela::ColQuantidade);
        celula(quantidade);
        ASSERT_EQ(coluna(j), Janela::ColMotivo);
        celula(QString::number(motivo));
    }
    // F10 with the typed lines: the movement is stored under the generator's number.
    static void grava(Driver& d) { d.tecla(Qt::Key_F10); }
    // Returns the text of the PDF printed with the given option, which is the object name of a
    // radio button in the options window. The earlier file is removed first, so an old printout
    // can't pass for a new one; when nothing was printed the result is an empty string, which
    // fails the searches made in it.
    QString imprime(Driver& d, const char* opcao) {
        QFile::remove(forms::impressora_relatorios.outputFile);
        // The click opens windows that are answered in order: the first function handles the print
        // options, the second the destination.
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                   {[opcao](Driver& o) {
                        o.clica(QString::fromLatin1(opcao));
                        o.clica(QStringLiteral("btnselecionar"));
                    },
                    [](Driver& destino) {
                        destino.clica(QStringLiteral("rbImpressora"));
                        destino.clica(QStringLiteral("btnok"));
                    }});
        return QFile::exists(forms::impressora_relatorios.outputFile)
                   ? report::testing::pdfText(forms::impressora_relatorios.outputFile)
                   : QString();
    }

    // Removed with the fixture object, which happens after TearDown.
    QTemporaryDir dir_;
};

// The code typed into the first column, by the company's way of typing codes.
struct CasoCodigo {
    // Names the case in the trace of a failed expectation, since all the cases run inside one
    // test.
    const char* nome;
    const char* empresa;  // company columns
    const char* digitado;
    int produto;         // 0: nothing found
    const char* codigo;  // CODIGO_BARRA stored
    const char *referencia, *tamanho, *cor;
    // The full text including its kind, read as UTF-8 because of the accents; empty when no
    // message may appear.
    const char* mensagem;
};

// Each row sets both company columns, because the cases share one database and would otherwise
// inherit the previous row's setting. "123" is found as 0000000000123, padded with zeros to 13
// digits; "32" matches no barcode or reference and is then taken as the product code. An unknown
// code stays silent except where only a whole number is accepted.
const CasoCodigo kCasosCodigo[] = {
    {"simple barcode found padded",
     "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "123", 31,
     "0000000000123", "", "", "", ""},
    {"simple barcode falls back to the product code",
     "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "32", 32, "32", "", "",
     "", ""},
    {"simple barcode of letters finds nothing",
     "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "abc", 0, "", "", "", "",
     ""},
    {"reference in lower case", "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'",
     "par-31", 31, "PAR-31", "", "", "", ""},
    {"reference falls back to the product code",
     "USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'", "32", 32, "32", "", "",
     "", ""},
    {"grade barcode fills reference, size and colour",
     "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "7891000000017", 33,
     "7891000000017", "CAM-1", "M", "AZUL", ""},
    {"grade barcode unknown", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'",
     "7891000000024", 0, "", "", "", "", ""},
    {"product code", "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = NULL", "31", 31, "31",
     "", "", "", ""},
    {"letters where only a product code fits",
     "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = NULL", "x", 0, "", "", "", "",
     "Erro: 'x' não é um valor inteiro válido."},
};

TEST_F(MovimentacaoJanelaTest, TheCodeIsTypedTheCompanysWayAndFillsTheLine) {
    for (const CasoCodigo& c : kCasosCodigo) {
        SCOPED_TRACE(c.nome);
        // Set before the window opens, since the columns it shows depend on it.
        empresa(c.empresa);
        auto j = abre();
        Driver d(j.get());
        // Derived from the SQL text of the case: the size column is visible only when the company
        // uses 'Grade'.
        const bool grade = std::string(c.empresa).find("Grade") != std::string::npos;
        EXPECT_EQ(j->tabela(0)->isColumnHidden(Janela::ColTamanho), !grade);
        comeca(*j, d);
        celula(QString::fromLatin1(c.digitado));
        EXPECT_EQ(mensagens().join(QLatin1Char('\n')), QString::fromUtf8(c.mensagem));
        db::ClientDataSet& l = itens(*j);
        // For the cases that find nothing, 0 and the empty strings below show that the refused
        // code left nothing in the line.
        EXPECT_EQ(l.fieldByName("PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(l.fieldByName("CODIGO_BARRA").asString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(l.fieldByName("REFERENCIA_GRADE_PRODUTO").asString(),
                  QString::fromLatin1(c.referencia));
        EXPECT_EQ(l.fieldByName("TAMANHO_GRADE_PRODUTO").asString(),
                  QString::fromLatin1(c.tamanho));
        EXPECT_EQ(l.fieldByName("COR_GRADE_PRODUTO").asString(), QString::fromLatin1(c.cor));
        // A code that was found brings a starting quantity of 1 and the stock as the database has
        // it, for instance 4 for CAMISA.
        if (c.produto != 0) {
            EXPECT_EQ(coluna(*j), Janela::ColQuantidade);  // straight from the code to the quantity
            EXPECT_DOUBLE_EQ(l.fieldByName("QUANTIDADE").asFloat(), 1.0);
            EXPECT_DOUBLE_EQ(l.fieldByName("ESTOQUE_ATUAL").asFloat(), estoque(c.produto));
        }
        // Queues a yes for the question the window asks when it is closed with unsaved typing.
        messages().answers.push_back(true);
        j->reject();
        // Reading the messages also empties the list, so that the closing question isn't counted
        // in the next case.
        mensagens();
    }
}

// One typed quantity with the value the line should hold afterwards.
struct CasoQuantidade {
    int produto;
    const char* digitado;
    double guardada;
    bool recusada;
};

// Rounding comes before the test for a fraction: "2,0004" becomes 2.000 and passes for a whole
// unit, while "2,5" stays fractional and is refused. "2.000" is read as two, not two thousand.
const CasoQuantidade kCasosQuantidade[] = {
    {MovimentacaoEstoqueTest::kParafuso, "2,5", 0.0, true},      // UN takes no fractions
    {MovimentacaoEstoqueTest::kParafuso, "2,0004", 2.0, false},  // rounded to 3 places, whole
    {MovimentacaoEstoqueTest::kParafuso, "2.000", 2.0, false},   // "." is the decimal comma
    {MovimentacaoEstoqueTest::kArame, "2,5", 2.5, false},        // KG does
    {MovimentacaoEstoqueTest::kArame, "0,12345", 0.123, false},
};

TEST_F(MovimentacaoJanelaTest, AQuantityIsRoundedToThreePlacesAndAFractionOfAWholeUnitIsRefused) {
    for (const CasoQuantidade& c : kCasosQuantidade) {
        SCOPED_TRACE(c.digitado);
        auto j = abre();
        Driver d(j.get());
        comeca(*j, d);
        // The fixture leaves TIPO_CODIGO_BARRAS null, so the product number itself is the code.
        celula(QString::number(c.produto));
        celula(QString::fromLatin1(c.digitado));
        const QStringList m = mensagens();
        if (c.recusada) {
            EXPECT_EQ(m, QStringList{QStringLiteral(
                             "Atenção: A Unidade de Venda do Produto PARAFUSO\nNão permite "
                             "Efetuar uma Movimentação com Quantidade Fracionária. Verifique...")});
        } else {
            EXPECT_EQ(m, QStringList());
        }
        // After a refusal the quantity is 0, neither the 2.5 typed nor the starting 1.
        EXPECT_DOUBLE_EQ(itens(*j).fieldByName("QUANTIDADE").asFloat(), c.guardada);
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

TEST_F(MovimentacaoJanelaTest, LinesPostWithTheirChecksAndAnExitBeyondTheStockGoesNegative) {
    auto j = abre();
    Driver d(j.get());
    comeca(*j, d);
    db::ClientDataSet& l = itens(*j);
    // A reason that does not exist is refused at the post; an inactive one is taken.
    celula(QString::number(kArame));
    // Reason 99 isn't among the seeded reasons. The refused line stays open and uncounted, so the
    // next step can correct its reason in place.
    celula(QStringLiteral("2"));
    celula(QStringLiteral("99"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Motivo da Movimentação do Estoque não Informado ou "
                               "Inválido. Verifique...")});
    EXPECT_EQ(l.recordCount(), 0);
    // Goes back to the reason cell of the same line; code and quantity don't have to be typed
    // again.
    j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(0, Janela::ColMotivo));
    celula(QString::number(kInativo));
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_EQ(l.recordCount(), 1);
    // Posting has already begun the next line. Cancelling that empty one lets the cursor move to
    // the posted line for the checks.
    l.cancel();
    l.first();
    EXPECT_EQ(l.fieldByName("DESCRICAO_MOTIVO_MOVIMENTACAO").asString(),
              QStringLiteral("DOACAO ANTIGA"));
    // Reason 6 is an exit, so 5 - 2 = 3.
    EXPECT_DOUBLE_EQ(l.fieldByName("ESTOQUE_ATUALIZADO").asFloat(), 3.0);
    // The cancel above removed the line waiting for input, so a new one has to be started before
    // typing.
    j->grade(0).novaLinha();
    // An exit larger than the stock: accepted, "Atualizado" below zero.
    linha(*j, QString::number(kParafuso), QStringLiteral("12"), kSaida);
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_EQ(l.recordCount(), 2);
    l.cancel();
    l.last();
    // 10 - 12 = -2: the window shows the shortfall and doesn't refuse the line.
    EXPECT_DOUBLE_EQ(l.fieldByName("ESTOQUE_ATUALIZADO").asFloat(), -2.0);
    // Prices of the product as the line was posted, rounded (cost 3, sale 2 places).
    EXPECT_DOUBLE_EQ(l.fieldByName("PRECO_CUSTO").asFloat(), 1.235);
    // 2.505 becomes 2.51, and the cost 1.2345 becomes 1.235 above, so halves go up.
    EXPECT_DOUBLE_EQ(l.fieldByName("PRECO_VENDA").asFloat(), 2.51);
    // A product that does not exist: the line goes without a word.
    j->grade(0).novaLinha();
    linha(*j, QStringLiteral("999"), QStringLiteral("1"), kEntrada);
    EXPECT_EQ(mensagens(), QStringList());
    // Still the two earlier lines: the one for product 999 was dropped on posting.
    EXPECT_EQ(l.recordCount(), 2);
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // Until the save only the window's own figures had changed; now the product rows agree with
    // them.
    EXPECT_DOUBLE_EQ(estoque(kParafuso), -2.0);
    EXPECT_DOUBLE_EQ(estoque(kArame), 3.0);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NUMERO, FUNCIONARIO, STATUS FROM MOV_MOVIMENTACAO_ESTOQUE")),
        QStringList{QStringLiteral("1|40|Pendente")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));  // a new movement follows
    for (int p : {kParafuso, kArame}) {
        confereSaldo(p);
    }
}

// F4 opens the lookup of the column (or field) it is pressed in and takes its answer; F3 the
// registration; a stored movement not opened for change takes no answer.
TEST_F(MovimentacaoJanelaTest, F4AndF3OpenTheLookupAndRegistrationOfTheirColumn) {
    TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), kOutroFuncionario);
    TelaSubstituta produtos(QStringLiteral("frmcons_produto"), kArame, QStringLiteral("32"));
    TelaSubstituta motivos(QStringLiteral("frmcons_movimentacao_estoque"), kSaida);
    TelaSubstituta cadastroProduto(QStringLiteral("frmcad_produto"));
    TelaSubstituta cadastroMotivo(QStringLiteral("frmcad_movimentacao_estoque"));
    auto j = abre();
    Driver d(j.get());
    d.foca(QStringLiteral("edtfuncionario"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(pessoas.aberturas, 1);
    // These globals tell the person lookup whom to list, here employees and not customers.
    EXPECT_TRUE(consulta_funcionarios);
    EXPECT_FALSE(consulta_clientes);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QStringLiteral("PEDRO CONFERENTE"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfuncionario")), QStringLiteral("42"));
    EXPECT_EQ(j->cabecalho().fieldByName("FUNCIONARIO").asInteger(), kOutroFuncionario);
    // The lookup was a window of its own, so this one is made active again before the grid takes
    // the focus.
    QApplication::setActiveWindow(j.get());
    j->tabela(0)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTableView* t = j->tabela(0);
    // Read again after entering the grid and after the product lookup, since neither may overwrite
    // the employee chosen in the header.
    EXPECT_EQ(j->cabecalho().fieldByName("FUNCIONARIO").asInteger(), kOutroFuncionario);
    QTest::keyClick(t, Qt::Key_F4);
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_EQ(j->cabecalho().fieldByName("FUNCIONARIO").asInteger(), kOutroFuncionario);
    db::ClientDataSet& l = itens(*j);
    EXPECT_EQ(l.fieldByName("PRODUTO").asInteger(), kArame);
    EXPECT_EQ(l.fieldByName("CODIGO_BARRA").asString(), QStringLiteral("32"));
    // The current cell is still in the code column, so F3 opens the product registration; from the
    // reason column below it opens the other one.
    QTest::keyClick(t, Qt::Key_F3);
    EXPECT_EQ(cadastroProduto.aberturas, 1);
    t->setCurrentIndex(t->model()->index(0, Janela::ColMotivo));
    QTest::keyClick(t, Qt::Key_F4);
    EXPECT_EQ(motivos.aberturas, 1);
    EXPECT_EQ(l.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE").asInteger(), kSaida);
    EXPECT_EQ(l.fieldByName("DESCRICAO_MOTIVO_MOVIMENTACAO").asString(),
              QStringLiteral("SAIDA PERDA"));
    QTest::keyClick(t, Qt::Key_F3);
    EXPECT_EQ(cadastroMotivo.aberturas, 1);
    // Still 1: the second F3 followed the column and didn't open the product screen again.
    EXPECT_EQ(cadastroProduto.aberturas, 1);
    EXPECT_EQ(mensagens(), QStringList());
    // The window's own caption is in force again.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Movimentação do Estoque"));
    QApplication::setActiveWindow(j.get());  // back from the child windows
    grava(d);
    // The quantity was never typed, so the stored 1 is the starting quantity; as an exit it takes
    // ARAME from 5 to 4.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT I.PRODUTO, I.QUANTIDADE, I.MOTIVO_MOVIMENTACAO_ESTOQUE, M.FUNCIONARIO "
                  "FROM MOV_IT_MOVIMENTACAO_ESTOQUE I JOIN MOV_MOVIMENTACAO_ESTOQUE M ON "
                  "M.EMPRESA = I.EMPRESA AND M.NUMERO = I.NUMERO")),
              QStringList{QStringLiteral("32|1|5|42")});
    EXPECT_DOUBLE_EQ(estoque(kArame), 4.0);
    confereSaldo(kArame);

    // Stored and shown: the lookups change nothing.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    // Leaving the number field is what loads movement 1.
    d.foca(QStringLiteral("edtdata"));
    t->setFocus();
    t->setCurrentIndex(t->model()->index(0, Janela::ColMotivo));
    QTest::keyClick(t, Qt::Key_F4);
    // The count stays at 1 because the lookup doesn't even open on a movement that isn't being
    // changed.
    EXPECT_EQ(motivos.aberturas, 1);
    // No answer is queued here: with nothing changed, the window closes without asking.
    j->reject();
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(MovimentacaoJanelaTest, TheEmployeeMustBeOneAndTheHeaderIsCheckedBeforeTheLines) {
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtfuncionario"), QString::number(kNaoFuncionario));
    d.foca(QStringLiteral("edtdata"));
    // The person exists, so the refusal names her; it appears when the field is left.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: MARIA CLIENTE não está configurado como Funcionário. "
                               "Verifique...")});
    // The refused code must not stay in the record, or the grid below would accept the header.
    EXPECT_TRUE(j->cabecalho().fieldByName("FUNCIONARIO").isNull());
    // Into the grid without an employee: refused, no line.
    QApplication::setActiveWindow(j.get());
    j->tabela(0)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // One message, no line, and the focus sent back to the field at fault.
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(itens(*j).recordCount(), 0);
    EXPECT_EQ(d.focado(), QStringLiteral("edtfuncionario"));
    d.digita(QStringLiteral("edtfuncionario"), QString::number(kFuncionario));
    d.foca(QStringLiteral("edtdata"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QStringLiteral("JOAO ESTOQUISTA"));
    EXPECT_EQ(mensagens(), QStringList());
    // The valid employee typed last is unsaved, so closing asks for confirmation.
    messages().answers.push_back(true);
    j->reject();
}

// Stored lines move the stock through the item table's triggers; changing them moves it again
// and deleting the movement gives it all back.
TEST_F(MovimentacaoJanelaTest, StoredLinesMoveTheStockAndDeletingTheMovementGivesItBack) {
    // The size and colour barcode is only recognised this way, so the first movement is typed
    // before the setting changes below.
    empresa("TIPO_CODIGO_BARRAS = 'Grade'");
    auto j = abre();
    Driver d(j.get());
    comeca(*j, d);
    linha(*j, QStringLiteral("7891000000017"), QStringLiteral("5"),
          kEntrada);  // grade row and product
    EXPECT_EQ(mensagens(), QStringList());
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // 4 + 5 = 9 in both places: the triggers keep the product and its grade row in step.
    EXPECT_DOUBLE_EQ(estoque(kCamisa), 9.0);
    EXPECT_DOUBLE_EQ(estoqueGrade(QStringLiteral("7891000000017")), 9.0);
    j->reject();
    empresa("TIPO_CODIGO_BARRAS = NULL");

    // A second window is opened because the code is now typed in another way. Its movement gets
    // number 2; number 1 stays stored to the end of the test.
    auto k = abre();
    Driver dk(k.get());
    comeca(*k, dk);
    linha(*k, QString::number(kParafuso), QStringLiteral("5"), kEntrada);
    linha(*k, QString::number(kArame), QStringLiteral("2"), kSaida);
    linha(*k, QString::number(kKit), QStringLiteral("4"), kEntrada);  // half a PARAFUSO each
    EXPECT_EQ(mensagens(), QStringList());
    grava(dk);
    EXPECT_EQ(mensagens(), QStringList());
    // 10 + 5 of its own line + 4 kits × 0.5 = 17.
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 17.0);
    EXPECT_DOUBLE_EQ(estoque(kArame), 3.0);
    EXPECT_DOUBLE_EQ(estoque(kKit), 0.0);  // the kit keeps no stock of its own
    for (int p : {kParafuso, kArame, kCamisa, kKit}) {
        confereSaldo(p);
    }

    // Movement 2 again: only the quantity of its first line changed, 5 to 3.
    dk.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    dk.foca(QStringLiteral("edtdata"));
    ASSERT_EQ(itens(*k).recordCount(), 3);
    // A loaded movement is read-only until btnalterar is clicked.
    dk.clica(QStringLiteral("btnalterar"));
    QTableView* t = k->tabela(0);
    t->setFocus();
    itens(*k).cancel();  // the new line entering the grid starts
    t->setCurrentIndex(t->model()->index(0, Janela::ColQuantidade));
    celula(QStringLiteral("3"));
    grava(dk);
    EXPECT_EQ(mensagens(), QStringList());
    // The change moves only the difference: 17 - 5 + 3 = 15.
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 15.0);
    confereSaldo(kParafuso);

    // Its reason changed to an exit: moved back and the other way.
    dk.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    dk.foca(QStringLiteral("edtdata"));
    dk.clica(QStringLiteral("btnalterar"));
    t->setFocus();
    itens(*k).cancel();
    t->setCurrentIndex(t->model()->index(0, Janela::ColMotivo));
    celula(QString::number(kSaida));
    grava(dk);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 9.0);  // 10 - 3 + 2 of the kits
    for (int p : {kParafuso, kArame, kKit}) {
        confereSaldo(p);
    }

    // Deleted: every line's stock returns.
    dk.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    dk.foca(QStringLiteral("edtdata"));
    // Answers the confirmation of the deletion; that question is the one message counted below.
    messages().answers.push_back(true);
    dk.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_MOVIMENTACAO_ESTOQUE WHERE NUMERO = 2")),
        QStringList{QStringLiteral("0")});
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_MOVIMENTACAO_ESTOQUE WHERE NUMERO = 2")),
        QStringList{QStringLiteral("0")});
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 10.0);
    EXPECT_DOUBLE_EQ(estoque(kArame), 5.0);
    // Two inclusions, for movements 1 and 2, and one deletion. The two changes in between altered
    // only lines and leave no row for the head table.
    EXPECT_EQ(
        linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                       "'MOV_MOVIMENTACAO_ESTOQUE' ORDER BY 1")),
        (QStringList{QStringLiteral("Exclusão"), QStringLiteral("Inclusão"),
                     QStringLiteral("Inclusão")}));
    // CAMISA still balances at 9, since movement 1 was not deleted.
    for (int p : {kParafuso, kArame, kCamisa, kKit}) {
        confereSaldo(p);
    }
}

// A stored line whose quantity has more decimals than the grid shows: its cell opened and left
// as it was keeps the quantity, so its stock is not moved again; a quantity typed is.
TEST_F(MovimentacaoJanelaTest, AQuantityLeftAsItWasKeepsTheStoredLineAndItsStock) {
    // Stored by SQL because the grid would round these quantities to three places when typed.
    guarda(7, {{kArame, 1.23456, kEntrada}, {kArame, 0.0005, kEntrada}, {kParafuso, 2, kEntrada}});
    // Taken after guarda(), so it already includes both entries: 5 + 1.23456 + 0.0005 = 6.23506.
    const double arame = estoque(kArame);
    auto j = abre(7);
    Driver d(j.get());
    ASSERT_EQ(itens(*j).recordCount(), 3);
    d.clica(QStringLiteral("btnalterar"));
    QTableView* t = j->tabela(0);
    t->setFocus();
    itens(*j).cancel();  // the new line entering the grid starts
    // Row numbers start at 0 and follow the order of the stored lines.
    const struct {
        const char* caso;
        int linha;
        const char* digitado;  // none: the editor's own text given back
    } passos[] = {{"left", 0, nullptr}, {"tiny left", 1, nullptr}, {"typed", 2, "3"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.caso);
        const QModelIndex c = t->model()->index(p.linha, Janela::ColQuantidade);
        t->setCurrentIndex(c);
        // Writes through the model as a closing cell editor does. In the "left" cases the cell
        // gets back its own shortened text; were that taken as a new quantity, 1.23456 would be
        // stored as 1.235 and the stock would move by 0.00044.
        ASSERT_TRUE(t->model()->setData(
            c, p.digitado ? QVariant(QString::fromLatin1(p.digitado)) : t->model()->data(c, Qt::EditRole),
            Qt::EditRole));
    }
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    // Read as doubles through a statement, because the decimals beyond the third are what is being
    // compared.
    db::Statement st(banco(), "SELECT QUANTIDADE FROM MOV_IT_MOVIMENTACAO_ESTOQUE WHERE EMPRESA = 1 AND NUMERO = 7 "
                              "ORDER BY SEQ");
    st.execute();
    for (double q : {1.23456, 0.0005, 3.0}) {
        ASSERT_TRUE(st.next());
        EXPECT_DOUBLE_EQ(st.field(0).asDouble(), q);
    }
    EXPECT_DOUBLE_EQ(estoque(kArame), arame);
    // 10 + 2 from the stored line, then 1 more for the change from 2 to 3.
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 13.0);
}

// The database refusing a line (here a trigger of the test's own) leaves the movement on screen
// as typed, stock untouched; corrected, the same movement is stored.
TEST_F(MovimentacaoJanelaTest, ARefusedSaveKeepsTheMovementAsTypedForAnotherTry) {
    // The exception must exist before the trigger that raises it.
    executa("CREATE EXCEPTION TESTE_RECUSA 'quantidade recusada'");
    // Refuses exactly 13, so the same line passes once its quantity is corrected to 12.
    executa(
        "CREATE TRIGGER TESTE_RECUSA_LINHA FOR MOV_IT_MOVIMENTACAO_ESTOQUE ACTIVE BEFORE INSERT "
        "POSITION 10 AS "
        "BEGIN IF (NEW.QUANTIDADE = 13) THEN EXCEPTION TESTE_RECUSA; END");
    auto j = abre();
    Driver d(j.get());
    comeca(*j, d);
    linha(*j, QString::number(kParafuso), QStringLiteral("13"), kEntrada);
    // A valid line after the refused one: it must not be stored on its own either.
    linha(*j, QString::number(kArame), QStringLiteral("1"), kEntrada);
    mensagens();
    grava(d);
    EXPECT_EQ(mensagens().size(), 1);  // the database's refusal
    // The head is gone as well, so the save is all or nothing.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_MOVIMENTACAO_ESTOQUE")),
              QStringList{QStringLiteral("0")});
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 10.0);
    EXPECT_DOUBLE_EQ(estoque(kArame), 5.0);
    EXPECT_TRUE(j->emEdicao());
    db::ClientDataSet& l = itens(*j);
    // Drops the empty line waiting for input, which leaves the two typed ones to count and to
    // edit.
    l.cancel();
    EXPECT_EQ(l.recordCount(), 2);
    EXPECT_EQ(j->cabecalho().fieldByName("FUNCIONARIO").asInteger(), kFuncionario);
    l.first();
    l.edit();
    // Corrects the first line in the dataset itself and posts it, in place of typing in the grid.
    l.fieldByName("QUANTIDADE").setValue(12.0);
    l.post();
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, PRODUTO, QUANTIDADE FROM MOV_IT_MOVIMENTACAO_ESTOQUE ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|31|12"), QStringLiteral("2|32|1")}));
    // 10 + 12 = 22. The failed attempt added nothing.
    EXPECT_DOUBLE_EQ(estoque(kParafuso), 22.0);
    for (int p : {kParafuso, kArame}) {
        confereSaldo(p);
    }
}

TEST_F(MovimentacaoJanelaTest, AnUnsavedMovementIsNotPrintedAndTheOptionMustBeChosen) {
    auto j = abre();
    Driver d(j.get());
    comeca(*j, d);
    linha(*j, QString::number(kParafuso), QStringLiteral("1"), kEntrada);
    // No handlers are passed, and the empty list shows that not even the options window was
    // opened.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    EXPECT_EQ(abertas, QStringList());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Nº da Movimentação do Estoque não Informado ou "
                                         "Inexistente. Verifique...")});
    EXPECT_EQ(itens(*j).recordCount(), 0);  // cleared
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));

    guarda(7, {{kParafuso, 1, kEntrada}});
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
    // Moving the focus loads movement 7, which makes printing possible.
    d.foca(QStringLiteral("edtfuncionario"));
    // "Selecionar" without a choice stays open with its message; "Sair" prints nothing.
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& o) {
                   o.clica(QStringLiteral("btnselecionar"));
                   // Tested inside the handler, while the options window is still running; "Sair"
                   // must follow or it would never close.
                   EXPECT_TRUE(o.janela()->isVisible());
                   o.clica(QStringLiteral("btnsair"));
               }});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Nenhum opção de impressão foi selecionada. "
                                         "Verifique...")});
    // Leaving through "Sair" must not keep an option in this global.
    EXPECT_TRUE(opcao_impressao.isEmpty());
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    j->reject();
}

TEST_F(MovimentacaoJanelaTest, BothPrintoutsListTheLinesWithTheirPricesAndSums) {
    // Written directly rather than through empresa(), so the session isn't reloaded here and the
    // printout is checked for the stored values.
    executa(
        "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', INSCRICAO_ESTADUAL = '123456789' "
        "WHERE CADASTRO = 1");
    auto j = abre();
    Driver d(j.get());
    comeca(*j, d);
    linha(*j, QString::number(kParafuso), QStringLiteral("3"), kEntrada);
    linha(*j, QString::number(kArame), QStringLiteral("1,5"), kSaida);
    grava(d);
    ASSERT_EQ(mensagens(), QStringList());
    // After the save the window shows a new movement, so the stored one is loaded by its number
    // before printing.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtfuncionario"));

    const QString custo = imprime(d, "rbpreco_custo");
    EXPECT_EQ(mensagens(), QStringList());
    // simplified() turns runs of spaces and line breaks into one space, so a table row can be
    // matched as one text whatever the gaps between its columns in the PDF.
    const auto tem = [](const QString& texto, const QString& trecho) {
        EXPECT_TRUE(texto.simplified().contains(trecho)) << trecho.toStdString() << "\n"
                                                         << texto.toStdString();
    };
    // 3 × 1.235 = 3.705, printed as 3,71, and 1.5 × 3 = 4.50; the last row sums them to 8,21. The
    // totals add entries and exits alike, and the quantity 4,500 adds UN and KG.
    for (const char* s :
         {"COMERCIAL MODELO LTDA", "Insc. Estadual.: 123456789", "Movimentação do Estoque Nº 1",
          "Funcionário.: 40 - JOAO ESTOQUISTA", "Motivo da Movimentação",
          "31 PARAFUSO 3,000 UN 1,235 3,71 ENTRADA AJUSTE",
          "32 ARAME 1,500 KG 3,000 4,50 SAIDA PERDA", "4,500 8,21", "Página..: 1"}) {
        tem(custo, QString::fromUtf8(s));
    }
    const QString venda = imprime(d, "rbpreco_venda");
    // With the sale prices: 3 × 2.51 = 7.53 and 1.5 × 4.50 = 6.75, together 14.28. The quantities
    // stay the same.
    for (const char* s : {"31 PARAFUSO 3,000 UN 2,51 7,53 ENTRADA AJUSTE",
                          "32 ARAME 1,500 KG 4,50 6,75 SAIDA PERDA", "4,500 14,28"}) {
        tem(venda, QString::fromUtf8(s));
    }
    j->reject();
}

}  // namespace
}  // namespace zx::test
