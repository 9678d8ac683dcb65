// Editing a stored inventory: the adjustment by percentages (whole units rounded, lines that
// reach 0 deleted, totals in three decimals against two by hand), lines typed by hand with their
// checks, the lookup of the inventory's own lines, and a refused save that keeps every change.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/modelo_grade.h"
#include "stock/fixture_inventario.h"
#include "stock/telas_estoque.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace {

// Only code, description and unit are set here; every other field keeps what ProdutoInventario
// starts with, so a test that needs a barcode sets it afterwards. The unit matters: "UN" takes
// whole quantities and "KG" takes fractions, as SetUp stores them.
ProdutoInventario produtoAlteracao(int codigo, const char* descricao, const char* unidade = "UN") {
    ProdutoInventario p;
    p.codigo = codigo;
    p.descricao = QString::fromUtf8(descricao);
    p.unidade = QString::fromUtf8(unidade);
    return p;
}

// The tests share one order of calls: guarda() stores the inventory, abre() opens the window on
// it, and only then can the grid helpers be used, since they all go through d_. Results are
// compared at two levels, the grid with itens() and the database with gravados() and
// totalGravado().
class InventarioAlteracaoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The screens are registered before any test asks criaTela for one by its name.
        registra_telas_estoque();
        pausa_final_barra_progresso = 0;
        // The last argument says whether the unit takes fractions. It is why 10 % off 7 gives 6
        // for "UN" and 6,300 for "KG".
        guardaUnidade(banco(), QStringLiteral("UN"), QStringLiteral("UNIDADE"), false);
        guardaUnidade(banco(), QStringLiteral("KG"), QStringLiteral("QUILOGRAMA"), true);
    }
    void TearDown() override {
        // The window goes before the base class takes down what it was built on. The document
        // number is a global, so it is cleared or the next test would start with it.
        janela_.reset();
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // Inventory 5 with the lines given, stored as the generation leaves them.
    void guarda(const std::vector<LinhaInventario>& linhas) {
        // Where a line gives no total, the stored one comes out as quantity times cost: 7 at 2
        // reads back as 14. Tests that need a stored total different from that product give it
        // explicitly.
        Inventario inv;
        inv.numero = 5;
        inv.inicial = QDate(2024, 1, 1);
        inv.final = QDate(2024, 12, 31);
        inv.linhas = linhas;
        guardaInventario(banco(), inv);
    }

    Driver& abre() {
        // The number is set before the window is created because the screen takes the inventory to
        // open from this global, not from an argument.
        numero_documento = 5;
        janela_ = criaTela(QStringLiteral("frmmov_inventario_alteracao"));
        janela_->show();
        QApplication::processEvents();
        // A new driver is made for each window, so the reference returned here holds only until
        // the next abre().
        d_ = std::make_unique<Driver>(janela_.get());
        return *d_;
    }
    QTableView* grade() { return d_->controle<QTableView>(QStringLiteral("dbinventario")); }
    ui::ModeloGrade* modelo() { return dynamic_cast<ui::ModeloGrade*>(grade()->model()); }
    // This is the text as displayed, with decimal comma and fixed decimals. The columns used in
    // the tests are 0 product, 1 description, 3 quantity, 4 cost and 5 total.
    QString celula(int linha, int coluna) { return modelo()->index(linha, coluna).data().toString(); }
    // The grid's lines as "product|quantity|cost|total".
    QStringList itens() {
        QStringList r;
        for (int i = 0; i < modelo()->rowCount(); ++i) {
            r << celula(i, 0) + u'|' + celula(i, 3) + u'|' + celula(i, 4) + u'|' + celula(i, 5);
        }
        return r;
    }
    // Text typed into a cell of a line, as the grid hands it over.
    void digita(int linha, int coluna, const QString& texto) {
        // The cell is made current first so that the edit falls on the line being worked on. The
        // value is set but the line is not posted: that takes posta(), postaComEnter() or the
        // save.
        grade()->setFocus();
        grade()->setCurrentIndex(modelo()->index(linha, coluna));
        modelo()->setData(modelo()->index(linha, coluna), texto, Qt::EditRole);
    }
    // Enter past the last column of the last line starts a new line.
    int novaLinha() {
        d_->foca(QStringLiteral("dbinventario"));
        // Column 4, the cost, is the last one typed, so Enter there on the last line opens
        // another. With one line stored, Enter goes to row 0 and the result is 1. If no line were
        // added the old last row would come back, which is why callers compare the result.
        const int ultima = modelo()->rowCount() - 1;
        grade()->setCurrentIndex(modelo()->index(ultima, 4));
        d_->tecla(Qt::Key_Return);
        return modelo()->rowCount() - 1;
    }
    // Leaving the line posts it.
    bool posta(int para = 0) { return modelo()->vaiPara(para); }
    // Enter past the last line's columns posts it (and starts a new one).
    void postaComEnter() {
        d_->foca(QStringLiteral("dbinventario"));
        grade()->setCurrentIndex(modelo()->index(modelo()->linhaAtual(), 4));
        d_->tecla(Qt::Key_Return);
    }
    QStringList ajusta(const QString& campo, const QString& valor, const QString& botao = QStringLiteral("btnajustar")) {
        // F12 opens the adjustment window, and the function given to comJanelas works on that
        // window while it is open. The names of the windows opened come back, so the caller can
        // check that it was this one and no other.
        return comJanelas([&] { d_->tecla(Qt::Key_F12); }, {[&](Driver& a) {
                              a.digita(campo, valor);
                              a.clica(botao);
                          }});
    }
    // F10 with the window active again (the progress window took it meanwhile).
    void grava() {
        // Nothing is checked here. A save that went through closes the window, so callers look at
        // isVisible() to tell it from a refused one.
        d_->foca(QStringLiteral("dbinventario"));
        d_->tecla(Qt::Key_F10);
        QApplication::processEvents();
    }
    // Values come as the database gives them, with decimal point and no padding: a quantity the
    // grid shows as 6,300 is 6.3 here. SEQ keeps the order of the lines.
    QStringList gravados() {
        return linhas(QStringLiteral("SELECT PRODUTO, QUANTIDADE, CUSTO_MEDIO, TOTAL FROM MOV_IT_INVENTARIO "
                                     "WHERE EMPRESA = 1 AND NUMERO = 5 ORDER BY SEQ"));
    }
    QString totalGravado() {
        // value(0) gives an empty string when the inventory has no head row, so the comparison
        // fails instead of reading past the list.
        return linhas(QStringLiteral("SELECT TOTAL FROM MOV_INVENTARIO WHERE EMPRESA = 1 AND NUMERO = 5")).value(0);
    }

    std::unique_ptr<QDialog> janela_;
    // Declared after janela_ so that it is destroyed first, as it works on that window.
    std::unique_ptr<Driver> d_;
};

// One stored inventory, one percentage, and the results expected in the grid, in the head field
// and in the database. The grid texts use the decimal comma and the database texts the point.
struct CasoAjuste {
    const char* nome;
    const char* campo;  // the percentage typed
    const char* percentual;
    std::vector<LinhaInventario> linhas;
    QStringList grade;  // product|quantity|cost|total after the adjustment
    const char* total;  // the head's total shown
    QStringList gravados;
    const char* total_gravado;
};

TEST_F(InventarioAlteracaoTest, TheAdjustmentChangesEveryLineAndTheHeadTotal) {
    // Worked out: 7 less 10 % is 6.3, kept for KG and rounded to 6 for UN, so the totals are 12
    // and 12.6 and the head 24.6. In the last case 1.12181818 plus 10 % is 1.234, and 3 times that
    // is 3.702: the line keeps the third decimal, the head is stored as 3.7.
    const CasoAjuste casos[] = {
        {"10 % off the quantity: whole units rounded, others to three decimals",
         "edtquantidade_desconto",
         "10",
         {{produtoAlteracao(1, "PARAFUSO"), 7, 2}, {produtoAlteracao(2, "AREIA", "KG"), 7, 2}},
         {QStringLiteral("1|6,000|2,000|12,00"), QStringLiteral("2|6,300|2,000|12,60")},
         "24,60",
         {QStringLiteral("1|6|2|12"), QStringLiteral("2|6.3|2|12.6")},
         "24.6"},
        {"100 % off the quantity deletes every line",
         "edtquantidade_desconto",
         "100",
         {{produtoAlteracao(1, "PARAFUSO"), 7, 2}, {produtoAlteracao(2, "AREIA", "KG"), 7, 2}},
         {},
         "0,00",
         {},
         "0"},
        {"an increase of the cost keeps three decimals in the total",
         "edtcusto_acrescimo",
         "10",
         {{produtoAlteracao(3, "ARRUELA"), 3, 1.12181818}},
         {QStringLiteral("3|3,000|1,234|3,70")},
         "3,70",
         {QStringLiteral("3|3|1.234|3.702")},
         "3.7"},
    };
    for (const CasoAjuste& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case stores inventory 5 again, so what the previous one saved is removed first,
        // the lines before their head.
        executa("DELETE FROM MOV_IT_INVENTARIO");
        executa("DELETE FROM MOV_INVENTARIO");
        guarda(c.linhas);
        Driver& d = abre();
        EXPECT_EQ(ajusta(QString::fromLatin1(c.campo), QString::fromLatin1(c.percentual)),
                  QStringList{QStringLiteral("frmmov_inventario_alteracao_ajuste")});
        EXPECT_EQ(itens(), c.grade);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        // Nothing is written before "Gravar".
        EXPECT_EQ(gravados().size(), static_cast<int>(c.linhas.size()));
        grava();
        EXPECT_FALSE(janela_->isVisible());
        EXPECT_EQ(gravados(), c.gravados);
        EXPECT_EQ(totalGravado(), QString::fromLatin1(c.total_gravado));
        // Without this the old window would still exist while abre() builds the next one, since
        // the assignment there destroys it only after the new one is made.
        janela_.reset();
    }
}

TEST_F(InventarioAlteracaoTest, AfterAnAdjustmentTheTotalHasThreeDecimalsAndByHandTwo) {
    // The stored total is 3.7 while 3 times 1.234 is 3.702, so a total that was not worked out
    // again would be noticed.
    guarda({{produtoAlteracao(3, "ARRUELA", "KG"), 3, 1.234, {}, 3.7}});
    abre();
    // 10 % off and 10 % on: the same quantity, the total worked out again.
    comJanelas([&] { d_->tecla(Qt::Key_F12); }, {[](Driver& a) {
                   // Both percentages count on the original quantity: 3 - 0.3 + 0.3 is 3. Applied
                   // one after the other they would give 2.97, which KG would keep.
                   a.digita(QStringLiteral("edtquantidade_desconto"), QStringLiteral("10"));
                   a.digita(QStringLiteral("edtquantidade_acrescimo"), QStringLiteral("10"));
                   a.clica(QStringLiteral("btnajustar"));
               }});
    // The value itself is read because the displayed text, 3,70, hides the third decimal.
    ASSERT_EQ(modelo()->valor(0, "TOTAL").asDouble(), 3.702);
    EXPECT_EQ(d_->texto(QStringLiteral("edttotal")), QStringLiteral("3,70"));
    // Typed and saved at once: the line is posted by the save, not dropped. (The quantity it
    // already holds, typed again, changes nothing.)
    digita(0, 3, QStringLiteral("4"));
    grava();
    // Typed by hand, 4 times 1.234 is 4.936 and is rounded to 4.94, where the adjustment would
    // have kept 4.936.
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("3|4|1.234|4.94")});
    EXPECT_EQ(totalGravado(), QStringLiteral("4.94"));
}

TEST_F(InventarioAlteracaoTest, LeavingTheAdjustmentWithSairChangesNothing) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}});
    Driver& d = abre();
    // The percentage is typed but the window is left by "btnsair", so a value waiting in the field
    // must not be applied.
    EXPECT_EQ(ajusta(QStringLiteral("edtquantidade_desconto"), QStringLiteral("50"), QStringLiteral("btnsair")),
              QStringList{QStringLiteral("frmmov_inventario_alteracao_ajuste")});
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|7,000|2,000|14,00")});
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("14,00"));
    // Nothing pending: it closes without the question.
    mensagens();
    d.clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("1|7|2|14")});
}

TEST_F(InventarioAlteracaoTest, LinesTypedByHandAreChecked) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}});
    guardaProduto(banco(), produtoAlteracao(20, "PORCA"));
    guardaProduto(banco(), produtoAlteracao(21, "BUCHA"));
    // The two products cover both ways of lacking an average cost: 20 has a cost price to fall
    // back on, 21 has neither.
    executa("UPDATE CAD_PRODUTO SET CUSTO_MEDIO = 0, PRECO_CUSTO = 2.5 WHERE EMPRESA = 1 AND CADASTRO = 20");
    executa("UPDATE CAD_PRODUTO SET CUSTO_MEDIO = 0, PRECO_CUSTO = 0 WHERE EMPRESA = 1 AND CADASTRO = 21");
    abre();
    // mensagens() hands over the messages gathered so far and empties the list. Called with the
    // result dropped, it makes the next call return only what the following steps cause.
    mensagens();

    // A product already listed is refused and its line dropped.
    int n = novaLinha();
    ASSERT_EQ(n, 1);
    digita(n, 0, QStringLiteral("1"));
    // The result is not used: the duplicate line is removed rather than kept open, so the message
    // and the remaining lines tell the outcome.
    posta();
    QStringList m = mensagens();
    // Fatal, because m[0] is read next.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("O Produto  (1) PARAFUSO\nJá se Encontra Lançado no Inventário. Verifique...")))
        << m[0].toStdString();
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|7,000|2,000|14,00")});

    // Without an average cost the cost price comes in.
    n = novaLinha();
    // The product code alone fills the line: the description, a quantity of 1 and the cost.
    digita(n, 0, QStringLiteral("20"));
    EXPECT_EQ(celula(n, 1), QStringLiteral("PORCA"));
    EXPECT_EQ(celula(n, 3), QStringLiteral("1,000"));
    EXPECT_EQ(celula(n, 4), QStringLiteral("2,500"));
    // A fraction of a unit that has none is refused.
    digita(n, 3, QStringLiteral("2,5"));
    m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("A Unidade de Venda do Produto PORCA\nNão permite Efetuar uma Venda com "
                                             "Quantidade Fracionária. Verifique...")))
        << m[0].toStdString();
    // A refused quantity goes to zero; it does not return to the 1,000 that was there before.
    EXPECT_EQ(celula(n, 3), QStringLiteral("0,000"));
    digita(n, 3, QStringLiteral("4"));
    ASSERT_TRUE(posta());
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|7,000|2,000|14,00"), QStringLiteral("20|4,000|2,500|10,00")}));
    EXPECT_EQ(d_->texto(QStringLiteral("edttotal")), QStringLiteral("24,00"));

    // Neither cost: the line waits for one.
    n = novaLinha();
    digita(n, 0, QStringLiteral("21"));
    // Unlike the duplicate, this line stays in the grid, so the cost can be typed at the same
    // index n below.
    EXPECT_FALSE(posta());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Custo Médio do Produto não Informado ou Inválido. Verifique...")});
    digita(n, 4, QStringLiteral("1,5"));
    ASSERT_TRUE(posta());
    grava();
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("1|7|2|14"), QStringLiteral("20|4|2.5|10"),
                                       QStringLiteral("21|1|1.5|1.5")}));
    // 14 + 10 + 1.5, the last being the quantity of 1 filled in for product 21 at the typed cost.
    EXPECT_EQ(totalGravado(), QStringLiteral("25.5"));
}

// Enter in the quantity of the new empty last line ends the typing at "Gravar"; on a stored line
// it moves on to the cost.
TEST_F(InventarioAlteracaoTest, EnterInTheQuantityOfANewEmptyLineGoesToGravar) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}});
    abre();
    d_->foca(QStringLiteral("dbinventario"));
    grade()->setCurrentIndex(modelo()->index(0, 3));
    d_->tecla(Qt::Key_Return);
    EXPECT_EQ(grade()->currentIndex().column(), 4);
    const int n = novaLinha();
    ASSERT_EQ(n, 1);
    grade()->setCurrentIndex(modelo()->index(n, 3));
    d_->tecla(Qt::Key_Return);
    EXPECT_EQ(d_->focado(), QStringLiteral("btngravar"));
    // Enter only moved the focus: a save would have closed the window.
    EXPECT_TRUE(janela_->isVisible());
}

// The total is not typed: arriving at it passes on to the first column of the next line.
TEST_F(InventarioAlteracaoTest, EnteringTheTotalGoesOnToTheNextLine) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}, {produtoAlteracao(2, "AREIA", "KG"), 1, 3}});
    abre();
    d_->foca(QStringLiteral("dbinventario"));
    grade()->setCurrentIndex(modelo()->index(0, 4));
    // From the cost, the next cell to the right is the total in column 5, which sends the focus
    // on.
    d_->tecla(Qt::Key_Right);
    EXPECT_EQ(grade()->currentIndex().row(), 1);
    EXPECT_EQ(grade()->currentIndex().column(), 0);
}

// Lines stored with more decimals than the grid shows: a cell whose editor is opened and left as
// it was keeps the stored quantity, cost and total; a cost typed is taken at three decimals.
TEST_F(InventarioAlteracaoTest, CellsLeftAsTheyWereKeepTheStoredLine) {
    // Here 2.5 times 1.23456 is exactly the stored 3.0864. If the cost were cut to three decimals
    // on the way through the editor, it would become 1.235 and the total would change with it.
    guarda({{produtoAlteracao(1, "PARAFUSO", "KG"), 2.5, 1.23456, {}, 3.0864},
            {produtoAlteracao(2, "AREIA", "KG"), 1.0005, 2, {}, 2.001}});
    abre();
    const struct {
        const char* caso;
        int linha, coluna;
        const char* digitado;  // none: the editor's own text given back
    } passos[] = {
        {"quantity left", 0, 3, nullptr},
        {"cost left", 0, 4, nullptr},
        {"quantity of the second left", 1, 3, nullptr},
        {"cost typed", 1, 4, "2,34567"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.caso);
        const QModelIndex c = modelo()->index(p.linha, p.coluna);
        digita(p.linha, p.coluna, p.digitado ? QString::fromLatin1(p.digitado) : c.data(Qt::EditRole).toString());
    }
    ASSERT_TRUE(posta(0));
    mensagens();
    grava();
    EXPECT_EQ(mensagens(), QStringList());
    // Read as numbers, so the comparison is on the stored values and not on how they are written.
    db::Statement st(banco(), "SELECT QUANTIDADE, CUSTO_MEDIO, TOTAL FROM MOV_IT_INVENTARIO WHERE EMPRESA = 1 AND "
                              "NUMERO = 5 ORDER BY SEQ");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(st.field(1).asDouble(), 1.23456);
    EXPECT_DOUBLE_EQ(st.field(2).asDouble(), 3.0864);
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 1.0005);
    // 2,34567 typed is rounded to 2.346, while the quantity beside it, only opened, keeps its
    // fourth decimal.
    EXPECT_DOUBLE_EQ(st.field(1).asDouble(), 2.346);
}

TEST_F(InventarioAlteracaoTest, ARefusedSaveKeepsTheChangesForAnotherTry) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}, {produtoAlteracao(2, "AREIA", "KG"), 7, 2}});
    abre();
    digita(0, 3, QStringLiteral("5"));
    ASSERT_TRUE(posta(1));
    // Another workstation holds the second line.
    db::Connection outra(banco().params());
    outra.connect();
    auto transacao = std::make_unique<db::Transaction>(outra);
    transacao->start();
    {
        // Setting the total to itself changes no value but holds the row until the transaction
        // ends. SEQ starts at 0, so 1 is the second line.
        db::Statement st(outra, "UPDATE MOV_IT_INVENTARIO SET TOTAL = TOTAL WHERE EMPRESA = 1 AND NUMERO = 5 AND SEQ = 1",
                         transacao.get());
        st.execute();
    }
    mensagens();
    grava();
    EXPECT_TRUE(janela_->isVisible());
    // The refusal is told, and the window stays without asking to drop anything.
    const QStringList m = mensagens();
    EXPECT_FALSE(m.isEmpty());
    EXPECT_FALSE(m.join(u'\n').contains(QStringLiteral("Desejas Realmente Sair"))) << m.join(u'\n').toStdString();
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|5,000|2,000|10,00"), QStringLiteral("2|7,000|2,000|14,00")}));
    // The first line was free and had changed, yet it still reads 7: a save that fails on one line
    // leaves none of the others written.
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("1|7|2|14"), QStringLiteral("2|7|2|14")}));
    // This lets the row go. The next save runs in the same window with nothing typed again, so it
    // depends on the changes having been kept.
    transacao->rollback();
    grava();
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("1|5|2|10"), QStringLiteral("2|7|2|14")}));
    EXPECT_EQ(totalGravado(), QStringLiteral("24"));
}

TEST_F(InventarioAlteracaoTest, DeleteAndF10ActWhenTheKeyIsReleased) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}, {produtoAlteracao(2, "AREIA", "KG"), 1, 3}});
    Driver& d = abre();
    d.foca(QStringLiteral("dbinventario"));
    grade()->setCurrentIndex(modelo()->index(0, 0));
    mensagens();
    // Held down, Del asks nothing yet; the release asks ("Não").
    QTest::keyPress(grade(), Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{});
    QTest::keyRelease(grade(), Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Produto PARAFUSO do Inventário ?")});
    EXPECT_EQ(gravados().size(), 2);
    grade()->setCurrentIndex(modelo()->index(0, 0));
    // The answer is queued before the key, as the question is asked while the key is being
    // handled. With nothing queued the answer is "Não", as in the first try.
    messages().answers.push_back(true);
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(itens().value(0), QStringLiteral("2|1,000|3,000|3,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("3,00"));
    // F10 held down saves nothing yet; its release saves and closes.
    d.foca(QStringLiteral("dbinventario"));
    QTest::keyPress(grade(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_TRUE(janela_->isVisible());
    // Both lines are still stored: the deletion has so far been made only in the grid.
    EXPECT_EQ(gravados().size(), 2);
    // The release goes to whatever widget has the focus by now, which need not be the grid that
    // got the press.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("2|1|3|3")});
    EXPECT_EQ(totalGravado(), QStringLiteral("3"));
}

TEST_F(InventarioAlteracaoTest, AnotherWorkstationHoldingTheInventoryDropsTheChange) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}});
    abre();
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction transacao(outra);
    transacao.start();
    // The head row is held here, not a line, and the refusal comes as soon as the change is posted
    // instead of at the save. The edited line then returns to its stored values.
    db::Statement trava(outra, "SELECT NUMERO FROM MOV_INVENTARIO WHERE EMPRESA = 1 AND NUMERO = 5 WITH LOCK",
                        &transacao);
    trava.execute();
    // WITH LOCK takes a row when it is fetched, so the lock exists only after next().
    ASSERT_TRUE(trava.next());
    mensagens();
    digita(0, 4, QStringLiteral("9"));
    postaComEnter();
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|7,000|2,000|14,00")});
    // Nothing is left pending: it closes without asking.
    d_->clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_TRUE(mensagens().isEmpty());
    trava.close();
    transacao.rollback();
}

TEST_F(InventarioAlteracaoTest, ClosingWithChangesAsksAndNaoKeepsTheWindow) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 7, 2}});
    Driver& d = abre();
    digita(0, 3, QStringLiteral("5"));
    ASSERT_TRUE(posta());
    mensagens();
    d.clica(QStringLiteral("btnsair"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Desejas Realmente Sair da Tela e Desfazer as Alterações ?")));
    EXPECT_TRUE(janela_->isVisible());
    // The first click found no answer queued and was taken as "Não"; this one confirms, and the
    // database still has the quantity of 7.
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("1|7|2|14")});
}

TEST_F(InventarioAlteracaoTest, AnInventoryThatDoesNotExistIsSaidAndTheWindowCloses) {
    mensagens();
    numero_documento = 99;
    // abre() is not used because it fixes the number at 5. No inventory is stored at all, and the
    // window must report this and close by itself once shown.
    auto j = criaTela(QStringLiteral("frmmov_inventario_alteracao"));
    j->show();
    QApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nº do Inventário não Informado ou Inexistente. Verifique...")});
    EXPECT_FALSE(j->isVisible());
}

// Builds on the editing fixture for its storage helpers and, in the last test, for the editing
// window from which the lookup is opened.
class InventarioProdutoConsultaTest : public InventarioAlteracaoTest {
protected:
    std::unique_ptr<QDialog> consulta_;
    std::unique_ptr<Driver> c_;
    Driver& abreConsulta() {
        numero_documento = 5;
        // texto_retorno works both ways: on opening it carries the title for the window, and after
        // a selection it holds the chosen product's code as text.
        texto_retorno = QStringLiteral("Consulta dos Produtos do Inventário de 01/01/2024 à 31/12/2024");
        // Cleared so that a code found here later can only come from a selection.
        codigo_retorno = 0;
        consulta_ = criaTela(QStringLiteral("frmcons_inventario_produto"));
        consulta_->show();
        QApplication::processEvents();
        c_ = std::make_unique<Driver>(consulta_.get());
        return *c_;
    }
    QTableView* lista() { return c_->controle<QTableView>(QStringLiteral("dbconsulta")); }
    // Column 0 holds the product code, and the rows are read in the order shown, so these lists
    // check the sorting as well as the filter.
    QStringList produtos() {
        QStringList r;
        for (int i = 0; i < lista()->model()->rowCount(); ++i) {
            r << lista()->model()->index(i, 0).data().toString();
        }
        return r;
    }
    void pesquisa(const QString& texto) {
        lista()->setFocus();
        // The first character, typed on the list, opens the search window, and the rest goes into
        // its field: for "*PARAF" the list gets "*" and the field "PARAF". The text must have at
        // least one character, or nothing would open.
        comJanelas([&] { QTest::keyClicks(lista(), texto.left(1)); },
                   {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                       p.tecla(Qt::Key_Return);
                   }});
    }
};

TEST_F(InventarioProdutoConsultaTest, AnAsteriskFindsEveryDescriptionContainingTheText) {
    guarda({{produtoAlteracao(1, "PARAFUSO SEXTAVADO"), 1, 1},
            {produtoAlteracao(2, "ARRUELA"), 1, 1},
            {produtoAlteracao(3, "BUCHA P/ PARAFUSO"), 1, 1},
            {produtoAlteracao(4, "ZINCO"), 1, 1}});
    abreConsulta();
    EXPECT_EQ(consulta_->windowTitle(), QStringLiteral("Consulta dos Produtos do Inventário de 01/01/2024 à 31/12/2024"));
    // The order is by description, not by code or by line: ARRUELA, BUCHA, PARAFUSO, ZINCO.
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4")}));
    pesquisa(QStringLiteral("*PARAF"));
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    // A quote is only text.
    pesquisa(QStringLiteral("*O'B"));
    EXPECT_TRUE(produtos().isEmpty());
    pesquisa(QStringLiteral("*PARAF"));
    // The filtered list is 3, 1, so row 1 is product 1. The search is repeated beforehand because
    // the previous one left the list empty.
    lista()->setCurrentIndex(lista()->model()->index(1, 0));
    c_->clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(codigo_retorno, 1);
    EXPECT_EQ(texto_retorno, QStringLiteral("1"));
}

TEST_F(InventarioProdutoConsultaTest, AScaleLabelIsCutToItsProductAndLookedUpAsABarcode) {
    ProdutoInventario queijo = produtoAlteracao(7, "QUEIJO", "KG");
    // The label carries only 012345; it has to find this barcode, which is the same number with
    // zeros in front.
    queijo.codigo_barra = QStringLiteral("0000000012345");
    ProdutoInventario outro = produtoAlteracao(8, "PRESUNTO", "KG");
    outro.codigo_barra = QStringLiteral("7891234567895");
    guarda({{outro, 1, 1}, {queijo, 2, 1}});
    executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples', "
            "UTILIZA_BALANCA_ETIQUETA = '2', CARACTER_BALANCA_ETIQUETA = '2', POS_INICIAL_PRODUTO_BALANCA = 2, "
            "POS_FINAL_PRODUTO_BALANCA = 7 WHERE CADASTRO = 1");
    // The session data is loaded again after the UPDATE and before the window opens, so that the
    // lookup works with the settings just stored.
    carrega_dados_sessao();
    abreConsulta();
    ASSERT_TRUE(c_->visivel(QStringLiteral("cbcodigo_barra")));
    c_->tecla(Qt::Key_F3);
    ASSERT_TRUE(c_->controle<QCheckBox>(QStringLiteral("cbcodigo_barra"))->isChecked());
    // 2 + 012345 + weight + check digit: positions 2 to 7 are the product's part.
    pesquisa(QStringLiteral("2012345001503"));
    EXPECT_EQ(produtos(), QStringList{QStringLiteral("7")});
    mensagens();
    // This code does not begin with the 2 set as the label's character and belongs to neither
    // product, so the list is emptied and the message given.
    pesquisa(QStringLiteral("9999999999999"));
    EXPECT_TRUE(produtos().isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Código de Barra do Produto Inexistente. Verifique...")});
}

TEST_F(InventarioProdutoConsultaTest, F2InTheEditingGridGoesToTheChosenLine) {
    guarda({{produtoAlteracao(1, "PARAFUSO"), 1, 1}, {produtoAlteracao(2, "ARRUELA"), 2, 1}});
    abre();
    d_->foca(QStringLiteral("dbinventario"));
    grade()->setCurrentIndex(modelo()->index(1, 0));
    ASSERT_EQ(modelo()->linhaAtual(), 1);
    const QStringList abertas = comJanelas([&] { d_->tecla(Qt::Key_F2); }, {[](Driver& c) {
                                               auto* g = c.controle<QTableView>(QStringLiteral("dbconsulta"));
                                               g->setCurrentIndex(g->model()->index(1, 0));  // PARAFUSO, line 1
                                               c.clica(QStringLiteral("btnselecionar"));
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_inventario_produto")});
    EXPECT_EQ(modelo()->linhaAtual(), 0);
    EXPECT_EQ(celula(modelo()->linhaAtual(), 1), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Alteração do Inventário Físico e Financeiro"));
    // The lookup has a title of its own, so the global must name the editing screen again once it
    // has closed.
    EXPECT_EQ(titulo_tela_atual, janela_->windowTitle());

    // After the lookup the save is still filed under the inventory screen: one audit row for the
    // head, none for the lines.
    digita(0, 3, QStringLiteral("4"));
    grava();
    EXPECT_FALSE(janela_->isVisible());
    // The code is that of "frmmov_inventario", not of the editing window
    // "frmmov_inventario_alteracao" that did the saving.
    const int tela = busca_codigo_tela(banco(), QStringLiteral("frmmov_inventario"));
    // The pattern matches MOV_INVENTARIO and MOV_IT_INVENTARIO alike, so an audit row written for
    // a line would appear as an extra entry and fail the comparison.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, TELA_SISTEMA, STATUS FROM HISTORICO_SISTEMA "
                                             "WHERE NOME_TABELA LIKE 'MOV%INVENTARIO'")),
              QStringList{QStringLiteral("MOV_INVENTARIO|%1|Alteração").arg(tela)});
}

}  // namespace
}  // namespace zx::test
