// A document's due-date list: its rows with what was paid, their colours, and the alteration of
// one title opened from it.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/ui/modelo_grade.h"

#include <QColor>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace vencimentos_receber {

// Opens the due-date list of one document and checks its rows, its colours and the windows reached
// from it by button and by key. SetUp writes the document's key into the session globals, and the
// screen is then opened by name with no arguments, so the titles a test inserts must carry the
// same number to be listed. The helpers build such titles and turn the grid into one text line per
// row. What happens inside a window is checked in handlers passed to comJanelas, which run while
// that window is open.
class VencimentosReceberTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 7;
        serie_documento = QStringLiteral("1");
        // The Alterar button follows this flag when the list opens, so a test that wants it
        // disabled clears the flag before opening the screen.
        permite_gravar_tela = true;
    }
    static ui::ModeloGrade* modelo(Driver& d) {
        return static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model());
    }
    // Each row: instalment, due date, days, paid, balance and colour name ("" for the default).
    static QStringList linhasLista(Driver& d) {
        ui::ModeloGrade* m = modelo(d);
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            // A row without a colour of its own gives an invalid QColor, written as an empty
            // string. Such a line therefore ends in a blank, as in "3 20/06/2024 30  100,00 ",
            // where the double blank is the empty paid column.
            const QVariant cor = m->data(m->index(i, 0), Qt::ForegroundRole);
            l << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(m->data(m->index(i, 0), Qt::DisplayRole).toString(),
                          m->data(m->index(i, 2), Qt::DisplayRole).toString(),
                          m->data(m->index(i, 3), Qt::DisplayRole).toString(),
                          m->data(m->index(i, 6), Qt::DisplayRole).toString(),
                          m->data(m->index(i, 9), Qt::DisplayRole).toString(),
                          cor.value<QColor>().isValid() ? cor.value<QColor>().name() : QString());
        }
        return l;
    }
    static TituloTeste parcela(int p, const QDate& venc) {
        TituloTeste t;
        // Must equal numero_documento from SetUp, or the title falls outside the list. A test that
        // wants a foreign title changes this number afterwards.
        t.numero = 7;
        t.parcela = p;
        t.vencimento = venc;
        return t;
    }
};

// With kHoje at 20/06/2024 the three instalments fall on 10/06, 19/06 and 20/06. The first is paid
// and shows dark magenta although its date has passed, the second is one day overdue and shows
// red, and the third, due today, keeps the default colour.
TEST_F(VencimentosReceberTest, ListsTheDocumentsTitlesWithWhatWasPaidAndColoursThem) {
    TituloTeste paga = parcela(1, kHoje.addDays(-10));
    // A paid title needs its parts to agree: a zero balance, the date of the last payment, and the
    // payment row of 100 that appears in the paid column.
    paga.saldo = 0;
    paga.ultimo_pagamento = kHoje.addDays(-9);
    titulo(paga);
    pagamento(paga, 1, kHoje.addDays(-9), 100);
    titulo(parcela(2, kHoje.addDays(-1)));
    titulo(parcela(3, kHoje));
    // Shares the customer and the due date with a listed title, so the document number is what
    // keeps it out.
    TituloTeste outro = parcela(1, kHoje);
    outro.numero = 8;
    titulo(outro);  // another document: not listed
    QStringList l;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_vencimentos"), nullptr); },
               {[&](Driver& d) {
                   l = linhasLista(d);
                   EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
               }});
    const QString roxo = QColor(Qt::darkMagenta).name(), vermelho = QColor(Qt::red).name();
    EXPECT_EQ(l.join(u'|').toStdString(), QStringList({"1 10/06/2024 30 100,00 0,00 " + roxo, "2 19/06/2024 30  100,00 " + vermelho,
                              "3 20/06/2024 30  100,00 "}).join(u'|').toStdString());
    confereContas();
}

TEST_F(VencimentosReceberTest, AlterarNeedsATitleAndTheRightToSave) {
    TelaSubstituta alteracao(QStringLiteral("frmmov_contas_receber_alteracao"));
    // Reading the messages also empties them, so the comparison below sees just what the click
    // produced.
    mensagens();
    // No title has been inserted, so the button is enabled by the right to save but has nothing to
    // act on: it must answer with a message and leave the alteration window closed.
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_vencimentos"), nullptr); },
               {[](Driver& d) { d.clica(QStringLiteral("btnalterar")); }});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não Existem Títulos a serem Alterados. Verifique...")});
    EXPECT_EQ(alteracao.aberturas, 0);

    permite_gravar_tela = false;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_vencimentos"), nullptr); },
               {[](Driver& d) { EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar"))); }});
}

TEST_F(VencimentosReceberTest, AnAlterationOpensOnTheChosenInstalmentAndTheListShowsItsNewDate) {
    // The alteration window, as far as the list sees it: a window opened on the title key.
    int aberturas = 0;
    // The factory captures a local counter by reference, so it has to be unregistered before this
    // test returns.
    registerScreen(QStringLiteral("frmmov_contas_receber_alteracao"), [&](QWidget* pai) {
        ++aberturas;
        auto j = std::make_unique<QDialog>(pai);
        j->setObjectName(QStringLiteral("frmmov_contas_receber_alteracao"));
        return j;
    });
    titulo(parcela(1, kHoje.addDays(5)));
    titulo(parcela(2, kHoje.addDays(35)));
    QStringList depois;
    int parcela_aberta = 0;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_vencimentos"), nullptr); },
               {[&](Driver& d) {
                   d.foca(QStringLiteral("dbgcontas_receber"));
                   // The list opens on its first row; one step down makes instalment 2 the current
                   // one, and that is the number parcela_titulo must hold when the alteration
                   // opens.
                   d.tecla(Qt::Key_Down);
                   // A nested run: the list stays open beneath while the inner handler plays the
                   // alteration, and the statements after it see the list once the inner window
                   // has closed.
                   comJanelas([&] { d.clica(QStringLiteral("btnalterar")); },
                              {[&](Driver&) {
                                  parcela_aberta = parcela_titulo;
                                  // The alteration moves the due date back to yesterday.
                                  executa("UPDATE MOV_CONTAS_RECEBER SET VENCIMENTO = DATE '2024-06-19' "
                                          "WHERE NUMERO = 7 AND PARCELA = 2");
                              }});
                   // The global title must again be the list's own after the window opened over it
                   // has gone.
                   EXPECT_EQ(titulo_tela_atual, QStringLiteral("Consulta dos Vencimentos"));
                   // Read from the list that was open all along, so the new date can appear only
                   // if the list reloads its rows after the alteration.
                   depois = linhasLista(d);
               }});
    unregisterScreen(QStringLiteral("frmmov_contas_receber_alteracao"));
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(parcela_aberta, 2);
    // Instalment 1 keeps 25/06/2024 and its 30 days. Instalment 2 moved from 25/07 to 19/06, which
    // is six days before 25/06, hence -6, and one day before kHoje, hence red.
    EXPECT_EQ(depois.join(u'|').toStdString(), (QStringLiteral("1 25/06/2024 30  100,00 |") + QStringLiteral("2 19/06/2024 ") + QStringLiteral("-6") +
                                   QStringLiteral("  100,00 ") + QColor(Qt::red).name()).toStdString());
}

}  // namespace vencimentos_receber
}  // namespace zx::test

namespace zx::test {
namespace vencimentos_receber {

TEST_F(VencimentosReceberTest, F2OpensTheProductLookupForConsultation) {
    TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    titulo(parcela(1, kHoje));
    // The key is sent without moving the focus to the grid first, so the shortcut has to work from
    // wherever the focus stands on opening.
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_vencimentos"), nullptr); },
               {[](Driver& d) { d.tecla(Qt::Key_F2); }});
    EXPECT_EQ(produtos.aberturas, 1);
}

TEST_F(VencimentosReceberTest, CtrlHOpensTheAuditHistoryOfTheCurrentTitle) {
    TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
    titulo(parcela(1, kHoje));
    titulo(parcela(2, kHoje.addDays(30)));
    // Emptied so that the text checked below can come only from this key press.
    filtro_relatorio.clear();
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_vencimentos"), nullptr); },
               {[](Driver& d) {
                   d.foca(QStringLiteral("dbgcontas_receber"));
                   // Moves to instalment 2, so a filter built from the first row instead of the
                   // current one would fail the check on the value.
                   d.tecla(Qt::Key_Down);
                   d.tecla(Qt::Key_H, Qt::ControlModifier);
               }});
    EXPECT_EQ(historico.aberturas, 1);
    // Taken while the history window was open: opening it from here leaves the list's title in
    // place.
    EXPECT_EQ(historico.titulo_durante, QStringLiteral("Consulta dos Vencimentos"));
    // The column names are searched with the opening bracket alone, so the check does not depend
    // on what follows each name.
    for (const char* parte : {"[EMPRESA", "[CAIXA", "[DOCUMENTO", "[CLIENTE", "[NUMERO", "[PARCELA"}) {
        EXPECT_TRUE(filtro_relatorio.contains(QString::fromLatin1(parte))) << parte << " in "
                                                                           << filtro_relatorio.toStdString();
    }
    // The instalment is the last value of the pattern: its closing bracket is followed directly by
    // the wildcard and the closing quote.
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("= [2]%'"))) << filtro_relatorio.toStdString();
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("[SERIE"))) << "the listing's key leaves the series out";
}

}  // namespace vencimentos_receber
}  // namespace zx::test
