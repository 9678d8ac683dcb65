// The payables desk driven through its controls: the refusals on an empty grid and on cheque
// rows, marks, colours and days late, views, orders and the filter, the cheque choices by
// supplier, the document behind a title, and deletion with every payment it had.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "finance/payables/rotinas_pagar.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Drives the payables window through its keys, buttons and popup menu over titles and cheques
// written straight to the test database, then reads back the grid, the messages, the globals
// handed to other windows and the stored rows. A test stores its rows, opens the window with abre
// and wraps it in a Driver. Answers to confirmations are queued before the key or click that asks
// for them, and mensagens is read afterwards. Row positions depend on the view and the order, so
// tests with several rows look them up by document and number through linhaDo.
class ContasPagarJanelaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // A second supplier beside kFornecedor, for the tests where titles of different suppliers
        // must be told apart.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (34, 'FORNECEDOR DOIS', '2')");
        mensagens();
    }

    // The caller has to keep the returned pointer for as long as it uses the Driver built on it,
    // since the Driver gets a raw pointer.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // A title as the tests want it: due and issued on the dates given, paid down to `saldo`.
    void titulo(int numero, const QDate& vencimento, double valor = 100, double saldo = -1, int fornecedor = kFornecedor,
                const QString& documento = QStringLiteral("NF"), const QDate& pago_em = {}) {
        TituloPagarTeste t;
        t.numero = numero;
        t.valor = valor;
        // The default of -1 stands for a title not paid at all: one of 100 made this way shows a
        // balance of 100,00 in the grid.
        t.saldo = saldo;
        t.fornecedor = fornecedor;
        t.documento = documento;
        tituloPagar(t);
        // The row has to exist first, because the dates are set by an UPDATE. It matches on number
        // and document alone, so two titles that share both would get the same dates even with
        // different suppliers. Without a valid pago_em the last payment date is left as
        // tituloPagar stored it.
        executa("UPDATE MOV_CONTAS_PAGAR SET VENCIMENTO = DATE '" + iso(vencimento) + "'" +
                (pago_em.isValid() ? ", ULTIMA_DATA_PAGAMENTO = DATE '" + iso(pago_em) + "'" : std::string()) +
                " WHERE NUMERO = " + std::to_string(numero) + " AND DOCUMENTO = '" + documento.toStdString() + "'");
    }
    static std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

    static QAbstractItemModel* modelo(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbcontas_pagar"))->model(); }
    // Finds a column by the header the user sees, so the tests do not depend on the column order.
    // A header that is not found records a failure and gives column 0, and the test goes on with
    // that column's cells.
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
    // Reads the text colour from the first cell of the row. A model that gives no colour yields an
    // invalid QColor, which equals the QColor() used by the tests for a row in the grid's own
    // colours.
    static QColor cor(Driver& d, int linha) {
        QAbstractItemModel* m = modelo(d);
        return m->data(m->index(linha, 0), Qt::ForegroundRole).value<QColor>();
    }
    // The column of the marks has a single space as its header, and a mark is an icon there rather
    // than a text, hence the decoration role.
    static bool marcado(Driver& d, int linha) {
        QAbstractItemModel* m = modelo(d);
        return m->data(m->index(linha, coluna(d, QStringLiteral(" "))), Qt::DecorationRole).isValid();
    }
    // The "Número" column top to bottom, with the kind of document ("NF 1").
    static QStringList numeros(Driver& d) {
        QStringList r;
        for (int l = 0; l < modelo(d)->rowCount(); ++l) {
            r << celula(d, l, QStringLiteral("Doc.")) + u' ' + celula(d, l, QStringLiteral("Número"));
        }
        return r;
    }
    // Gives -1 when the row is not in the current view. The position holds until the grid is
    // reloaded or reordered, so it has to be looked up again after that.
    static int linhaDo(Driver& d, const QString& doc, int numero) {
        return static_cast<int>(numeros(d).indexOf(doc + u' ' + QString::number(numero)));
    }
    // Events are processed after the move so that whatever follows the cursor, such as the
    // supplier panel, has settled before a test reads it.
    static void vaiPara(Driver& d, int linha) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"));
        g->setCurrentIndex(g->model()->index(linha, 0));
        QCoreApplication::processEvents();
    }
    // Looks the action up by object name, so it can be triggered or asked whether it is enabled
    // without opening the popup menu.
    static QAction* menu(Driver& d, const char* item) {
        return d.janela()->findChild<QAction*>(QString::fromLatin1(item));
    }
    static QString atencao(const char* texto) { return QStringLiteral("Atenção: ") + QString::fromUtf8(texto); }
};

TEST_F(ContasPagarJanelaTest, AnEmptyGridRefusesEveryActionOnATitleAndLeavesTheChequeChoicesOn) {
    auto j = abre();
    ASSERT_TRUE(j->isVisible());
    Driver d(j.get());
    ASSERT_EQ(modelo(d)->rowCount(), 0);
    d.clica(QStringLiteral("btnbaixar"));
    d.clica(QStringLiteral("btnalterar"));
    // An answer is queued for the deletion, yet the list below holds no confirmation: the refusal
    // has to come before the question.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    menu(d, "pm_seleciona_registro")->trigger();
    EXPECT_EQ(mensagens(), (QStringList{atencao("Não Existem Títulos a serem Baixados. Verifique..."),
                                        atencao("Não Existem Títulos a serem Alterados. Verifique..."),
                                        atencao("Não Existem Títulos a serem Excluídos. Verifique..."),
                                        atencao("Não Existem Títulos a serem Selecionados. Verifique...")}));
    // The cheque choices go off when the grid holds titles of two suppliers, and an empty grid has
    // no such clash.
    EXPECT_TRUE(menu(d, "pm_pagamento_cheque_empresa")->isEnabled());
    EXPECT_TRUE(menu(d, "pm_pagamento_cheque_cliente")->isEnabled());
}

TEST_F(ContasPagarJanelaTest, ACompanyChequeRowIsListedButNeverSettledChangedDeletedOrMarked) {
    chequeEmitido({.numero = 7, .valor = 45});
    auto j = abre();
    Driver d(j.get());
    ASSERT_EQ(numeros(d), QStringList{QStringLiteral("CH 7")});
    // Clears the list so that the comparison below holds the four refusals and nothing else.
    mensagens();
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnbaixar"));
    d.clica(QStringLiteral("btnalterar"));
    d.clica(QStringLiteral("btnexcluir"));
    menu(d, "pm_seleciona_registro")->trigger();
    const char* acoes[] = {"Baixar", "Alterar", "Excluir", "Selecionar"};
    QStringList esperadas;
    // The four refusals differ in the verb alone and come in the order of the clicks above.
    for (const char* a : acoes) {
        esperadas << QStringLiteral("Atenção: O Registro Selecionado é um Cheque Emitido. Impossível ") +
                         QLatin1String(a) + QStringLiteral(" o Cheque no Contas a Pagar.");
    }
    EXPECT_EQ(mensagens(), esperadas);
    // The refused deletion must leave the cheque itself in its table, not just its row in the
    // grid.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")).value(0), QStringLiteral("1"));
    EXPECT_FALSE(marcado(d, 0));
}

TEST_F(ContasPagarJanelaTest, F10MarksEveryRowTheSingleMarkOnlyPendingTitlesAndAReloadDropsThem) {
    const QDate hoje = kHoje;
    titulo(1, hoje.addDays(5));
    // A balance of 0 with a payment date makes this title a paid one, so the single mark has
    // something to refuse.
    titulo(2, hoje.addDays(-5), 100, 0, kFornecedor, QStringLiteral("NF"), hoje.addDays(-5));
    chequeEmitido({.numero = 7, .valor = 45});
    auto j = abre();
    Driver d(j.get());
    // F9 lists pending and paid together; the window opens on the pending view, which would leave
    // title 2 out.
    d.tecla(Qt::Key_F9);
    ASSERT_EQ(modelo(d)->rowCount(), 3);

    messages().answers = {false};
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Deseja selecionar todos os títulos?")});
    EXPECT_FALSE(marcado(d, 0)) << "answered No";
    messages().answers = {true};
    d.tecla(Qt::Key_F10);
    // Discards the confirmation, already compared in the round answered No, so that the F11 check
    // starts from an empty list.
    mensagens();
    for (int l = 0; l < 3; ++l) {
        EXPECT_TRUE(marcado(d, l)) << numeros(d).value(l).toStdString() << ": F10 marks cheques and paid titles too";
    }
    messages().answers = {true};
    d.tecla(Qt::Key_F11);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Deseja desmarcar todos os títulos selecionados?")});
    for (int l = 0; l < 3; ++l) {
        EXPECT_FALSE(marcado(d, l));
    }

    // Unlike F10, the single mark looks at the state of the row: the paid title gets a message and
    // stays unmarked.
    vaiPara(d, linhaDo(d, QStringLiteral("NF"), 2));
    menu(d, "pm_seleciona_registro")->trigger();
    EXPECT_EQ(mensagens(),
              QStringList{atencao("Esse Título já se encontra Liquidado. Impossível Selecionar o Registro.")});
    EXPECT_FALSE(marcado(d, linhaDo(d, QStringLiteral("NF"), 2)));

    // The position is kept through the three triggers because marking does not move rows. After
    // the F9 below it is looked up again.
    const int pendente = linhaDo(d, QStringLiteral("NF"), 1);
    vaiPara(d, pendente);
    menu(d, "pm_seleciona_registro")->trigger();
    EXPECT_TRUE(marcado(d, pendente));
    EXPECT_EQ(mensagens(), QStringList());
    menu(d, "pm_seleciona_registro")->trigger();
    EXPECT_FALSE(marcado(d, pendente)) << "the mark toggles";
    // Puts the mark back, since the toggle has just removed it and the reload would have nothing
    // to drop.
    menu(d, "pm_seleciona_registro")->trigger();
    d.tecla(Qt::Key_F9);
    EXPECT_FALSE(marcado(d, linhaDo(d, QStringLiteral("NF"), 1))) << "a reload drops the marks";
    // The marks belong to the grid on screen: the stored titles must not carry the value '2' in
    // SELECIONA_REGISTRO.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR WHERE SELECIONA_REGISTRO = '2'")).value(0),
              QStringLiteral("0"));
}

TEST_F(ContasPagarJanelaTest, RowsAreRedWhenLatePurpleWhenPaidAndShowTheirDaysLate) {
    struct Caso {
        const char* nome;
        int vence_em;  // days from today
        double saldo;
        int pago_em;  // days from today, paid titles only
        const char* atraso;
        QColor cor;
    };
    // Pending titles count their delay up to today, paid ones up to the payment. Due 10 days ago
    // and paid 7 days ago gives 3; paid 12 days ago is 2 days early and shows an empty cell, not a
    // negative number. A title due today is not late yet, so it has neither a number nor a colour.
    const Caso casos[] = {
        {"pending, due yesterday", -1, 100, 0, "1", QColor(Qt::red)},
        {"pending, due today", 0, 100, 0, "", QColor()},
        {"pending, due tomorrow", 1, 40, 0, "", QColor()},
        {"paid 3 days late", -10, 0, -7, "3", QColor(128, 0, 128)},
        {"paid on time", -10, 0, -12, "", QColor(128, 0, 128)},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        // Titles are numbered 1 to 5 in the order of the cases, and the second loop counts again
        // from 0 to find each case's row.
        ++numero;
        // The payment date is passed on for paid titles only; for pending ones the 0 in pago_em is
        // a filler and an invalid date goes in its place.
        titulo(numero, kHoje.addDays(c.vence_em), 100, c.saldo, kFornecedor, QStringLiteral("NF"),
               c.saldo <= 0 ? kHoje.addDays(c.pago_em) : QDate());
    }
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int l = linhaDo(d, QStringLiteral("NF"), ++numero);
        // Stops here if the title is not listed, because a row of -1 would make the cell checks
        // below meaningless.
        ASSERT_GE(l, 0);
        EXPECT_EQ(celula(d, l, QStringLiteral("Atraso")), QString::fromLatin1(c.atraso));
        EXPECT_EQ(cor(d, l), c.cor);
    }
    // A marked row keeps the grid's own colours.
    const int atrasado = linhaDo(d, QStringLiteral("NF"), 1);
    // Title 1 was red a moment ago, so an invalid colour now shows that the mark takes precedence
    // over the colour for lateness.
    vaiPara(d, atrasado);
    menu(d, "pm_seleciona_registro")->trigger();
    EXPECT_FALSE(cor(d, atrasado).isValid());
}

TEST_F(ContasPagarJanelaTest, ClearedChequesAreAmongThePaidWithoutBalanceAndPendingOnesAmongThePending) {
    chequeEmitido({.numero = 7, .valor = 45, .vencimento = QDate(2024, 6, 10)});
    chequeEmitido({.numero = 8, .valor = 60, .status = QStringLiteral("Baixado"), .vencimento = QDate(2024, 6, 10)});
    // The clearing date plays the part of the payment date for a cheque: due on 10 June and
    // cleared on 15 June, it shows 5 days late.
    executa("UPDATE MOV_CHEQUE_EMITIDO SET DATA_BAIXA = DATE '2024-06-15' WHERE NUMERO = 8");
    struct Caso {
        int tecla;
        QStringList linhas;  // Doc. Número|Saldo|Data Pagto|Atraso
    };
    // Cheque 8 was issued for 60 but shows a balance of 0,00 once cleared. Cheque 7 keeps its
    // 45,00 and has no payment date, and its 10 days run from the due date to the test's today.
    const Caso casos[] = {
        {Qt::Key_F7, {QStringLiteral("CH 7|45,00||10")}},
        {Qt::Key_F8, {QStringLiteral("CH 8|0,00|15/06/2024|5")}},
        {Qt::Key_F9, {QStringLiteral("CH 7|45,00||10"), QStringLiteral("CH 8|0,00|15/06/2024|5")}},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        d.tecla(c.tecla);
        QStringList r;
        for (int l = 0; l < modelo(d)->rowCount(); ++l) {
            r << numeros(d).value(l) + u'|' + celula(d, l, QStringLiteral("Saldo")) + u'|' +
                     celula(d, l, QStringLiteral("Data Pagto")) + u'|' + celula(d, l, QStringLiteral("Atraso"));
        }
        // Both cheques fall due on the same day, so their order in the grid is not what is tested;
        // sorting makes the comparison independent of it.
        r.sort();
        EXPECT_EQ(r, c.linhas);
    }
    // The last case left the grid on F9, where both cheques are listed, so both lookups find their
    // row.
    EXPECT_EQ(cor(d, linhaDo(d, QStringLiteral("CH"), 8)), QColor(128, 0, 128));
    EXPECT_EQ(cor(d, linhaDo(d, QStringLiteral("CH"), 7)), QColor(Qt::red));
}

TEST_F(ContasPagarJanelaTest, TheViewsAndTheDueDateOrderWhichRunsFromTheLatestAmongThePaid) {
    // The pending titles are stored with the later due date first, so ascending order cannot come
    // out right just from the order of the inserts.
    titulo(1, QDate(2024, 7, 10));
    titulo(2, QDate(2024, 7, 1));
    titulo(3, QDate(2024, 5, 1), 100, 0, kFornecedor, QStringLiteral("NF"), QDate(2024, 5, 1));
    titulo(4, QDate(2024, 6, 1), 100, 0, kFornecedor, QStringLiteral("NF"), QDate(2024, 6, 1));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 2"), QStringLiteral("NF 1")}));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 4"), QStringLiteral("NF 3")})) << "paid: latest due first";
    auto* cabecalho = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"))->horizontalHeader();
    // Emits the header's signal directly, which stands for a click on the column without needing
    // mouse coordinates. Ordering by number runs upwards even among the paid titles.
    cabecalho->sectionClicked(coluna(d, QStringLiteral("Número")));
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 3"), QStringLiteral("NF 4")}));
    cabecalho->sectionClicked(coluna(d, QStringLiteral("Atraso")));
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 3"), QStringLiteral("NF 4")})) << "\"Atraso\" orders nothing";
    // Going back to the due date among the paid titles brings back the descending order, 1 June
    // before 1 May, and not the ascending one of the number column.
    cabecalho->sectionClicked(coluna(d, QStringLiteral("Vencto")));
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 4"), QStringLiteral("NF 3")}));
    // The header of the column that sets the order is written in blue.
    EXPECT_EQ(modelo(d)->headerData(coluna(d, QStringLiteral("Vencto")), Qt::Horizontal, Qt::ForegroundRole)
                  .value<QColor>(),
              QColor(Qt::blue));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 2"), QStringLiteral("NF 1")})) << "pending: ascending again";
    // With paid and pending together the order is ascending by due date: 1 May, 1 June, 1 July, 10
    // July.
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 3"), QStringLiteral("NF 4"), QStringLiteral("NF 2"),
                                       QStringLiteral("NF 1")}));
}

TEST_F(ContasPagarJanelaTest, AFilterSurvivesTheViewsUntilLimparAndComparesDatesAsDates) {
    titulo(1, QDate(2024, 3, 14));
    titulo(2, QDate(2024, 3, 20));
    titulo(3, QDate(2024, 4, 1));
    titulo(4, QDate(2024, 4, 10));
    // Paid, and due inside the range used below: it must stay out of the pending view and turn up
    // under F9 with the filter still in force.
    titulo(5, QDate(2024, 3, 25), 100, 0, kFornecedor, QStringLiteral("NF"), QDate(2024, 3, 25));
    auto j = abre();
    Driver d(j.get());
    ASSERT_EQ(modelo(d)->rowCount(), 4);
    // Opens the filter window with F12, fills in the range and confirms. comJanelas runs the first
    // function, hands the window that opens to the function in the list, and returns the names of
    // the windows that were opened.
    const auto filtra = [&](const QString& inicial, const QString& final_) {
        return comJanelas([&] { d.tecla(Qt::Key_F12); },
                          {[&](Driver& f) {
                              f.digita(QStringLiteral("edtdata_vencimento_inicial"), inicial);
                              f.digita(QStringLiteral("edtdata_vencimento_final"), final_);
                              f.clica(QStringLiteral("btnfiltrar"));
                          }});
    };
    // The dates are chosen so that a comparison as text would fail: "15/03/2024" sorts after
    // "01/04/2024", which would leave the range empty. As dates, title 2 (20 March) and title 3 (1
    // April, the last day itself) are in, while title 1 (14 March) and title 4 (10 April) are out.
    EXPECT_EQ(filtra(QStringLiteral("15/03/2024"), QStringLiteral("01/04/2024")),
              QStringList{QStringLiteral("frmmov_contas_pagar_opcao_filtro")});
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 2"), QStringLiteral("NF 3")}));
    EXPECT_EQ(filtro_relatorio, QString()) << "handed over and emptied";
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 2"), QStringLiteral("NF 5"), QStringLiteral("NF 3")}));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 2"), QStringLiteral("NF 3")}));
    // Left with "Sair": the filter in force stays.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) { f.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 2"), QStringLiteral("NF 3")}));
    // Moves to the view of all titles first, so that the list after the button shows two things:
    // titles 1 and 4 are back because the filter is gone, and the paid title 5 is missing because
    // the view is pending again.
    d.tecla(Qt::Key_F9);
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("NF 1"), QStringLiteral("NF 2"), QStringLiteral("NF 3"),
                                       QStringLiteral("NF 4")}))
        << "no filter, pending view";
}

TEST_F(ContasPagarJanelaTest, TitlesOfTwoSuppliersTurnTheChequeRunsOff) {
    struct Caso {
        const char* nome;
        bool dois_fornecedores;
        bool gravar;
        bool ligados;
    };
    const Caso casos[] = {
        {"one supplier", false, true, true},
        {"two suppliers", true, true, false},
        {"one supplier, no right to save", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, otherwise the titles of the case before would add
        // to the number of suppliers.
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        titulo(1, kHoje);
        titulo(2, kHoje, 100, -1, c.dois_fornecedores ? 34 : kFornecedor);
        // The rights are set before the window is opened, and each case opens a new one.
        direitos(QStringLiteral("frmmov_contas_pagar"), true, c.gravar, true);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(menu(d, "pm_pagamento_cheque_empresa")->isEnabled(), c.ligados);
        EXPECT_EQ(menu(d, "pm_pagamento_cheque_cliente")->isEnabled(), c.ligados);
        // Paying in cash and settling a single title depend on the right to save alone; the number
        // of suppliers matters just for the cheque runs.
        EXPECT_EQ(menu(d, "pm_pagamento_dinheiro")->isEnabled(), c.gravar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnbaixar")), c.gravar);
    }
}

TEST_F(ContasPagarJanelaTest, TheSupplierPanelFollowsTheCursor) {
    executa("UPDATE CAD_PESSOA SET FONE_01 = '1133334444', FOR_NOME_CONTATO_FINANCEIRO = 'JOANA' WHERE CADASTRO = 34");
    // Due first, so it is the row under the cursor when the window opens, and the panel shows
    // FORNECEDOR UM before any move.
    titulo(1, kHoje);
    titulo(2, kHoje.addDays(1), 100, -1, 34);
    executa("UPDATE MOV_CONTAS_PAGAR SET REFERENCIA = 'ALUGUEL', OBSERVACAO = 'JUNHO' WHERE NUMERO = 2");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("lblnome_fornecedor")), QStringLiteral("FORNECEDOR UM"));
    vaiPara(d, linhaDo(d, QStringLiteral("NF"), 2));
    EXPECT_EQ(d.texto(QStringLiteral("lblfornecedor")), QStringLiteral("34"));
    EXPECT_EQ(d.texto(QStringLiteral("lblnome_fornecedor")), QStringLiteral("FORNECEDOR DOIS"));
    EXPECT_EQ(d.texto(QStringLiteral("lblfone_01")), QStringLiteral("1133334444"));
    EXPECT_EQ(d.texto(QStringLiteral("lblcontato_financeiro")), QStringLiteral("JOANA"));
    EXPECT_EQ(d.texto(QStringLiteral("lblreferencia")), QStringLiteral("ALUGUEL"));
    EXPECT_EQ(d.texto(QStringLiteral("lblobservacao")), QStringLiteral("JUNHO"));
}

TEST_F(ContasPagarJanelaTest, EachKindOfDocumentOpensItsWindowOnItsOwnNumber) {
    // The purchase note has 77 as its NUMERO and 1 as its NUMERO_NOTA_FISCAL. The title carries
    // the 1, so the window must be opened on 77, which shows that the number was looked up and not
    // just copied from the title.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
            "VALUES (1, 77, 30, '1', 1)");
    titulo(1, kHoje, 100, -1, kFornecedor, QStringLiteral("NF"));
    titulo(2, kHoje.addDays(1), 100, -1, kFornecedor, QStringLiteral("DS"));
    titulo(3, kHoje.addDays(2), 100, -1, kFornecedor, QStringLiteral("OC"));
    titulo(4, kHoje.addDays(3), 100, -1, kFornecedor, QStringLiteral("NE"));
    executa("UPDATE MOV_CONTAS_PAGAR SET SERIE = '5' WHERE DOCUMENTO = 'NE'");
    chequeEmitido({.numero = 9, .valor = 45});
    struct Caso {
        const char* doc;
        int numero;
        const char* tela;
        int entregue;
    };
    // Just the purchase note is opened on a number other than the one in the grid; the other four
    // kinds hand over the number of the row.
    const Caso casos[] = {
        {"NF", 1, "frmmov_nota_fiscal_compra", 77},
        {"DS", 2, "frmmov_despesa", 2},
        {"OC", 3, "frmmov_ordem_compra", 3},
        {"NE", 4, "frmmov_nota_fiscal_venda", 4},
        {"CH", 9, "frmmov_cheque_emitido", 9},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.doc);
        // Created anew for each case, so a count of 1 means that this document opened this window
        // once.
        TelaSubstituta tela(QString::fromLatin1(c.tela));
        vaiPara(d, linhaDo(d, QString::fromLatin1(c.doc), c.numero));
        // A leftover value planted before the call: the sales note window has to receive an empty
        // text and not this one.
        texto_retorno = QStringLiteral("x");
        menu(d, "pm_visualizar_documento")->trigger();
        EXPECT_EQ(tela.aberturas, 1);
        EXPECT_EQ(numero_documento, c.entregue);
        if (std::string(c.doc) == "NE") {
            EXPECT_EQ(serie_documento, QStringLiteral("5"));
            EXPECT_EQ(modelo_documento_fiscal, QStringLiteral("NFe"));
            EXPECT_EQ(tela.texto_recebido, QString());
        }
        // The global title must name the payables window again after the other window has been
        // shown.
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Contas a Pagar"));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ContasPagarJanelaTest, EnterOnTheGridHandsTheTitleToTheSettlementAndReloads) {
    titulo(5, kHoje);
    executa("UPDATE MOV_CONTAS_PAGAR SET SERIE = '3', PARCELA = 2");
    // Both substitutes live through the three windows of this test, so their counts add up from
    // one part to the next.
    TelaSubstituta baixa(QStringLiteral("frmmov_contas_pagar_baixa_titulo"));
    TelaSubstituta impressao(QStringLiteral("frmmov_contas_pagar_opcao_impressao"));
    auto j = abre();
    Driver d(j.get());
    // Changed after the grid was loaded: the row is still on screen when Enter is pressed, and it
    // leaves the pending view only if the grid is read again.
    executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, ULTIMA_DATA_PAGAMENTO = DATE '2024-06-20'");  // paid elsewhere
    d.foca(QStringLiteral("dbcontas_pagar"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(baixa.aberturas, 1);
    EXPECT_EQ(impressao.aberturas, 0) << "the company does not show the print options";
    // The five globals together make the whole key of the title: document NF, supplier 30, number
    // 5, series 3, instalment 2.
    EXPECT_EQ((QStringList{tipo_documento, QString::number(fornecedor_selecionado), QString::number(numero_documento),
                           serie_documento, QString::number(parcela_titulo)}),
              (QStringList{QStringLiteral("NF"), QStringLiteral("30"), QStringLiteral("5"), QStringLiteral("3"),
                           QStringLiteral("2")}));
    EXPECT_EQ(modelo(d)->rowCount(), 0) << "reloaded";

    empresa("EXIBIR_IMPRESSAO_BAIXAR_CONTA = '2'");
    // A balance above 0 brings the title back to the pending view, so the next window has a row to
    // settle.
    executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 10");
    auto k = abre();
    Driver e(k.get());
    e.foca(QStringLiteral("dbcontas_pagar"));
    e.tecla(Qt::Key_Return);
    EXPECT_EQ(baixa.aberturas, 2);
    EXPECT_EQ(impressao.aberturas, 1);

    // The title still has its balance of 10 and is listed, so the missing right is what keeps
    // Enter from opening the settlement a third time.
    direitos(QStringLiteral("frmmov_contas_pagar"), true, false, false);
    auto m = abre();
    Driver f(m.get());
    f.foca(QStringLiteral("dbcontas_pagar"));
    f.tecla(Qt::Key_Return);
    EXPECT_EQ(baixa.aberturas, 2) << "without the right to save Enter settles nothing";
}

TEST_F(ContasPagarJanelaTest, DeletingATitleTakesItsPaymentsAndOwnChequeAndReversesEveryStatementLine) {
    empresa("LANCAMENTO_RETROATIVO_IT_CONTA = '2'");
    // The balances are taken before any payment, so the checks below work with differences and do
    // not depend on what the accounts held.
    const double caixaAntes = saldoConta(kCaixa);
    const double bancoAntes = saldoConta(kBanco);
    TituloPagarTeste t;
    t.valor = 200;
    // Matches the payments below: 200 less 100 in cash, 30 from the bank and 50 by cheque leaves
    // 20.
    t.saldo = 20;
    tituloPagar(t);
    TituloPagarTeste outro;
    outro.numero = 2;
    tituloPagar(outro);
    pagamentoPagar(t, 1, 100, kCaixa, kDinheiro);
    pagamentoPagar(t, 2, 30, kBanco, kDinheiro);
    chequeEmitido({.numero = 6, .valor = 50});
    pagamentoPagar(t, 3, 50, kBanco, kChequeEmitido, 6);
    pagamentoPagar(outro, 1, 15, kCaixa, kDinheiro);  // stays
    // The cash account has paid 100 for this title and 15 for the other one. The bank has paid 30
    // only: the cheque of 50 is still pending and has not touched the account.
    ASSERT_DOUBLE_EQ(saldoConta(kCaixa), caixaAntes - 115);
    ASSERT_DOUBLE_EQ(saldoConta(kBanco), bancoAntes - 30);
    confereContas();

    auto j = abre();
    Driver d(j.get());
    vaiPara(d, linhaDo(d, QStringLiteral("NF"), 1));
    // The second answer declines the deletion, after which both titles must still be stored.
    messages().answers = {true, false};
    comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); });
    EXPECT_EQ(mensagens(),
              (QStringList{atencao("O Título do Fornecedor já foi Pago Parcialmente ou Integralmente.\rExcluíndo o "
                                   "Título, o sistema irá Estornar os Pagamentos Efetuados."),
                           QStringLiteral("Confirmação: Desejas realmente Excluir o Título do Fornecedor ?")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR")).value(0), QStringLiteral("2"));

    vaiPara(d, linhaDo(d, QStringLiteral("NF"), 1));
    messages().answers = {true, true};
    // The empty function is there for the window that opens during the deletion; the declined
    // attempt above had none to handle.
    comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CONTAS_PAGAR")), QStringList{QStringLiteral("2")});
    // What remains is payment 1 of title 2; the three payments of the deleted title are gone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_CONTAS_PAGAR")), QStringList{QStringLiteral("2|1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")).value(0), QStringLiteral("0"));
    // From 115 paid out, the reversal of 100 leaves the 15 of the other title.
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), caixaAntes - 15) << "the 100.00 payment is reversed";
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), bancoAntes) << "the 30.00 payment is reversed";
    confereContas();
    // Two reversals, for the 100 and the 30. The cheque of 50 has none, as it had put no line in
    // the account to be reversed.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE HISTORICO STARTING WITH 'Estorno '"))
                  .value(0),
              QStringLiteral("2"));
    // The deletion must leave a trace in the audit for the title and for the cheque that went with
    // it.
    const QStringList auditoria = linhasHistorico(
        QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA ORDER BY NUMERO"));
    EXPECT_TRUE(auditoria.contains(QStringLiteral("MOV_CONTAS_PAGAR|Exclusão"))) << auditoria.join(u';').toStdString();
    EXPECT_TRUE(auditoria.contains(QStringLiteral("MOV_CHEQUE_EMITIDO|Exclusão"))) << auditoria.join(u';').toStdString();
    EXPECT_EQ(numeros(d), QStringList{QStringLiteral("NF 2")}) << "reloaded";
}

TEST_F(ContasPagarJanelaTest, AChequeAlreadyClearedStopsTheDeletion) {
    TituloPagarTeste t;
    t.saldo = 50;
    tituloPagar(t);
    chequeEmitido({.numero = 6, .valor = 50, .status = QStringLiteral("Baixado")});
    pagamentoPagar(t, 1, 50, kBanco, kChequeEmitido, 6);
    auto j = abre();
    Driver d(j.get());
    // Both answers are Yes, so the cleared cheque is the one thing that can stop the deletion.
    messages().answers = {true, true};
    // The window that opens shows the state of the cheques of the title, and its name tells that
    // the deletion got as far as checking them.
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}}),
              QStringList{QStringLiteral("frmcons_situacao_cheque_contas_pagar")});
    // Nothing may be half deleted: the title, its payment and the cheque are all still stored.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR")).value(0), QStringLiteral("1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR")).value(0), QStringLiteral("1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")).value(0), QStringLiteral("1"));
}

TEST_F(ContasPagarJanelaTest, ImprimirHandsTheTitleAndItsLastPaymentDateToThePrintOptions) {
    titulo(3, kHoje.addDays(-9), 100, 0, kFornecedor, QStringLiteral("DS"), kHoje.addDays(-2));
    TelaSubstituta impressao(QStringLiteral("frmmov_contas_pagar_opcao_impressao"));
    auto j = abre();
    Driver d(j.get());
    // The title is paid, so it has to be brought up with F8 before the button has a row to print.
    d.tecla(Qt::Key_F8);
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(impressao.aberturas, 1);
    // Read while the print options are open: the global title still names the payables window.
    EXPECT_EQ(impressao.titulo_durante, QStringLiteral("Contas a Pagar"));
    EXPECT_EQ(tipo_documento + u' ' + QString::number(numero_documento), QStringLiteral("DS 3"));
    // The last payment was 2 days ago and the due date 9 days ago, so the check tells the two
    // dates apart.
    EXPECT_EQ(data_pagamento, kHoje.addDays(-2));
}

TEST_F(ContasPagarJanelaTest, KeysOpenTheirWindowsAndTheTitleIsCurrentAfterEach) {
    titulo(1, kHoje);
    TelaSubstituta produto(QStringLiteral("frmcons_produto_individual"));
    TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
    // This substitute stands for a filter window closed without a choice, so the grid must keep
    // its row.
    TelaSubstituta filtro(QStringLiteral("frmmov_contas_pagar_opcao_filtro"));
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(produto.aberturas, 1);
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(historico.aberturas, 1);
    EXPECT_EQ(filtro_relatorio, QString()) << "emptied after the audit lookup";
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(filtro.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Contas a Pagar"));
    EXPECT_EQ(modelo(d)->rowCount(), 1) << "nothing came back: the grid is as it was";
    d.tecla(Qt::Key_F6);
    auto* popup = j->findChild<QMenu*>(QStringLiteral("pm_opcao"));
    EXPECT_TRUE(popup->isVisible());
    // An open menu takes Escape for itself, so it is hidden before the key that is meant to close
    // the window.
    popup->hide();
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

// The last payment row of the title at a cursor, matched on its whole key: the other instalment,
// the other supplier and the other kind of document keep their own.
TEST_F(ContasPagarJanelaTest, TheLastPaymentRowIsTheTitlesOwn) {
    // The defaults give NF, supplier 30, number 1, instalment 1. Each of the next three differs
    // from it in one part of the key, and novo, which differs in the number, gets no payment at
    // all.
    TituloPagarTeste t;
    TituloPagarTeste parcela2;
    parcela2.parcela = 2;
    TituloPagarTeste despesa;
    despesa.documento = QStringLiteral("DS");
    TituloPagarTeste outro;
    outro.fornecedor = 34;
    TituloPagarTeste novo;
    novo.numero = 9;
    for (const TituloPagarTeste* x : {&t, &parcela2, &despesa, &outro, &novo}) {
        tituloPagar(*x);
    }
    // The sequences differ from title to title, so a match on part of the key shows up as a wrong
    // number. If the instalment were ignored, the first title would give 5 instead of 2; if the
    // supplier were ignored, 8.
    pagamentoPagar(t, 1, 10, kCaixa, kDinheiro);
    pagamentoPagar(t, 2, 10, kCaixa, kDinheiro);
    pagamentoPagar(parcela2, 5, 10, kCaixa, kDinheiro);
    pagamentoPagar(despesa, 7, 10, kCaixa, kDinheiro);
    pagamentoPagar(outro, 8, 10, kCaixa, kDinheiro);
    // Declared before the data set that keeps a pointer to it, so that it is destroyed after it.
    db::Provider p(banco(), "MOV_CONTAS_PAGAR");
    p.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente', 1, NULL, NULL, NULL, NULL, NULL)");
    db::ClientDataSet titulos;
    titulos.setProvider(&p);
    titulos.open();
    QStringList r;
    // Orders the rows by the whole key, which fixes the order of the expected list whatever order
    // the procedure returns: DS before NF, supplier 30 before 34.
    titulos.setIndexFieldNames("DOCUMENTO;FORNECEDOR;NUMERO;PARCELA");
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        r << titulos.fieldByName("DOCUMENTO").asString() + u' ' + titulos.fieldByName("FORNECEDOR").asString() + u' ' +
                 titulos.fieldByName("NUMERO").asString() + u'/' + titulos.fieldByName("PARCELA").asString() + u'=' +
                 QString::number(pagar::busca_ultima_sequencia_baixa(titulos));
    }
    // NF 30 9/1 has no payment and gives 0.
    EXPECT_EQ(r, (QStringList{QStringLiteral("DS 30 1/1=7"), QStringLiteral("NF 30 1/1=2"),
                              QStringLiteral("NF 30 1/2=5"), QStringLiteral("NF 30 9/1=0"),
                              QStringLiteral("NF 34 1/1=8")}));
}

// A cash run the database refuses (another workstation holds one of the titles in an open
// transaction after paying part of another) stops with its message and leaves the grid showing
// the stored balances, not the ones the run computed nor the ones loaded before it.
TEST_F(ContasPagarJanelaTest, ARunRefusedByTheDatabaseReloadsTheGridWithTheStoredBalances) {
    // The cash settlement is a window with rights of its own, apart from those of the payables
    // window.
    direitos(QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro"), true, true, true);
    // The due dates put title 1 above title 2 in the grid, which is the order saldos returns.
    titulo(1, kHoje.addDays(1));
    titulo(2, kHoje.addDays(2));
    auto j = abre();
    Driver d(j.get());
    const auto saldos = [&] {
        QStringList r;
        for (int l = 0; l < modelo(d)->rowCount(); ++l) {
            r << celula(d, l, QStringLiteral("Número")) + u'|' + celula(d, l, QStringLiteral("Saldo"));
        }
        return r;
    };
    ASSERT_EQ(saldos(), (QStringList{"1|100,00", "2|100,00"}));

    // A second connection with the same parameters plays the other workstation.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    // Done outside the transaction below and after the grid was loaded, so the stored balance is
    // 60 while the grid still shows 100,00.
    outra.execute("UPDATE MOV_CONTAS_PAGAR SET SALDO = 60, SALDO_LIQUIDO = 60 WHERE NUMERO = 1");
    db::Transaction tx(outra);
    tx.start();
    // Left uncommitted on purpose: the open transaction holds the row of title 2, and its 90 must
    // not be seen by other connections.
    db::Statement st(outra, "UPDATE MOV_CONTAS_PAGAR SET SALDO = 90, SALDO_LIQUIDO = 90 WHERE NUMERO = 2", &tx);
    st.execute();

    d.foca(QStringLiteral("dbcontas_pagar"));
    // F6 opens the popup menu and the key 3 picks the cash settlement in it. The 150,00 is more
    // than either title's 100,00, so the run needs both rows, the held one included.
    const QStringList abertas = comJanelas(
        [&] {
            d.tecla(Qt::Key_F6);
            QTest::keyClick(d.controle<QMenu>(QStringLiteral("pm_opcao")), Qt::Key_3);
        },
        {preencheBaixaDinheiro(QStringLiteral("150,00"))});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro")});
    EXPECT_EQ(mensagens(), QStringList{"Atenção: O Título do Fornecedor foi Alterado por outro Usuário enquanto a "
                                       "Baixa era feita. Os Dados serão Recarregados. Verifique..."});
    // Title 1 shows the 60,00 saved by the other workstation. Title 2 shows 100,00, as neither the
    // uncommitted 90 nor anything the run computed was stored.
    EXPECT_EQ(saldos(), (QStringList{"1|60,00", "2|100,00"})) << "the stored balances, read again";
    // The run is undone as a whole: no payment row may remain, not even for the title that was not
    // held.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR")).value(0), QStringLiteral("0"));
    // The row is held until the checks are done, and the transaction ends before its connection is
    // closed.
    tx.rollback();
    outra.disconnect();
    confereContas();
}

}  // namespace
}  // namespace zx::test
