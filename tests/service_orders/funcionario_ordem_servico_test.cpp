// The employees and working periods of a workshop order item: the durations of a line and of an
// item, and the employees window worked through the closing window on the template database.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/modelo_grade.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/umov_ordem_servico_funcionario.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace funcionario_ordem_servico {

// One shape serves both tables: a and b are a start and an end for calcula_total_horas, and two
// durations for soma_horas. The case name goes into the trace of a failure.
struct CasoHorasFuncionario {
    const char* caso;
    QString a, b;
    QString esperado;
};

// From a start to an end within one day.
const CasoHorasFuncionario kCasosTotalHoras[] = {
    {"a morning", QStringLiteral("08:00"), QStringLiteral("12:30"), QStringLiteral("04:30")},
    {"from midnight", QStringLiteral("00:00"), QStringLiteral("01:05"), QStringLiteral("01:05")},
    {"an end before the start", QStringLiteral("12:30"), QStringLiteral("08:00"),
     QStringLiteral("00:00")},
    {"an end at midnight", QStringLiteral("22:00"), QStringLiteral("00:00"),
     QStringLiteral("00:00")},
    {"the same time", QStringLiteral("08:00"), QStringLiteral("08:00"), QStringLiteral("00:00")},
    {"a blank start", QString(), QStringLiteral("12:00"), QStringLiteral("00:00")},
    {"an empty mask as start", QStringLiteral("  :  "), QStringLiteral("12:00"),
     QStringLiteral("00:00")},
    {"a blank end", QStringLiteral("08:00"), QStringLiteral("   "), QStringLiteral("00:00")},
    {"letters", QStringLiteral("8h"), QStringLiteral("12:00"), QStringLiteral("00:00")},
    {"an hour past the day", QStringLiteral("08:00"), QStringLiteral("24:10"),
     QStringLiteral("00:00")},
    {"sixty minutes", QStringLiteral("08:60"), QStringLiteral("09:00"), QStringLiteral("00:00")},
};

// Durations added: hours pass 24.
const CasoHorasFuncionario kCasosSomaHoras[] = {
    {"two lines", QStringLiteral("01:15"), QStringLiteral("02:00"), QStringLiteral("03:15")},
    {"minutes carried", QStringLiteral("00:45"), QStringLiteral("00:30"), QStringLiteral("01:15")},
    {"the window's total", QStringLiteral("00:00"), QStringLiteral("03:15:00"),
     QStringLiteral("03:15")},
    {"25 hours", QStringLiteral("20:00"), QStringLiteral("05:00"), QStringLiteral("25:00")},
    {"the window's 25 hours", QStringLiteral("00:00"), QStringLiteral("25:00:00"),
     QStringLiteral("25:00")},
    {"past 99 hours", QStringLiteral("99:30"), QStringLiteral("00:30"), QStringLiteral("100:00")},
    {"a blank first", QString(), QStringLiteral("01:00"), QStringLiteral("00:00")},
    {"an empty mask second", QStringLiteral("01:00"), QStringLiteral("__:__"),
     QStringLiteral("00:00")},
    {"unreadable", QStringLiteral("ab:cd"), QStringLiteral("01:00"), QStringLiteral("00:00")},
    {"sixty minutes", QStringLiteral("01:00"), QStringLiteral("00:60"), QStringLiteral("00:00")},
};

// A readable pair gives the plain difference: 12:30 less 08:00 is 04:30. Whatever can't be a
// period within one day gives 00:00 and no error. An end at 00:00 counts as before the start, so
// 22:00 to midnight is 00:00 and not 02:00.
TEST(HorasFuncionarioOrdemServico, DuracaoDeUmaLinha) {
    for (const auto& c : kCasosTotalHoras) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ordem_servico::calcula_total_horas(c.a, c.b), c.esperado);
    }
}

// Minutes carry into hours (00:45 and 00:30 make 75 minutes, 01:15), and hours run on without
// wrapping, to 100:00 and a third digit. Seconds are accepted and dropped. One unreadable side
// makes the whole sum 00:00; the good side is not kept.
TEST(HorasFuncionarioOrdemServico, SomaDeDuracoes) {
    for (const auto& c : kCasosSomaHoras) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ordem_servico::soma_horas(c.a, c.b), c.esperado);
    }
}

// The name under which criaTela() finds the closing window once the screens are registered.
const QString kTelaBaixaFuncionario = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
// The date the clock is fixed at. Lines typed in a test carry it, while those from linhaGravada()
// carry 1 June, so the expected texts tell the two apart.
const QDate kHojeFuncionario(2026, 6, 15);

// The employees window's columns.
enum {
    // The values are used directly as column indexes of the grid's model, so their order has to
    // follow that of the columns on screen.
    kColFuncionario,
    kColNomeFuncionario,
    kColData,
    kColHoraInicial,
    kColHoraFinal,
    kColTotalHoras
};

// What a user types on a line. The name, the date and the total are left out because the window
// fills them in.
struct LinhaHoras {
    int funcionario;
    QString inicial, final;
};

// Holds the order under test in numero_ and the helpers that work the two windows. The usual path
// is to create an order, store lines if the test needs them, open the closing window, then run a
// script inside the employees window.
class FuncionarioOrdemServicoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // A fatal failure or skip in the base SetUp ends that function alone, so it has to be
        // looked at here before the setup goes on.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Has to come before any criaTela(), which looks the windows up by name.
        registra_telas_ordem_servico();
        direitos(ordem_servico::kTelaOrdemServico, true, true, true);
        // The clock is a global function, replaced here so that the date given to new lines is
        // known. TearDown puts the real one back.
        relogio = [] { return QDateTime(kHojeFuncionario, QTime(9, 30)); };
        // With '2' the "Horas" column opens the employees window; with '1' it opens nothing, as a
        // test further down shows.
        empresa(QStringLiteral("USA_TELA_FUNCION_ORDEM_SERVICO = '2'"));
        // These globals carry the order number into the closing window and the total out of the
        // employees window. They outlive a test, so a value left by an earlier one is wiped.
        numero_documento = 0;
        total_horas_funcionarios.clear();
        // Called for its effect: it takes the messages gathered so far, so a test compares just
        // its own.
        mensagens();
    }

    // The real clock comes back even after a failed test, since GoogleTest runs TearDown then too.
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        OrdemServicoTest::TearDown();
    }

    // An order of `itens` items (its number in numero_).
    void criaOrdemItens(int itens) {
        // The items are default ones and differ by position alone. The new number replaces the one
        // in numero_, so linhaGravada() and abreNumero() work on the order created last.
        OrdemTeste o;
        o.itens.assign(static_cast<std::size_t>(itens), ItemOrdemTeste{});
        numero_ = criaOrdem(o);
    }
    // A new order of `itens` items, opened in the closing window.
    std::unique_ptr<QDialog> abreOrdem(int itens = 2) {
        criaOrdemItens(itens);
        return abreNumero();
    }
    // The order numero_ opened in the closing window.
    std::unique_ptr<QDialog> abreNumero() {
        // criaTela() takes nothing but the screen's name, so the order number has to be in the
        // global before the window is created.
        numero_documento = numero_;
        auto j = criaTela(kTelaBaixaFuncionario);
        // Not fatal, because the function returns a value. A null window goes back to the caller,
        // which asserts on it before use.
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            // Two passes, so that work the first pass schedules for later has also run before a
            // test touches the window.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // Writes a line straight to the table. It has to run after the order exists and before
    // abreNumero(), because the window reads the lines when it opens. The total is stored as given
    // and not worked out from the times, so the caller keeps the three consistent.
    void linhaGravada(int item, int seq, int funcionario, const QString& inicial,
                      const QString& final, const QString& total) {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ, FUNCIONARIO, "
                "DATA, HORA_INICIAL, HORA_FINAL, TOTAL_HORAS) VALUES (1, %1, %2, %3, %4, "
                "'2026-06-01', '%5', '%6', '%7')")
                .arg(numero_)
                .arg(item)
                .arg(seq)
                .arg(funcionario)
                .arg(inicial, final, total)
                .toStdString());
    }

    static ordem_servico::BaixaOrdemServico& baixa(QDialog& j) {
        // The cast is to a reference, so a window of another type throws std::bad_cast instead of
        // giving a null pointer.
        return dynamic_cast<ordem_servico::BaixaOrdemServico&>(j);
    }
    static QTableView* gradeItens(QDialog& j) {
        return j.findChild<QTableView*>(QStringLiteral("dbordem_servico"));
    }
    // Looks the column up by its title, so the tests don't depend on its position. An unknown
    // title records a failure and gives column 0, and the test runs on to its end.
    static int colunaItens(QDialog& j, const QString& titulo) {
        auto* m = gradeItens(j)->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo) {
                return c;
            }
        }
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return 0;
    }
    // The item of SEQ `seq` made current in the grid, at the column so titled.
    static void vaiParaItem(QDialog& j, int linha, const QString& titulo) {
        // linha is the row of the grid counted from 0. In the orders created here row 0 holds the
        // item of SEQ 1.
        QTableView* g = gradeItens(j);
        g->setFocus();
        QCoreApplication::processEvents();
        // Leaving the open new row removes it: the row first, then the column.
        g->setCurrentIndex(g->model()->index(linha, 0));
        QCoreApplication::processEvents();
        g->setCurrentIndex(g->model()->index(linha, colunaItens(j, titulo)));
    }
    // Keys go to the widget that has the focus, which may be a cell's editor and not the grid. The
    // widget passed in is used when nothing has the focus.
    static void teclaFocada(QWidget* reserva, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : reserva, static_cast<Qt::Key>(k), m);
    }
    // F4 on the first item's "Horas", the employees window worked by `roteiro`.
    QStringList horasPrimeiroItem(QDialog& j, const std::function<void(Driver&)>& roteiro) {
        // The key press doesn't return until the employees window closes, so roteiro has to be
        // handed over beforehand and must close the window itself. The names of the windows opened
        // come back.
        vaiParaItem(j, 0, QStringLiteral("Horas"));
        return comJanelas([&] { teclaFocada(gradeItens(j), Qt::Key_F4); }, {roteiro});
    }

    // Text typed into a cell of a grid's current row, ended by Enter.
    static void digitaCelula(QTableView* g, int coluna, const QString& texto) {
        g->setFocus();
        // Stays on the current row. With no current cell row() is -1, and max() turns that into
        // the first row.
        g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
        for (const QChar c : texto) {
            // Qt's codes for the digit keys equal the characters' own codes, so '8' can be cast
            // directly. Anything but a digit or a colon is sent as the space key with its own
            // text, which is enough for times and codes.
            const auto k = c.isDigit()             ? static_cast<Qt::Key>(c.unicode())
                           : c == QLatin1Char(':') ? Qt::Key_Colon
                                                   : Qt::Key_Space;
            // The focused widget is asked for again at each character, because the first one can
            // open an editor that then takes the rest.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), k, QString(c),
                                Qt::NoModifier);
        }
        // Enter goes to the editor and not to the grid, so that the typed text is accepted before
        // the cursor moves on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static QTableView* gradeFuncionarios(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbfuncionario"));
    }
    // A line typed on the window's open row as a user does: employee, Enter over the name and
    // the date, the two times; the last Enter ends the line.
    static void digitaLinha(Driver& d, const LinhaHoras& l) {
        QTableView* g = gradeFuncionarios(d);
        // digitaCelula() keeps the current row. Calls in sequence therefore fill successive lines:
        // the last Enter of one line leaves the cursor on the next.
        digitaCelula(g, kColFuncionario, QString::number(l.funcionario));
        // Checks that Enter passed over the name column. The lines below choose their columns
        // themselves, so without this check a wrong jump would go unseen.
        EXPECT_EQ(g->currentIndex().column(), kColData);
        digitaCelula(g, kColHoraInicial, l.inicial);
        digitaCelula(g, kColHoraFinal, l.final);
    }

    // The order's employee lines of an item as the closing window holds them: "SEQ|FUNCIONARIO|
    // DATA|TOTAL_HORAS".
    static QStringList linhasItem(QDialog& j, int item) {
        // The clone shares the records but has a cursor of its own, so walking through it leaves
        // the current line of the window where it was.
        db::ClientDataSet c;
        c.cloneCursor(*baixa(j).cdsit_ordem_servico_funcionario());
        QStringList l;
        for (c.first(); !c.eof(); c.next()) {
            // The set holds the lines of the whole order, so those of the other items are passed
            // over here.
            if (c.fieldByName("ITEM").asInteger() == item) {
                l << QStringLiteral("%1|%2|%3|%4")
                         .arg(c.fieldByName("SEQ").asInteger())
                         .arg(c.fieldByName("FUNCIONARIO").asString(),
                              c.fieldByName("DATA").value().asDate().toString(
                                  QStringLiteral("dd/MM/yyyy")),
                              c.fieldByName("TOTAL_HORAS").asString());
            }
        }
        return l;
    }
    static QString horasItem(QDialog& j, int seq) {
        db::ClientDataSet& it = baixa(j).cdsit_ordem_servico();
        // The item the window just changed is still being edited.
        if (it.state() != db::ClientDataSet::State::Browse &&
            it.fieldByName("SEQ").asInteger() == seq) {
            return it.fieldByName("HORAS").asString();
        }
        db::ClientDataSet c;
        c.cloneCursor(it);
        for (c.first(); !c.eof(); c.next()) {
            if (c.fieldByName("SEQ").asInteger() == seq) {
                return c.fieldByName("HORAS").asString();
            }
        }
        // No duration looks like this, so a missing item fails the comparison instead of passing
        // for one with no hours.
        return QStringLiteral("<sem item>");
    }

    int numero_ = 0;
};

// Two working periods typed in the window: each line numbered over the order, dated today and
// totalled from its times; "Gravar" adds them as durations into the item's hours.
TEST_F(FuncionarioOrdemServicoTest, TwoLinesBecomeTheItemsHours) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const int beto = criaFuncionario(QStringLiteral("BETO ELETRICISTA"));
    auto j = abreOrdem();
    ASSERT_NE(j, nullptr);
    const QStringList abertas = horasPrimeiroItem(*j, [&](Driver& d) {
        EXPECT_EQ(d.janela()->windowTitle(), QStringLiteral("Funcionários da Ordem de Serviço"));
        // 08:00 to 09:15 gives 01:15 and 10:00 to 12:00 gives 02:00, which add up to the 03:15
        // expected below.
        digitaLinha(d, {ana, QStringLiteral("08:00"), QStringLiteral("09:15")});
        digitaLinha(d, {beto, QStringLiteral("10:00"), QStringLiteral("12:00")});
        // The third, empty name is the new line that opened after the second was finished.
        EXPECT_EQ(textosColuna(gradeFuncionarios(d), kColNomeFuncionario),
                  (QStringList{QStringLiteral("ANA MECANICA"), QStringLiteral("BETO ELETRICISTA"),
                               QString()}));
        d.clica(QStringLiteral("btngravar"));
    });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_ordem_servico_funcionario")});
    // The total is handed over with seconds, while the item's HORAS keeps hours and minutes.
    EXPECT_EQ(total_horas_funcionarios, QStringLiteral("03:15:00"));
    EXPECT_EQ(horasItem(*j, 1), QStringLiteral("03:15"));
    EXPECT_EQ(linhasItem(*j, 1), (QStringList{QStringLiteral("1|%1|15/06/2026|01:15").arg(ana),
                                              QStringLiteral("2|%1|15/06/2026|02:00").arg(beto)}));
    EXPECT_EQ(mensagens(), QStringList());
}

// "Sair" (and Esc) hand no total back: the item keeps its hours though a line was added.
TEST_F(FuncionarioOrdemServicoTest, LeavingWithoutSavingKeepsTheItemsHours) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const struct {
        const char* caso;
        std::function<void(Driver&)> sai;
    } casos[] = {
        {"Sair", [](Driver& d) { d.clica(QStringLiteral("btnsair")); }},
        {"Esc", [](Driver& d) { QTest::keyClick(d.janela(), Qt::Key_Escape); }},
    };
    // Each pass creates its own order and window, so the line added in one can't be counted in the
    // other.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto j = abreOrdem();
        ASSERT_NE(j, nullptr);
        db::ClientDataSet& it = baixa(*j).cdsit_ordem_servico();
        // The item gets 05:00 directly in the set. The line typed later is worth 01:00, so an
        // unwanted update would show as a different value.
        it.first();
        it.edit();
        it.fieldByName("HORAS").setAsString(QStringLiteral("05:00"));
        it.post();
        horasPrimeiroItem(*j, [&](Driver& d) {
            digitaLinha(d, {ana, QStringLiteral("08:00"), QStringLiteral("09:00")});
            c.sai(d);
        });
        // Empty means that no total was handed over, which is not the same as a total of zero.
        EXPECT_EQ(total_horas_funcionarios, QString());
        EXPECT_EQ(horasItem(*j, 1), QStringLiteral("05:00"));
        // The line itself stays in the closing window's set. Leaving the window withholds the
        // total but does not undo the typing.
        EXPECT_EQ(linhasItem(*j, 1).size(), 1);
        mensagens();
    }
}

// A line whose employee does not exist goes away when it is posted, typed or stored.
TEST_F(FuncionarioOrdemServicoTest, ALineOfAnUnknownEmployeeDisappears) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    // A code that no person created here has.
    const int ninguem = 987654;
    const struct {
        const char* caso;
        bool gravada;
    } casos[] = {{"typed", false}, {"stored", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        criaOrdemItens(2);
        // The unknown employee is on the first of two stored lines, so the test also shows that
        // its good neighbour survives.
        if (c.gravada) {
            linhaGravada(1, 1, ninguem, QStringLiteral("08:00"), QStringLiteral("09:00"),
                         QStringLiteral("01:00"));
            linhaGravada(1, 2, ana, QStringLiteral("10:00"), QStringLiteral("10:30"),
                         QStringLiteral("00:30"));
        }
        auto j = abreNumero();
        ASSERT_NE(j, nullptr);
        horasPrimeiroItem(*j, [&](Driver& d) {
            QTableView* g = gradeFuncionarios(d);
            if (c.gravada) {
                g->setFocus();
                g->setCurrentIndex(g->model()->index(0, kColHoraFinal));
                // A stored line is not checked until it is posted. The new end time changes it,
                // and the Enter at the end of the line posts it.
                digitaCelula(g, kColHoraFinal, QStringLiteral("09:30"));
            } else {
                digitaLinha(d, {ninguem, QStringLiteral("08:00"), QStringLiteral("09:00")});
            }
            d.clica(QStringLiteral("btngravar"));
        });
        // The line left keeps SEQ 2 and its stored date: the numbers are not closed up after a
        // removal.
        EXPECT_EQ(linhasItem(*j, 1),
                  c.gravada ? QStringList{QStringLiteral("2|%1|01/06/2026|00:30").arg(ana)}
                            : QStringList());
        // The total is taken after the bad line is gone, leaving 00:30. In the typed case no line
        // is left, and "Gravar" still hands over a total, 00:00, where leaving by "Sair" would
        // hand over none.
        EXPECT_EQ(horasItem(*j, 1), c.gravada ? QStringLiteral("00:30") : QStringLiteral("00:00"));
        mensagens();
    }
}

// Every line of a long order is loaded and counted, and a new line is numbered after the
// highest of the order, not of the item; an order of two items saves its 46 lines.
TEST_F(FuncionarioOrdemServicoTest, AnOrderOf45LinesLoadsAndCountsThemAll) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    criaOrdemItens(2);
    // SEQ 1 to 44 go to item 1 and 45 to item 2. The next number over the order is thus 46, while
    // counting within item 1 would give 45, already taken.
    for (int seq = 1; seq <= 44; ++seq) {
        linhaGravada(1, seq, ana, QStringLiteral("08:00"), QStringLiteral("09:00"),
                     QStringLiteral("01:00"));
    }
    linhaGravada(2, 45, ana, QStringLiteral("08:00"), QStringLiteral("09:00"),
                 QStringLiteral("01:00"));
    auto j = abreNumero();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(linhasItem(*j, 1).size(), 44);
    EXPECT_EQ(linhasItem(*j, 2).size(), 1);
    horasPrimeiroItem(*j, [&](Driver& d) {
        EXPECT_EQ(gradeFuncionarios(d)->model()->rowCount(), 45);  // the item's 44 and the open one
        digitaLinha(d, {ana, QStringLiteral("13:00"), QStringLiteral("14:30")});
        d.clica(QStringLiteral("btngravar"));
    });
    // 44 lines of one hour and the new one of 01:30 make 45:30, a total well past 24 hours.
    EXPECT_EQ(total_horas_funcionarios, QStringLiteral("45:30:00"));
    EXPECT_EQ(horasItem(*j, 1), QStringLiteral("45:30"));
    EXPECT_EQ(linhasItem(*j, 1).last(), QStringLiteral("46|%1|15/06/2026|01:30").arg(ana));
    EXPECT_EQ(mensagens(), QStringList());
    // The closing window's own "Gravar", which writes the order. The button of the same name used
    // in the script belonged to the employees window.
    Driver(j.get()).clica(QStringLiteral("btngravar"));
    EXPECT_FALSE(j->isVisible());
    // Count and highest number are both 46, so no line was lost and the numbering has no gap.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), MAX(SEQ) FROM MOV_IT_ORDEM_SERVICO_FUNCIO "
                                    "WHERE NUMERO = %1")
                         .arg(numero_)),
              QStringList{QStringLiteral("46|46")});
    mensagens();
}

// Delete asks first and takes the line only on "Sim"; Ctrl+Delete takes nothing.
TEST_F(FuncionarioOrdemServicoTest, DeleteAsksAndCtrlDeleteIsIgnored) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const QString pergunta =
        QStringLiteral("Confirmação: Confirma a exclusão do Funcionario da Ordem de Serviço ?");
    const struct {
        const char* caso;
        Qt::KeyboardModifiers mods;
        bool resposta;
        QStringList mensagens;
        int linhas;
    } casos[] = {
        {"Delete, Sim", Qt::NoModifier, true, {pergunta}, 0},
        {"Delete, Não", Qt::NoModifier, false, {pergunta}, 1},
        {"Ctrl+Delete", Qt::ControlModifier, true, {}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        criaOrdemItens(2);
        linhaGravada(1, 1, ana, QStringLiteral("08:00"), QStringLiteral("09:00"),
                     QStringLiteral("01:00"));
        auto j = abreNumero();
        ASSERT_NE(j, nullptr);
        // Drops whatever came up while the window opened, so the comparison below sees just what
        // the key caused.
        mensagens();
        // Ctrl+Delete gets a "Sim" too. If the question came up there by mistake, the line would
        // vanish and the count would show it.
        messages().answers = {c.resposta};
        horasPrimeiroItem(*j, [&](Driver& d) {
            QTableView* g = gradeFuncionarios(d);
            g->setFocus();
            g->setCurrentIndex(g->model()->index(0, kColFuncionario));
            QTest::keyClick(g, Qt::Key_Delete, c.mods);
            // The focus has to be back on the grid after the question, so that the user can go on
            // from there.
            EXPECT_EQ(QApplication::focusWidget(), g);
            d.clica(QStringLiteral("btnsair"));
        });
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhasItem(*j, 1).size(), c.linhas);
        // The answer prepared for Ctrl+Delete is not used up, so the queue is emptied by hand.
        messages().answers.clear();
    }
}

// "Func." typed takes a seller or employee of the logged company with the commission; anybody
// else is refused by name (an unknown code silently) and the three columns are emptied. The
// lookup takes whoever it returns.
TEST_F(FuncionarioOrdemServicoTest, TheItemsEmployeeIsOneOfTheCompany) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const int carlos = criaAtendente(QStringLiteral("CARLOS VENDEDOR"));
    const int outro = criaAtendente(QStringLiteral("DIEGO DE OUTRA EMPRESA"), 2);
    const int cliente = criaPessoa(QStringLiteral("EDUARDO CLIENTE"));
    // Without a WHERE it gives the commission to everyone, also to those who are refused. An empty
    // commission below therefore means it was not taken, not that the person had none.
    executa("UPDATE CAD_PESSOA SET FUN_COMISSAO = 5.5");
    const struct {
        const char* caso;
        int codigo;
        QString nome;
        QStringList mensagens;
    } casos[] = {
        {"an employee", ana, QStringLiteral("ANA MECANICA"), {}},
        {"a seller", carlos, QStringLiteral("CARLOS VENDEDOR"), {}},
        {"a seller of another company",
         outro,
         QString(),
         {QStringLiteral(
             "Atenção: DIEGO DE OUTRA EMPRESA Não está configurado como Funcionário ou Vendedor. "
             "Verifique...")}},
        {"a customer",
         cliente,
         QString(),
         {QStringLiteral(
             "Atenção: EDUARDO CLIENTE Não está configurado como Funcionário ou Vendedor. "
             "Verifique...")}},
        {"nobody", 987654, QString(), {}},
    };
    // One window serves all the cases, with the code typed on the open new item each time.
    auto j = abreOrdem();
    ASSERT_NE(j, nullptr);
    db::ClientDataSet& it = baixa(*j).cdsit_ordem_servico();
    QTableView* g = gradeItens(*j);
    const int func = colunaItens(*j, QStringLiteral("Func."));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens();
        // The open new item, which may take any employee.
        g->setFocus();
        // The open new item is the last row of the grid.
        g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, func));
        // Fatal, because on a stored item the employee can't be changed and the cases would fail
        // for another reason.
        ASSERT_EQ(it.state(), db::ClientDataSet::State::Insert);
        digitaCelula(g, func, QString::number(c.codigo));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(it.fieldByName("NOME_FUNCIONARIO").asString(), c.nome);
        // An empty expected name stands for a refusal, where code and commission must be null and
        // not zero.
        EXPECT_EQ(it.fieldByName("FUNCIONARIO").isNull(), c.nome.isEmpty());
        EXPECT_EQ(it.fieldByName("PERCENTUAL_COMISSAO").isNull(), c.nome.isEmpty());
        if (!c.nome.isEmpty()) {
            EXPECT_EQ(it.fieldByName("FUNCIONARIO").asInteger(), c.codigo);
            EXPECT_DOUBLE_EQ(it.fieldByName("PERCENTUAL_COMISSAO").asFloat(), 5.5);
        }
    }
    // The seller of another company chosen in the lookup, which listed sellers and employees.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), outro);
    // Set to the wrong value on purpose: the check below then shows that the window resets the
    // filter and doesn't just add its own to it.
    consulta_clientes = true;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, func));
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_TRUE(consulta_vendedores && consulta_funcionarios && !consulta_clientes);
    // A person chosen in the lookup is accepted with name and commission, without the company
    // check made on a typed code.
    EXPECT_EQ(it.fieldByName("FUNCIONARIO").asInteger(), outro);
    EXPECT_EQ(it.fieldByName("NOME_FUNCIONARIO").asString(),
              QStringLiteral("DIEGO DE OUTRA EMPRESA"));
    EXPECT_DOUBLE_EQ(it.fieldByName("PERCENTUAL_COMISSAO").asFloat(), 5.5);
    EXPECT_EQ(mensagens(), QStringList());
}

// Enter on the date of the open last line without an employee ends the typing on "Gravar",
// the open line left behind.
TEST_F(FuncionarioOrdemServicoTest, EnterOnAnEmptyLastLinesDateGoesToGravar) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    criaOrdemItens(2);
    linhaGravada(1, 1, ana, QStringLiteral("08:00"), QStringLiteral("09:00"),
                 QStringLiteral("01:00"));
    auto j = abreNumero();
    ASSERT_NE(j, nullptr);
    horasPrimeiroItem(*j, [&](Driver& d) {
        QTableView* g = gradeFuncionarios(d);
        g->setFocus();
        QCoreApplication::processEvents();
        // One stored line and the open one. Fatal, because row 1 is addressed next.
        ASSERT_EQ(g->model()->rowCount(), 2);
        g->setCurrentIndex(g->model()->index(1, kColData));
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
        // The open line is gone from the grid as well, so it can't be saved without an employee.
        EXPECT_EQ(g->model()->rowCount(), 1);
        d.clica(QStringLiteral("btngravar"));
    });
    // The total comes from the stored line alone; the line left behind adds nothing.
    EXPECT_EQ(horasItem(*j, 1), QStringLiteral("01:00"));
    EXPECT_EQ(linhasItem(*j, 1), QStringList{QStringLiteral("1|%1|01/06/2026|01:00").arg(ana)});
}

// In the employee column F4 lists employees only from the line's name and fills the line with
// the one chosen; F3 opens the person registration.
TEST_F(FuncionarioOrdemServicoTest, TheEmployeeColumnsLookupAndRegistration) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const int beto = criaFuncionario(QStringLiteral("BETO ELETRICISTA"));
    criaOrdemItens(2);
    linhaGravada(1, 1, ana, QStringLiteral("08:00"), QStringLiteral("09:00"),
                 QStringLiteral("01:00"));
    auto j = abreNumero();
    ASSERT_NE(j, nullptr);
    // Beto is what the lookup will return, while the line holds Ana, so a change of employee can
    // be seen.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), beto);
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    // Set beforehand so that the check after F4 proves the window turns the sellers' filter off.
    consulta_vendedores = true;
    horasPrimeiroItem(*j, [&](Driver& d) {
        QTableView* g = gradeFuncionarios(d);
        g->setFocus();
        QCoreApplication::processEvents();
        g->setCurrentIndex(g->model()->index(0, kColFuncionario));
        QTest::keyClick(g, Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The name already on the line is handed to the lookup as its starting text.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("ANA MECANICA"));
        EXPECT_TRUE(consulta_funcionarios && !consulta_vendedores);
        QTest::keyClick(g, Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // The global title must again be that of the employees window once the registration has
        // closed.
        EXPECT_EQ(d.janela()->windowTitle(), titulo_tela_atual);
        // Through the line to its end, which posts it.
        for (int i = 0; i < 4; ++i) {
            // Four Enters: from the employee to the date, to the start, to the end, and off the
            // line.
            QTest::keyClick(g, Qt::Key_Return);
        }
        d.clica(QStringLiteral("btngravar"));
    });
    // The employee is replaced; SEQ, stored date and total stay as they were.
    EXPECT_EQ(linhasItem(*j, 1), QStringList{QStringLiteral("1|%1|01/06/2026|01:00").arg(beto)});
}

// The lines typed are written with the order by the closing window's "Gravar", under the order
// and item they were typed on, with the item's hours.
TEST_F(FuncionarioOrdemServicoTest, TheLinesTypedAreSavedWithTheOrder) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const int beto = criaFuncionario(QStringLiteral("BETO ELETRICISTA"));
    auto j = abreOrdem();
    ASSERT_NE(j, nullptr);
    horasPrimeiroItem(*j, [&](Driver& d) {
        digitaLinha(d, {ana, QStringLiteral("08:00"), QStringLiteral("09:15")});
        digitaLinha(d, {beto, QStringLiteral("10:00"), QStringLiteral("12:00")});
        d.clica(QStringLiteral("btngravar"));
    });
    // The "Gravar" in the script left the lines in memory. This one, on the closing window, sends
    // them to the database.
    Driver(j.get()).clica(QStringLiteral("btngravar"));
    EXPECT_FALSE(j->isVisible());
    // The lines are read back with SQL, apart from the sets the windows use. The date is stored
    // with a zero time, although the fixed clock stands at 09:30.
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT EMPRESA, ITEM, SEQ, FUNCIONARIO, DATA, HORA_INICIAL, HORA_FINAL, "
                   "TOTAL_HORAS FROM MOV_IT_ORDEM_SERVICO_FUNCIO WHERE NUMERO = %1 ORDER BY SEQ")
                   .arg(numero_)),
        (QStringList{
            QStringLiteral("1|1|1|%1|2026-06-15 00:00:00.000|08:00|09:15|01:15").arg(ana),
            QStringLiteral("1|1|2|%1|2026-06-15 00:00:00.000|10:00|12:00|02:00").arg(beto)}));
    // The second item keeps null hours, so the total went to the item the window was opened on and
    // to no other.
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT SEQ, HORAS FROM MOV_IT_ORDEM_SERVICO WHERE NUMERO = %1 ORDER BY SEQ")
                   .arg(numero_)),
        (QStringList{QStringLiteral("1|03:15"), QStringLiteral("2|<null>")}));
    mensagens();
}

// Without the company's employees screen, or on a window that does not edit, "Horas" opens
// nothing.
TEST_F(FuncionarioOrdemServicoTest, HoursOpenNothingWithoutTheEmployeesScreenOrEditing) {
    // Each case switches off one condition. The invoiced order keeps the company's setting at '2',
    // so its status alone is what blocks the window.
    const struct {
        const char* caso;
        QString empresa;
        QString status;
    } casos[] = {
        {"the screen off", QStringLiteral("USA_TELA_FUNCION_ORDEM_SERVICO = '1'"),
         QStringLiteral("Aberta")},
        {"an invoiced order", QStringLiteral("USA_TELA_FUNCION_ORDEM_SERVICO = '2'"),
         QStringLiteral("Faturada")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        empresa(c.empresa);
        criaOrdemItens(2);
        // Set before the window opens, which is when the order is loaded.
        executa(QStringLiteral("UPDATE MOV_ORDEM_SERVICO SET STATUS = '%1' WHERE NUMERO = %2")
                    .arg(c.status)
                    .arg(numero_)
                    .toStdString());
        auto j = abreNumero();
        ASSERT_NE(j, nullptr);
        vaiParaItem(*j, 0, QStringLiteral("Horas"));
        // No script is passed because no window is expected. One that did open would be named in
        // the list.
        const QStringList abertas = comJanelas([&] { teclaFocada(gradeItens(*j), Qt::Key_F4); });
        EXPECT_EQ(abertas, QStringList());
        EXPECT_EQ(total_horas_funcionarios, QString());
        mensagens();
    }
}

// A stored item of an order that had listed items when the window opened keeps its employee,
// whether typed or chosen in the lookup.
TEST_F(FuncionarioOrdemServicoTest, AStoredItemKeepsItsEmployee) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const QStringList recusa{QStringLiteral(
        "Atenção: Não é Mais Permitido Alterar o % de Comissão na Ordem de Serviço.")};
    const struct {
        const char* caso;
        bool consulta;
    } casos[] = {{"typed", false}, {"chosen", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The order already has its two items when the window opens, which is what puts them under
        // the rule.
        auto j = abreOrdem();
        ASSERT_NE(j, nullptr);
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), ana);
        vaiParaItem(*j, 0, QStringLiteral("Func."));
        mensagens();
        if (c.consulta) {
            teclaFocada(gradeItens(*j), Qt::Key_F4);
            // The lookup still opens. The refusal comes after a person is chosen, not before.
            EXPECT_EQ(consulta.aberturas, 1);
        } else {
            digitaCelula(gradeItens(*j), colunaItens(*j, QStringLiteral("Func.")),
                         QString::number(ana));
        }
        EXPECT_EQ(mensagens(), recusa);
        db::ClientDataSet& it = baixa(*j).cdsit_ordem_servico();
        // The set is back in browse mode on the same item, so the refused change left no edit
        // pending for a later post to write.
        EXPECT_EQ(it.state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(it.fieldByName("SEQ").asInteger(), 1);
        // The item had no employee to begin with, so filling in an empty one is refused as well as
        // replacing one.
        EXPECT_TRUE(it.fieldByName("FUNCIONARIO").isNull());
    }
}

// Reaching "Total Horas" ends the line: the next line's employee, or a new line after the last.
TEST_F(FuncionarioOrdemServicoTest, ReachingTotalHorasEndsTheLine) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    criaOrdemItens(2);
    linhaGravada(1, 1, ana, QStringLiteral("08:00"), QStringLiteral("09:00"),
                 QStringLiteral("01:00"));
    linhaGravada(1, 2, ana, QStringLiteral("10:00"), QStringLiteral("11:00"),
                 QStringLiteral("01:00"));
    auto j = abreNumero();
    ASSERT_NE(j, nullptr);
    horasPrimeiroItem(*j, [&](Driver& d) {
        QTableView* g = gradeFuncionarios(d);
        g->setFocus();
        QCoreApplication::processEvents();
        g->setCurrentIndex(g->model()->index(0, kColFuncionario));
        // The selection of the starting cell has to settle before the jump to the total column is
        // tried.
        QCoreApplication::processEvents();
        // The total is worked out by the window, so the cursor doesn't rest on it: it is sent on
        // to the first column of the next line.
        g->setCurrentIndex(g->model()->index(0, kColTotalHoras));
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(g->currentIndex().column(), kColFuncionario);
        g->setCurrentIndex(g->model()->index(1, kColHoraFinal));
        // Tab from the end time reaches the total column too, this time on the last line. With no
        // line below, a third row is opened.
        QTest::keyClick(g, Qt::Key_Tab);
        EXPECT_EQ(g->model()->rowCount(), 3);
        EXPECT_EQ(g->currentIndex().row(), 2);
        EXPECT_EQ(g->currentIndex().column(), kColFuncionario);
        d.clica(QStringLiteral("btnsair"));
    });
    // The new row was left without an employee, so the order still has its two stored lines.
    EXPECT_EQ(linhasItem(*j, 1).size(), 2);
}

// The employees window opened a second time on the item, after the first is gone: its lines
// still post (the closing window's lines outlive each window shown on them) and add up.
TEST_F(FuncionarioOrdemServicoTest, TheWindowOpenedAgainTakesMoreLines) {
    const int ana = criaFuncionario(QStringLiteral("ANA MECANICA"));
    const int beto = criaFuncionario(QStringLiteral("BETO ELETRICISTA"));
    auto j = abreOrdem();
    ASSERT_NE(j, nullptr);
    horasPrimeiroItem(*j, [&](Driver& d) {
        digitaLinha(d, {ana, QStringLiteral("08:00"), QStringLiteral("09:15")});
        d.clica(QStringLiteral("btngravar"));
    });
    // Fatal, because the second half adds to this value.
    ASSERT_EQ(horasItem(*j, 1), QStringLiteral("01:15"));
    const QStringList abertas = horasPrimeiroItem(*j, [&](Driver& d) {
        digitaLinha(d, {beto, QStringLiteral("10:00"), QStringLiteral("12:00")});
        d.clica(QStringLiteral("btngravar"));
    });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_ordem_servico_funcionario")});
    // The second window totals all the lines of the item, the earlier 01:15 and the new 02:00, and
    // not just those typed in it.
    EXPECT_EQ(horasItem(*j, 1), QStringLiteral("03:15"));
    // The numbering goes on from the line of the first window: Beto's line gets SEQ 2.
    EXPECT_EQ(linhasItem(*j, 1), (QStringList{QStringLiteral("1|%1|15/06/2026|01:15").arg(ana),
                                              QStringLiteral("2|%1|15/06/2026|02:00").arg(beto)}));
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace funcionario_ordem_servico
}  // namespace zx::test
