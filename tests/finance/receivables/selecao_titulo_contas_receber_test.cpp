// The selection of a customer's pending titles: their interest to the calculation date, the
// totals, marking, the keys and WHERE text handed back, and the future date.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"
#include "platform/ui/modelo_grade.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace selecao_titulo {

// Opens the selection window for one customer and checks what it shows and what it hands back
// through globals. The customer goes in through cliente_selecionado; the answer comes out in
// confirmado, valor_saldo, titulos_selecionados, filtro_relatorio and data_pagamento. The window
// is modal, so tests act on it from a script given to comJanelas, copy what they read into local
// variables and compare once it has closed. Because the globals outlive a test, SetUp resets the
// ones that a test relies on being untouched.
class SelecaoTituloTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        cliente_selecionado = kCliente;
        confirmado = false;
        // A recognisable text standing for the caller's own filter; finding it unchanged later
        // proves that the window didn't write to it.
        filtro_relatorio = QStringLiteral("DO CHAMADOR");
    }
    // The driver returns the view, while field access by name needs the model behind it.
    static ui::ModeloGrade* modelo(Driver& d) {
        return static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model());
    }
    // Number, days late, current interest and balance of each row, in the list's order.
    static std::string lista(Driver& d) {
        ui::ModeloGrade* m = modelo(d);
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(m->valor(i, "NUMERO").asString(), m->valor(i, "DIAS_ATRAZO").asString(),
                          ui_valor(m->valor(i, "JUROS_ATUAL").asDouble()),
                          ui_valor(m->valor(i, "SALDO_ATUAL").asDouble()));
        }
        return l.join(u' ').toStdString();
    }
    // Two decimals with a point whatever the locale, unlike the window's fields, which show a
    // comma.
    static QString ui_valor(double v) { return QString::number(v, 'f', 2); }
    // Takes the row as currently displayed, so after a sort the same number means another title.
    // The double click toggles the mark: calling it twice on a row leaves that row unmarked.
    static void marca(Driver& d, int linha) {
        QTableView* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Stores a title and returns its description, which pagamento needs when the test goes on to
    // pay it.
    TituloTeste titulo_em(int numero, const QDate& venc, double valor = 100) {
        TituloTeste t;
        t.numero = numero;
        t.vencimento = venc;
        t.valor = valor;
        titulo(t);
        return t;
    }
};

// F2 opens the product lookup; the document behind a coupon's title is that coupon, shown by
// the coupon window on its till, year and number.
TEST_F(SelecaoTituloTest, F2AndTheDocumentOfACouponsTitleOpenTheirWindows) {
    TituloTeste t;
    t.caixa = QStringLiteral("003");
    t.documento = QStringLiteral("CF");
    // For a coupon the series holds the year, which is how the text "2024" comes out as the number
    // 2024 in ano_atual below.
    t.serie = QStringLiteral("2024");
    t.numero = 7;
    titulo(t);
    // Both substitutes have to exist before the selection opens, since they are called while it is
    // still running.
    TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    TelaSubstituta cupom(QStringLiteral("frmmov_cupom_fiscal_consulta"));
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[](Driver& d) {
                   d.tecla(Qt::Key_F2);
                   // Triggers the action itself, without opening the menu it belongs to. No row is
                   // clicked first; the single title listed is the one it applies to.
                   d.janela()->findChild<QAction*>(QStringLiteral("mnivisualizar_produtos"))->trigger();
               }});
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_EQ(cupom.aberturas, 1);
    // The coupon window receives its key through these three globals: till, year and number.
    EXPECT_EQ(documento_referencia, QStringLiteral("003"));
    EXPECT_EQ(ano_atual, 2024);
    EXPECT_EQ(numero_documento, 7);
}

TEST_F(SelecaoTituloTest, ListsThePendingTitlesWithTheirInterestAndTheTotals) {
    titulo_em(1, kHoje.addDays(-31));           // 31 days late, past the grace: 2.07
    titulo_em(2, kHoje.addDays(-3));            // within the 5 days of grace
    titulo_em(3, kHoje.addDays(5), 50);         // to fall due
    // Paid in full, so it must be missing from the list and yet count in the customer's totals.
    TituloTeste pago = titulo_em(4, kHoje.addDays(-40), 30);
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE NUMERO = 4");
    pagamento(pago, 1, kHoje.addDays(-35), 30);
    // Filled inside the script, because the fields can't be read once the window has closed.
    std::map<QString, QString> totais;
    std::string l;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   l = lista(d);
                   for (const char* c : {"edtsaldo", "edtjuros_atual", "edtatraso", "edttotal_titulos", "edtvalor_pago",
                                         "edttaxa_juros", "edtdata_calculo", "edtlimite_crediario", "edtnome_cliente"}) {
                       totais[QString::fromLatin1(c)] = d.texto(QString::fromLatin1(c));
                   }
               }});
    // At 2 % a month title 1 earns 100 x 0.02 x 31 / 30 = 2.07, rounded. Title 2 is late but
    // within the grace, so it shows its days and no interest.
    EXPECT_EQ(l, "1:31:2.07:102.07 2:3:0.00:100.00 3::0.00:50.00");
    // Balance 102.07 + 100 + 50 = 252.07. Overdue 102.07 + 100 = 202.07, which counts the title
    // within the grace and leaves out the one still to fall due. Total of titles 100 + 100 + 50 +
    // 30 = 280.00, the paid one included.
    const std::map<QString, QString> esperados{
        {"edtsaldo", "252,07"},           {"edtjuros_atual", "2,07"},    {"edtatraso", "202,07"},
        {"edttotal_titulos", "280,00"},   {"edtvalor_pago", "30,00"},    {"edttaxa_juros", "2,00"},
        {"edtdata_calculo", "20/06/2024"}, {"edtlimite_crediario", "1.000,00"}, {"edtnome_cliente", "MARIA DAS DORES"},
    };
    EXPECT_EQ(totais, esperados);
    confereContas();
}

TEST_F(SelecaoTituloTest, SelecionarHandsBackTheMarkedKeysTheirBalanceAndAWherePickingExactlyThem) {
    titulo_em(1, kHoje.addDays(-31));
    titulo_em(2, kHoje.addDays(-3));
    titulo_em(3, kHoje.addDays(5), 50);
    // A quote inside a key field: it has to be doubled in the WHERE text, or the statement built
    // from it would break.
    executa("UPDATE MOV_CONTAS_RECEBER SET CAIXA = 'O''K' WHERE NUMERO = 3");
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   // Rows come by due date, so row 2 is title 3. Title 2 is marked and unmarked,
                   // which leaves titles 1 and 3.
                   marca(d, 0);
                   marca(d, 2);
                   marca(d, 1);
                   marca(d, 1);  // a second mark takes it back
                   d.clica(QStringLiteral("btnselecionar"));
               }});
    EXPECT_TRUE(confirmado);
    // 102.07 + 50.00. Compared with a tolerance because the sum is made in floating point.
    EXPECT_NEAR(valor_saldo, 152.07, 1e-9);
    // The quote is single here: the keys carry the stored value and only the SQL text carries the
    // doubled one.
    const std::vector<ChaveTituloReceber> esperadas{
        {1, QStringLiteral("NF"), QStringLiteral("NF"), kCliente, 1, QStringLiteral("1"), 1},
        {1, QStringLiteral("O'K"), QStringLiteral("NF"), kCliente, 3, QStringLiteral("1"), 1}};
    EXPECT_TRUE(titulos_selecionados == esperadas);
    // One bracket per title joined by OR, and an outer bracket around them so that a further AND
    // added by the caller applies to the whole choice. The columns use the alias R, which the
    // caller's query has to give to the table.
    EXPECT_EQ(filtro_relatorio.toStdString(),
              " WHERE (((R.EMPRESA = 1)   AND (R.CAIXA = 'NF')   AND (R.DOCUMENTO = 'NF')   AND (R.CLIENTE = 12)"
              "   AND (R.NUMERO = 1)   AND (R.SERIE = '1')   AND (R.PARCELA = 1))"
              "    OR ((R.EMPRESA = 1)   AND (R.CAIXA = 'O''K')   AND (R.DOCUMENTO = 'NF')   AND (R.CLIENTE = 12)"
              "   AND (R.NUMERO = 3)   AND (R.SERIE = '1')   AND (R.PARCELA = 1)))");
    // Runs the text against the database, since a text that matches the expected one could still
    // be refused or pick other rows.
    EXPECT_EQ(linhas(QStringLiteral("SELECT R.NUMERO FROM MOV_CONTAS_RECEBER R") + filtro_relatorio +
                     QStringLiteral(" ORDER BY R.NUMERO")),
              QStringList({"1", "3"}));
}

TEST_F(SelecaoTituloTest, LeavingOrClearingTheMarksHandsNothingBack) {
    titulo_em(1, kHoje.addDays(-31));
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   marca(d, 0);
                   auto* menu = d.janela()->findChild<QMenu*>(QStringLiteral("ppopcoes"));
                   // The key goes to the control that has the focus, so the grid gets it first.
                   d.foca(QStringLiteral("dbgcontas_receber"));
                   d.tecla(Qt::Key_F5);
                   EXPECT_TRUE(menu->isVisible()) << "F5 shows the options";
                   // An open popup menu takes the mouse in Qt, so it is closed before the button
                   // is clicked.
                   menu->hide();
                   d.clica(QStringLiteral("btnsair"));
               }});
    EXPECT_FALSE(confirmado);
    // A mark had been made, yet leaving by "Sair" keeps the caller's filter as it was.
    EXPECT_EQ(filtro_relatorio, QStringLiteral("DO CHAMADOR"));

    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   marca(d, 0);
                   d.clica(QStringLiteral("btnlimpar"));
                   // "Selecionar" with no mark left counts as no choice: not confirmed, an empty
                   // list and a zero balance, so the caller can't take over keys from an earlier
                   // selection.
                   d.clica(QStringLiteral("btnselecionar"));
               }});
    EXPECT_FALSE(confirmado);
    EXPECT_TRUE(titulos_selecionados.empty());
    EXPECT_DOUBLE_EQ(valor_saldo, 0);
}

TEST_F(SelecaoTituloTest, AnUnknownCustomerClosesTheWindow) {
    cliente_selecionado = 999;
    // Empties the messages recorded so far; the second call then returns just what the window
    // said.
    mensagens();
    // No script is given, because the window is expected to close by itself after the message.
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Cliente não Informado ou Inexistente. Verifique...")});
    EXPECT_FALSE(confirmado);
}

// Ten days ahead every late title is ten days later, and one within the grace starts accruing;
// the marks made before are lost.
TEST_F(SelecaoTituloTest, AFutureDateRaisesTheInterestAndDropsTheMarks) {
    titulo_em(1, kHoje.addDays(-31));
    titulo_em(2, kHoje.addDays(-3));
    std::string antes, depois;
    // Starts as true, so the false expected at the end has to come from the selection and not from
    // the initial value.
    bool confirmadoDepois = true;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   antes = lista(d);
                   marca(d, 0);
                   // A second level of scripts: the date window opens from within the selection,
                   // which stays open and is read again afterwards.
                   comJanelas([&] { d.janela()->findChild<QAction*>(QStringLiteral("mnicalcular_juros"))->trigger(); },
                              {[](Driver& c) {
                                  // The date offered first is the one the list is calculated to,
                                  // the current day.
                                  EXPECT_EQ(c.texto(QStringLiteral("edtdata_futura")), QStringLiteral("20/06/2024"));
                                  c.digita(QStringLiteral("edtdata_futura"), QStringLiteral("30/06/2024"));
                                  c.clica(QStringLiteral("btnok"));
                              }});
                   depois = lista(d);
                   EXPECT_EQ(d.texto(QStringLiteral("edtdata_calculo")), QStringLiteral("30/06/2024"));
                   d.clica(QStringLiteral("btnselecionar"));
                   confirmadoDepois = confirmado;
               }});
    EXPECT_EQ(antes, "1:31:2.07:102.07 2:3:0.00:100.00");
    // 100 x 0.02 x 41 / 30 = 2.73 and 100 x 0.02 x 13 / 30 = 0.87. Once the grace is over interest
    // counts from the due date: the 8 days beyond the 5 of grace would give just 0.53.
    EXPECT_EQ(depois, "1:41:2.73:102.73 2:13:0.87:100.87");
    EXPECT_FALSE(confirmadoDepois);
    // The chosen date is handed back too, so the caller can work with the day the interest was
    // calculated to.
    EXPECT_EQ(data_pagamento, QDate(2024, 6, 30));
}

TEST_F(SelecaoTituloTest, ACustomerChargedNoInterestShowsNone) {
    // Replaces the customer set by SetUp; the title below has to belong to the same one or the
    // list would be empty.
    cliente_selecionado = kIsento;
    TituloTeste t;
    t.cliente = kIsento;
    t.vencimento = kHoje.addDays(-31);
    titulo(t);
    std::string l;
    QString taxa;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   l = lista(d);
                   taxa = d.texto(QStringLiteral("edttaxa_juros"));
               }});
    // The days late are still counted; it is the rate that drops to zero.
    EXPECT_EQ(l, "1:31:0.00:100.00");
    EXPECT_EQ(taxa, QStringLiteral("0,00"));
}

// A column title orders the list and turns blue, as in the receivables window; "Número" orders
// nothing and "Vencto" always goes from the earliest date. Marked rows show a check picture.
TEST_F(SelecaoTituloTest, ColumnTitlesOrderTheListAndMarkedRowsShowACheck) {
    titulo_em(1, kHoje.addDays(-10), 300);
    titulo_em(2, kHoje.addDays(-20), 100);
    titulo_em(3, kHoje.addDays(5), 200);
    // Gives the columns different orders, so a click that sorts by the wrong one is noticed.
    // Document numbers become 3, 2, 1 for titles 1, 2, 3, and the issue dates put title 1 last,
    // title 3 in the middle and title 2 first.
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = 4 - NUMERO, EMISSAO = CASE NUMERO WHEN 1 THEN "
            "DATE '2024-04-01' WHEN 2 THEN DATE '2024-02-01' ELSE DATE '2024-03-01' END");
    // One pair per click: the titles shown in blue and the order of the rows.
    std::vector<std::pair<std::string, std::string>> vistos;
    std::string azulInicial;
    bool marcaSemTexto = false, marcaComFigura = false, outraSemFigura = false;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   ui::ModeloGrade* m = modelo(d);
                   auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
                   // Finds a column by the title the user sees, so the test doesn't depend on
                   // column positions.
                   const auto coluna = [m](const QString& t) {
                       for (int c = 0; c < m->columnCount(); ++c) {
                           if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == t) {
                               return c;
                           }
                       }
                       return -1;
                   };
                   // Collects the blue titles instead of stopping at the first: two of them would
                   // read "Valor,Doc." and fail the comparison.
                   const auto azul = [m] {
                       QStringList l;
                       for (int c = 0; c < m->columnCount(); ++c) {
                           if (m->headerData(c, Qt::Horizontal, Qt::ForegroundRole).value<QColor>() ==
                               QColor(Qt::blue)) {
                               l << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                           }
                       }
                       return l.join(u',').toStdString();
                   };
                   const auto numeros = [m] {
                       QStringList l;
                       for (int i = 0; i < m->rowCount(); ++i) {
                           l << m->valor(i, "NUMERO").asString();
                       }
                       return l.join(u' ').toStdString();
                   };
                   azulInicial = azul();
                   // The order of the clicks matters: "Número" follows "Valor" and "Atrazo"
                   // follows "Emissão", so a title that sorts nothing must repeat the pair before
                   // it.
                   for (const char* t : {"Valor", "Número", "Doc.", "Emissão", "Atrazo", "Saldo", "Vencto"}) {
                       // The header's signal is emitted directly, which needs no mouse position
                       // and works for a column scrolled out of view.
                       Q_EMIT g->horizontalHeader()->sectionClicked(coluna(QString::fromUtf8(t)));
                       vistos.emplace_back(azul(), numeros());
                   }
                   // Sorts by value again so that row 0 is known to be the title of 100.00.
                   Q_EMIT g->horizontalHeader()->sectionClicked(coluna(QStringLiteral("Valor")));
                   marca(d, 0);  // number 2, the least value
                   const int sel = m->colunaDoCampo("SELECIONA_REGISTRO");
                   // The mark is a picture, so the cell's text has to be empty; otherwise the
                   // field's raw value would show beside it.
                   marcaSemTexto = m->data(m->index(0, sel), Qt::DisplayRole).toString().isEmpty();
                   marcaComFigura = !m->data(m->index(0, sel), Qt::DecorationRole).value<QIcon>().isNull();
                   // An unmarked row returns no decoration, not an empty icon.
                   outraSemFigura = !m->data(m->index(1, sel), Qt::DecorationRole).isValid();
                   d.clica(QStringLiteral("btnselecionar"));
               }});
    EXPECT_EQ(azulInicial, "Vencto");
    // "Saldo" gives the order of "Valor" because 20 days of interest on 100.00 don't bring title 2
    // near the 200.00 of title 3. "Vencto" goes by due date: 20 days late, 10 days late, 5 days
    // ahead.
    const std::vector<std::pair<std::string, std::string>> esperados{
        {"Valor", "2 3 1"},
        {"Valor", "2 3 1"},  // "Número" orders nothing
        {"Doc.", "3 2 1"},   // then series and the document's number
        {"Emissão", "1 3 2"},  // the latest issue first
        {"Emissão", "1 3 2"},  // days late: no order
        {"Saldo", "2 3 1"},
        {"Vencto", "2 1 3"},
    };
    EXPECT_EQ(vistos, esperados);
    EXPECT_TRUE(marcaSemTexto);
    EXPECT_TRUE(marcaComFigura);
    EXPECT_TRUE(outraSemFigura);
    // Fatal, as the next line reads the first element.
    ASSERT_EQ(titulos_selecionados.size(), 1U);
    EXPECT_EQ(titulos_selecionados[0].numero, 2);
}

}  // namespace selecao_titulo
}  // namespace zx::test
