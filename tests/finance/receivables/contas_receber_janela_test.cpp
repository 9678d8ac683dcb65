// The receivables window driven through its controls: who may open it, what it lists and sums
// with the interest to the calculation date, marks, orders and the hint.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class ContasReceberJanelaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        mensagens();
        // Keeps the window's tick instead of starting a timer. The starter holds `this`, so
        // TearDown must take it away before the fixture dies.
        inicia_tique_contas_receber = [this](QWidget*, std::function<void()> t) { tique = std::move(t); };
    }
    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }

    // A `cliente` of 0 stands for a lookup closed without a choice.
    std::unique_ptr<QDialog> abre(int cliente = kCliente) {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), cliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    static QString rotulo(Driver& d, const QString& nome) { return d.controle<QLabel>(nome)->text(); }
    static QAbstractItemModel* modelo(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model();
    }
    // Headers are matched by their full text; the mark column's is a single space. A missing title
    // is recorded as a failure and 0 returned, since the fatal assertions cannot be used in a
    // function that returns a value.
    static int coluna(Driver& d, const QString& titulo) {
        QAbstractItemModel* m = modelo(d);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo) {
                return c;
            }
        }
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return 0;
    }
    static QString celula(Driver& d, int linha, const QString& titulo) {
        QAbstractItemModel* m = modelo(d);
        return m->data(m->index(linha, coluna(d, titulo)), Qt::DisplayRole).toString();
    }
    // A model that gives no colour yields an invalid QColor, which is how the tests recognise a
    // row in the grid's own colour.
    static QColor cor(Driver& d, int linha) {
        QAbstractItemModel* m = modelo(d);
        return m->data(m->index(linha, 0), Qt::ForegroundRole).value<QColor>();
    }
    // The row whose "Número" reads `numero`, -1 when none.
    static int linhaDo(Driver& d, int numero) {
        // Compares what the column shows, which is the document number when the company chose
        // that.
        for (int l = 0; l < modelo(d)->rowCount(); ++l) {
            if (celula(d, l, QStringLiteral("Número")) == QString::number(numero)) {
                return l;
            }
        }
        return -1;
    }
    // Needed before an action that works on the current row. The events are run so that whatever
    // follows the row change is done by the return.
    static void vaiPara(Driver& d, int linha) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        g->setCurrentIndex(g->model()->index(linha, 0));
        QCoreApplication::processEvents();
    }
    static void menu(Driver& d, const char* item) {
        // Triggers the action by its object name without opening the menu. The name must exist in
        // the window, as the pointer is used unchecked.
        d.janela()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }

    // The tick of the window opened last; call it while that window is alive.
    std::function<void()> tique;
};

TEST_F(ContasReceberJanelaTest, ClosesWithoutTheRightOrWithoutACustomer) {
    // Without the right to open, the window hides itself during abre() although show() was called,
    // and says so in one message.
    direitos(QStringLiteral("frmmov_contas_receber"), false, false, false);
    {
        auto j = abre();
        EXPECT_FALSE(j->isVisible());
        ASSERT_EQ(mensagens().size(), 1);
    }
    direitos(QStringLiteral("frmmov_contas_receber"), true, true, true);
    {
        auto j = abre(0);
        EXPECT_FALSE(j->isVisible()) << "the customer lookup closed without a choice";
    }
    auto j = abre();
    EXPECT_TRUE(j->isVisible());
    Driver d(j.get());
    EXPECT_EQ(rotulo(d, QStringLiteral("lblnome_cliente")), QStringLiteral("MARIA DAS DORES"));
    // F11 and no choice in the lookup: the window closes.
    TelaSubstituta nenhum(QStringLiteral("frmcons_pessoa"), 0);
    d.tecla(Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
}

TEST_F(ContasReceberJanelaTest, InterestFollowsTheSharedRuleToTheCalculationDate) {
    struct Caso {
        const char* nome;
        // What the clock is set to, and so the date the interest runs to.
        QDate hoje;
        QDate vencimento;
        QDate ultimo;  // empty: never paid
        // The balance still open, without interest; `saldo_atual` is this plus `juros`.
        double saldo;
        // Assignments for the company's row: the monthly rate and the days of grace.
        const char* empresa;
        int cliente;
        int tecla;  // list: F7 pending, F9 all
        const char* atraso;
        const char* juros;
        const char* saldo_atual;
    };
    const QDate h = kHoje;
    // Interest is days x 3.333 x rate / 100 x balance / 100. 31 days at 2 % on 100 give 2.066,
    // shown as 2,07. A grace of 31 covers exactly 31 days, yet the delay still reads 31. Once
    // partly paid, days count from the last payment and the grace of 30 no longer helps: 5 days on
    // 60 give 0,20. For a title paid in full the delay is from due date to payment, 15 - 10 = 5.
    const std::vector<Caso> casos = {
        {"31 days, never paid", h, h.addDays(-31), {}, 100, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5", kCliente, Qt::Key_F7,
         "31", "2,07", "102,07"},
        {"grace 31", h, h.addDays(-31), {}, 100, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 31", kCliente, Qt::Key_F7, "31",
         "0,00", "100,00"},
        {"partly paid, no grace", h, h.addDays(-15), h.addDays(-5), 60, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 30", kCliente,
         Qt::Key_F7, "5", "0,20", "60,20"},
        {"paid in full", h, h.addDays(-15), h.addDays(-10), 0, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5", kCliente, Qt::Key_F9,
         "5", "0,00", "0,00"},
        {"customer charged no interest", h, h.addDays(-31), {}, 100, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5", kIsento,
         Qt::Key_F7, "31", "0,00", "100,00"},
        {"Saturday seen on Monday", QDate(2024, 6, 3), QDate(2024, 6, 1), {}, 100,
         "TAXA_JUROS_MENSAL = 3, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 0", kCliente, Qt::Key_F7, "2", "0,20", "100,20"},
        {"leap February", QDate(2024, 3, 1), QDate(2024, 2, 28), {}, 100, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 0", kCliente,
         Qt::Key_F7, "2", "0,13", "100,13"},
        {"common February", QDate(2023, 3, 1), QDate(2023, 2, 28), {}, 100, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 0",
         kCliente, Qt::Key_F7, "1", "0,07", "100,07"},
        {"over the new year", QDate(2025, 1, 2), QDate(2024, 12, 31), {}, 100, "TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 0",
         kCliente, Qt::Key_F7, "2", "0,13", "100,13"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One title per case, so the labels' sums below must equal its single row.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        empresa(c.empresa);
        // The date is copied into the clock, which may be read after this loop variable is gone.
        // It is set before the window opens, as that is when the calculation date is taken.
        relogio = [d = c.hoje] { return QDateTime(d, QTime(10, 0)); };
        TituloTeste t;
        t.cliente = c.cliente;
        t.vencimento = c.vencimento;
        t.ultimo_pagamento = c.ultimo;
        t.saldo = c.saldo;
        titulo(t);
        auto j = abre(c.cliente);
        Driver d(j.get());
        // The window opens on the pending titles; the title paid in full shows up just under F9.
        d.tecla(c.tecla);
        ASSERT_EQ(modelo(d)->rowCount(), 1);
        EXPECT_EQ(celula(d, 0, QStringLiteral("Atraso")), QString::fromLatin1(c.atraso));
        EXPECT_EQ(celula(d, 0, QStringLiteral("Juros Atual")), QString::fromLatin1(c.juros));
        EXPECT_EQ(celula(d, 0, QStringLiteral("Saldo")), QString::fromLatin1(c.saldo_atual));
        EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo")), QString::fromLatin1(c.saldo_atual));
        EXPECT_EQ(rotulo(d, QStringLiteral("lbljuros")), QString::fromLatin1(c.juros));
    }
}

TEST_F(ContasReceberJanelaTest, ColoursSumsAndTheListChoice) {
    TituloTeste ontem;  // pending, due yesterday
    ontem.vencimento = kHoje.addDays(-1);
    TituloTeste hoje;  // pending, due today
    hoje.numero = 2;
    // The balance is left unset, and the sums below expect the whole 50 to be open.
    hoje.valor = 50;
    TituloTeste pago;
    pago.numero = 3;
    pago.valor = 80;
    pago.saldo = 0;
    pago.vencimento = kHoje.addDays(-10);
    pago.ultimo_pagamento = kHoje.addDays(-10);
    TituloTeste convenio;  // agreement title: never listed nor summed
    convenio.numero = 4;
    convenio.valor = 1000;
    titulo(ontem);
    titulo(hoje);
    titulo(pago);
    titulo(convenio);
    // Its 1000 is far above the other values, so a sum that took it in would stand out.
    executa("UPDATE MOV_CONTAS_RECEBER SET CONVENIO = 13 WHERE NUMERO = 4");
    pagamento(pago, 1, kHoje.addDays(-10), 80);

    auto j = abre();
    Driver d(j.get());
    // Titles 1 and 2: the paid one and the agreement are left out.
    ASSERT_EQ(modelo(d)->rowCount(), 2);
    EXPECT_EQ(cor(d, linhaDo(d, 1)), QColor(Qt::red));
    EXPECT_FALSE(cor(d, linhaDo(d, 2)).isValid()) << "due today keeps the grid's colour";
    // 100 + 50, as one day late brings no interest under the fixture's settings. The overdue label
    // counts the 100 alone, and the store credit left is the limit of 1000 less the 150 open.
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo")), QStringLiteral("150,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblatraso")), QStringLiteral("100,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo_disponivel_crediario")), QStringLiteral("850,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo_disponivel_cheque")), QStringLiteral("500,00"));
    // 100 + 50 + 80: the customer's total includes the paid title even while the list shows
    // pending ones.
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_titulos")), QStringLiteral("230,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblvalor_pago")), QStringLiteral("80,00"));

    // F8 lists the paid titles. The balance follows the list and drops to 0, while the customer's
    // total and the amount paid stay as they were.
    d.tecla(Qt::Key_F8);
    ASSERT_EQ(modelo(d)->rowCount(), 1);
    const QColor roxo = cor(d, 0);
    EXPECT_TRUE(roxo.isValid() && roxo != QColor(Qt::red)) << "paid titles are purple";
    EXPECT_EQ(roxo, QColor(128, 0, 128));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo")), QStringLiteral("0,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_titulos")), QStringLiteral("230,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblvalor_pago")), QStringLiteral("80,00"));

    d.tecla(Qt::Key_F9);
    // Three of the four titles: the agreement is missing from the full list too.
    EXPECT_EQ(modelo(d)->rowCount(), 3);
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo")), QStringLiteral("150,00"));
}

TEST_F(ContasReceberJanelaTest, ACustomerWithoutTitlesHasTheWholeStoreCreditLimit) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(modelo(d)->rowCount(), 0);
    for (const char* l : {"lblsaldo", "lbljuros", "lblatraso", "lbltotal_titulos", "lblvalor_pago"}) {
        EXPECT_EQ(rotulo(d, QString::fromLatin1(l)), QStringLiteral("0,00")) << l;
    }
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo_disponivel_crediario")), QStringLiteral("1.000,00"));
    // A second customer in a second window, with the first still open; a limit of zero must read
    // 0,00.
    auto k = abre(kIsento);  // no limit
    Driver e(k.get());
    EXPECT_EQ(rotulo(e, QStringLiteral("lblsaldo_disponivel_crediario")), QStringLiteral("0,00"));
}

TEST_F(ContasReceberJanelaTest, MarksOnlyPendingTitlesAndEveryRefreshDropsTheMarks) {
    TituloTeste a;
    TituloTeste pago;
    pago.numero = 2;
    pago.saldo = 0;
    pago.ultimo_pagamento = kHoje;
    titulo(a);
    titulo(pago);
    auto j = abre();
    Driver d(j.get());
    const int sel = coluna(d, QStringLiteral(" "));
    // Works on the current row. The paid title is not in the pending list, so row 0 is title 1.
    menu(d, "mniselecionar_titulo");
    EXPECT_EQ(modelo(d)->data(modelo(d)->index(0, sel)).toString(), QStringLiteral("✔"));
    menu(d, "mniselecionar_titulo");
    EXPECT_EQ(modelo(d)->data(modelo(d)->index(0, sel)).toString(), QString()) << "the mark toggles";
    menu(d, "mniselecionar_titulo");
    // The mark set just before must go from the grid and also from the table, where '2' in
    // SELECIONA_REGISTRO stands for marked.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(modelo(d)->data(modelo(d)->index(0, sel)).toString(), QString()) << "a refresh drops the mark";
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE SELECIONA_REGISTRO = '2'")).value(0),
              QStringLiteral("0"));

    // The paid title has to be listed before it can be chosen and refused.
    d.tecla(Qt::Key_F9);
    vaiPara(d, linhaDo(d, 2));
    mensagens();
    menu(d, "mniselecionar_titulo");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Esse Título já se encontra Liquidado. Impossível "
                                                      "Selecionar o Registro")});
    // The row is looked up again after the refusal instead of reusing the earlier position.
    EXPECT_EQ(modelo(d)->data(modelo(d)->index(linhaDo(d, 2), sel)).toString(), QString());
}

TEST_F(ContasReceberJanelaTest, NumberColumnFollowsTheCompanysChoice) {
    executa("DELETE FROM MOV_CONTAS_RECEBER");
    TituloTeste a;
    a.numero = 7;
    titulo(a);
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = 555");
    {
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(celula(d, 0, QStringLiteral("Número")), QStringLiteral("7"));
        // The system's own number orders nothing: "Vencto" stays blue.
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        // Emits the header's signal directly, so no mouse position has to be worked out. The
        // column that orders the list is the one with the blue header.
        Q_EMIT g->horizontalHeader()->sectionClicked(coluna(d, QStringLiteral("Número")));
        EXPECT_EQ(modelo(d)->headerData(coluna(d, QStringLiteral("Vencto")), Qt::Horizontal, Qt::ForegroundRole)
                      .value<QColor>(),
                  QColor(Qt::blue));
    }
    // Changed with the first window already gone; a new window then shows 555 instead of 7, and a
    // click on the column does order by it.
    empresa("TIPO_NUMERO_CONTAS_RECEBER = 'Número do Documento'");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(celula(d, 0, QStringLiteral("Número")), QStringLiteral("555"));
    auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
    Q_EMIT g->horizontalHeader()->sectionClicked(coluna(d, QStringLiteral("Número")));
    EXPECT_EQ(modelo(d)->headerData(coluna(d, QStringLiteral("Número")), Qt::Horizontal, Qt::ForegroundRole)
                  .value<QColor>(),
              QColor(Qt::blue));
}

TEST_F(ContasReceberJanelaTest, AfterPrintingTheListIsWorkedOutToTheLastPaymentUntilLimpar) {
    // Due 40 days ago but paid in part 30 days ago, so the delay is 30 and not 40.
    TituloTeste a;
    a.vencimento = kHoje.addDays(-40);
    a.ultimo_pagamento = kHoje.addDays(-30);
    a.saldo = 50;
    titulo(a);
    TelaSubstituta impressao(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(celula(d, 0, QStringLiteral("Atraso")), QStringLiteral("30"));
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(impressao.aberturas, 1);
    // Printing moves the calculation date back to the last payment, 30 days before today.
    EXPECT_EQ(rotulo(d, QStringLiteral("lbldata_calculo")), kHoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    d.tecla(Qt::Key_F9);  // the next refresh counts to the printed payment's date
    // From the last payment to that same date there are 0 days, and a delay of 0 is shown as an
    // empty cell.
    EXPECT_EQ(celula(d, 0, QStringLiteral("Atraso")), QString());
    // "Limpar" returns the calculation date to today, which brings the 30 days back.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lbldata_calculo")), kHoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(celula(d, 0, QStringLiteral("Atraso")), QStringLiteral("30"));
}

TEST_F(ContasReceberJanelaTest, TheHintBlinksThroughTheKeysAndTheCreditBureauLabelToo) {
    executa("UPDATE CAD_PESSOA SET CLI_SPC = '2' WHERE CADASTRO = 12");
    auto j = abre();
    Driver d(j.get());
    // Calling an empty std::function would throw, so the test stops here if the window never
    // handed over its tick.
    ASSERT_TRUE(tique);
    EXPECT_TRUE(d.visivel(QStringLiteral("lblspc")));
    const QString f5 = QStringLiteral("( F5 ) Outras Funções"), f6 = QStringLiteral("( F6 ) Pagamento em Dinheiro"),
                  f10 = QStringLiteral("( F10 ) Calcular Troco do Dia"),
                  f11 = QStringLiteral("( F11 ) Selecionar outro Cliente");
    // The first tick finds the counter at 0, and the tick after the last text sets it back to 1:
    // neither changes the text.
    const QStringList esperado = {QString(), f5, f6, f6, f10, f10, f11, f11, f11, f5};
    QStringList visto;
    bool spcPiscou = false;
    for (int i = 0; i < esperado.size(); ++i) {
        tique();
        visto << d.controle<QLabel>(QStringLiteral("lbldica"))->text();
        // It is enough that the label was hidden after one of the ticks; which one is left open.
        spcPiscou = spcPiscou || !d.controle<QLabel>(QStringLiteral("lblspc"))->isVisible();
    }
    EXPECT_EQ(visto, esperado);
    EXPECT_TRUE(spcPiscou);
    // F5 shows the options menu.
    d.tecla(Qt::Key_F5);
    EXPECT_TRUE(j->findChild<QMenu*>(QStringLiteral("popupmenu"))->isVisible());
    // The menu is still up when the key call returns, so it is closed by hand before the window
    // goes.
    j->findChild<QMenu*>(QStringLiteral("popupmenu"))->hide();
}

// A child window of the receivables that runs `acao` when it shows and closes.
class Filha : public QDialog {
public:
    Filha(QWidget* pai, const QString& nome, std::function<void()> acao) : QDialog(pai), acao_(std::move(acao)) {
        setObjectName(nome);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The action runs before the window closes, so the globals it sets are in place when the
        // opener goes on. The close waits for the event loop: under exec() that loop starts after
        // the show, and an accept() made in here would come too early to end it. With `this` as
        // context, the timer is dropped if the dialog dies first.
        acao_();
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    std::function<void()> acao_;
};

struct TelaFilha {
    TelaFilha(const QString& n, std::function<void()> acao) : nome(n) {
        // The factory holds copies of the name and the action and builds a new window at each
        // opening. What the action captures by reference must outlive this object.
        registerScreen(nome, [n, acao](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Filha>(pai, n, acao);
        });
    }
    // Frees the name for the next test. Tests declare this object before the window under test, so
    // the screen stays registered as long as that window lives.
    ~TelaFilha() { unregisterScreen(nome); }
    QString nome;
};

TEST_F(ContasReceberJanelaTest, TheFilterNarrowsTheBalancesButNotTheCustomersTotals) {
    TituloTeste velho;
    velho.vencimento = kHoje.addDays(-40);
    TituloTeste novo;
    novo.numero = 2;
    novo.valor = 30;
    novo.vencimento = kHoje.addDays(10);
    titulo(velho);
    titulo(novo);
    // Plays the filter window: it leaves the condition in the shared global and closes. The old
    // title was due on 11/05/2024 and falls out, the new one on 30/06/2024 and stays.
    TelaFilha filtro(QStringLiteral("frmmov_contas_receber_filtro"),
                     [] { filtro_relatorio = QStringLiteral("VENCIMENTO >= '01/06/2024'"); });
    auto j = abre();
    Driver d(j.get());
    // 40 days at 2 % on 100 give 2.67, so 102.67 + 30 = 132.67.
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo")), QStringLiteral("132,67"));
    d.clica(QStringLiteral("btnfiltro"));
    EXPECT_EQ(modelo(d)->rowCount(), 1);
    EXPECT_EQ(rotulo(d, QStringLiteral("lblsaldo")), QStringLiteral("30,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lbljuros")), QStringLiteral("0,00"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lblatraso")), QStringLiteral("0,00"));
    // Still 100 + 30: the filter does not reach the customer's totals.
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_titulos")), QStringLiteral("130,00"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(modelo(d)->rowCount(), 2);
}

TEST_F(ContasReceberJanelaTest, EnterOnTheListHandsTheTitleToTheSettlementAndRefreshes) {
    TituloTeste t;
    t.numero = 5;
    t.parcela = 2;
    t.serie = QStringLiteral("3");
    t.vencimento = kHoje.addDays(-10);
    titulo(t);
    QStringList chave;
    TelaFilha baixa(QStringLiteral("frmmov_contas_receber_baixa_titulo"), [&] {
        // Reads the globals at the moment the settlement shows, which is when the title must
        // already be handed over. The last one is the monthly rate, 2, and not an amount: 10 days
        // on 100 would come to 0.67.
        chave << documento_referencia << tipo_documento << QString::number(cliente_selecionado)
              << QString::number(numero_documento) << serie_documento << QString::number(parcela_titulo)
              << data_pagamento.toString(QStringLiteral("dd/MM/yyyy")) << QString::number(valor_juros_calculado);
        // Another workstation paid it meanwhile.
        executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, ULTIMA_DATA_PAGAMENTO = DATE '2024-06-20'");
        // Tells the receivables window that a settlement was saved.
        baixa_gravada = true;
    });
    auto j = abre();
    Driver d(j.get());
    // Enter settles when the list has the focus.
    d.foca(QStringLiteral("dbgcontas_receber"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(chave, (QStringList{QStringLiteral("NF"), QStringLiteral("NF"), QStringLiteral("12"), QStringLiteral("5"),
                                  QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("20/06/2024"),
                                  QStringLiteral("2")}));
    // The balance was set to 0 in the table alone, so the row can leave the pending list just by a
    // new read.
    EXPECT_EQ(modelo(d)->rowCount(), 0) << "the list is read again after the settlement";
    EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
    // Without the right to save, Enter settles nothing.
    direitos(QStringLiteral("frmmov_contas_receber"), true, false, false);
    auto k = abre();
    Driver e(k.get());
    chave.clear();
    // The title is paid by now. Without F9 the list would be empty, and Enter would do nothing for
    // lack of a row instead of for lack of the right.
    e.tecla(Qt::Key_F9);
    e.foca(QStringLiteral("dbgcontas_receber"));
    e.tecla(Qt::Key_Return);
    EXPECT_EQ(chave, QStringList());
    EXPECT_FALSE(e.habilitado(QStringLiteral("btnbaixar")));
}

TEST_F(ContasReceberJanelaTest, TheChangeOfTheDayTheFutureDateAndTheDocumentBehindATitle) {
    TituloTeste t;
    t.vencimento = kHoje.addDays(-10);
    t.numero = 44;
    titulo(t);
    pagamento(t, 1, kHoje, 30);
    // The title's row is brought in line with the payment: 100 - 30 = 70 open, last paid today.
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = DATE '2024-06-20'");
    // Plays the dialog for a future date by leaving a date and a monthly rate in the globals.
    TelaFilha futuro(QStringLiteral("frmmov_contas_receber_calculo_juros"), [] {
        data_pagamento = QDate(2024, 7, 20);
        valor_juros_calculado = 3;
    });
    TelaSubstituta nota(QStringLiteral("frmmov_nota_fiscal_venda"));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_pago_dia")), QStringLiteral("0,00"));
    // The day's payments are summed while the box is ticked and go back to 0,00 when it is
    // cleared.
    d.clica(QStringLiteral("chkcalcular_troco"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_pago_dia")), QStringLiteral("30,00"));
    d.clica(QStringLiteral("chkcalcular_troco"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_pago_dia")), QStringLiteral("0,00"));

    // The last payment was today, so no days have run yet.
    EXPECT_EQ(celula(d, 0, QStringLiteral("Juros Atual")), QStringLiteral("0,00"));
    menu(d, "mnijuros_data_futura");
    // 30 days after the last payment at 3 %: 30 x 3.333 x 3 / 100 x 70 / 100 = 2.0998.
    EXPECT_EQ(rotulo(d, QStringLiteral("lbldata_calculo")), QStringLiteral("20/07/2024"));
    EXPECT_EQ(rotulo(d, QStringLiteral("lbltaxa_juros")), QStringLiteral("3,00"));
    EXPECT_EQ(celula(d, 0, QStringLiteral("Atraso")), QStringLiteral("30"));
    EXPECT_EQ(celula(d, 0, QStringLiteral("Juros Atual")), QStringLiteral("2,10"));

    // The customer is shared with other windows; viewing the document must leave it as it is.
    cliente_selecionado = 12;
    menu(d, "mnivisualizar");
    EXPECT_EQ(nota.aberturas, 1);
    // The document is handed to the invoice window through these globals.
    EXPECT_EQ(numero_documento, 44);
    EXPECT_EQ(serie_documento, QStringLiteral("1"));
    EXPECT_EQ(cliente_selecionado, 12);
}

TEST_F(ContasReceberJanelaTest, TheChequeTabListsTheCustomersChequesOfTheChosenStatus) {
    // Cheque n is worth n x 10, so the total tells which cheques were listed.
    const char* status[] = {"Pendente", "Pendente", "Repassado", "Depósito Liberado", "Depósito Pendente"};
    for (int n = 1; n <= 5; ++n) {
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, TITULAR, CONTA, "
                "NUMERO_CHEQUE) VALUES (1, " +
                std::to_string(n) + ", 12, '" + status[n - 1] + "', " + std::to_string(n * 10) + ", 'MARIA', 3, " +
                std::to_string(n) + ")");
    }
    auto j = abre();
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbgcheque_recebido"));
    struct Caso {
        const char* radio;
        int linhas;
        const char* total;
    };
    // "Pendente" comes last because it is the choice at opening; by then its click is a real
    // change. Its total, 10 + 20, equals that of cheque 3 alone, so the row count is what tells
    // the two apart.
    const Caso casos[] = {{"rbcheque_repassado", 1, "30,00"},
                          {"rbcheque_deposito_liberado", 1, "40,00"},
                          {"rbcheque_deposito_pendente", 1, "50,00"},
                          {"rbcheque_pendente", 2, "30,00"}};
    EXPECT_EQ(g->model()->rowCount(), 2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.radio);
        d.clica(QString::fromLatin1(c.radio));
        EXPECT_EQ(g->model()->rowCount(), c.linhas);
        EXPECT_EQ(rotulo(d, QStringLiteral("lbltotal_cheques")), QString::fromLatin1(c.total));
    }
}

TEST_F(ContasReceberJanelaTest, KeysForTheHistoryAndForTheRunsStillToCome) {
    TituloTeste t;
    t.numero = 77;
    titulo(t);
    TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre();
    Driver d(j.get());
    // Emptied so that the text found below can come just from this key press.
    filtro_relatorio.clear();
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    // The history window opens with a filter made from the current title's key, here number 77.
    EXPECT_EQ(historico.aberturas, 1);
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO"))) << filtro_relatorio.toStdString();
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[77]"))) << filtro_relatorio.toStdString();
    // F6 opens the cash dialog; left with "Sair", nothing is paid.
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F6); },
                         {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
              QStringList{QStringLiteral("frmmov_contas_receber_baixa_titulo_com_dinheiro")});
    // The next exact comparison must see the credit bureau's question alone.
    mensagens();
    {
        // The cheque run opens its dialog; closed without "Gravar", nothing is settled.
        TelaSubstituta cheques(QStringLiteral("frmmov_contas_receber_baixa_titulo_com_cheque_recebido"));
        menu(d, "mnipagamento_cheque");
        EXPECT_EQ(cheques.aberturas, 1);
    }
    // Sending to the credit bureau asks first; "Não" writes nothing.
    menu(d, "mnienviar_spc");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Enviar o Título ao SPC ?")});
    // The entry date is still null, which the helper prints as <null>.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_ENTRADA_SPC FROM MOV_CONTAS_RECEBER")), QStringList{QStringLiteral("<null>")});
    // The title is still pending after the cash dialog, the cheque dialog and the refused
    // question.
    EXPECT_EQ(modelo(d)->rowCount(), 1) << "nothing was settled";
}

}  // namespace
}  // namespace zx::test
