// The road of a customer who could not pay: three late titles renegotiated at 2 % into three
// instalments, the term printed, the first instalment paid by the cash run, and then the
// renegotiation deleted: the payment reversed, the three old titles back with their balances,
// and every account's balance the sum of its lines.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "platform/report/preview_window.h"
#include "platform/ui/modelo_grade.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Fixture for a test that drives the real windows against a database and judges the result by SQL.
// SetUp adds the reference rows, rights and printer settings the windows need; antigos() and
// novos() turn the two sets of titles into text rows, so a whole state can be compared in one
// expectation.
class DevedorTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // An ASSERT or a skip in the base SetUp only returns from that function, so it has to be
        // checked here before the inserts run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'NORMAL')");
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'RENEGOCIADO')");
        // Situation 4 is the ordinary state and 9 the one given to renegotiated titles. The
        // expected rows below depend on both numbers.
        empresa("SITUACAO_TITULO = 4, SITUACAO_RENEGOCIACAO_TITULO = 9");
        // The replacement drops the callback it is handed, so no periodic work runs while the test
        // drives the windows.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        for (const char* t : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo_com_dinheiro",
                              "frmmov_contas_receber_baixa_titulo", "frmmov_renegociacao_titulo_cliente"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        // The report library reads this database through the workstation's INI.
        usaImpressoraTermica(pasta_.path());
        empresa("UTILIZA_IMPRESSORA_TERMICA = '1'");
    }
    void TearDown() override {
        // The hook is a global that outlives the fixture, so it is cleared for whatever test runs
        // next.
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }
    // One row per old title, fields joined by "|", ordered by number so that two snapshots compare
    // directly. The renegotiation columns and the situation are included, so a delete that
    // restored only the balances would still be noticed.
    QStringList antigos() {
        return linhas(QStringLiteral("SELECT NUMERO, SALDO, SALDO_LIQUIDO, NUMERO_RENEGOCIACAO_TITULO, "
                                     "VALOR_RENEGOCIACAO_TITULO, JUROS_RENEGOCIACAO_TITULO, SALDO_RENEGOCIACAO_TITULO, "
                                     "SITUACAO_TITULO FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'NF' ORDER BY NUMERO"));
    }
    QStringList novos() {
        return linhas(QStringLiteral("SELECT PARCELA, VENCIMENTO, VALOR, SALDO FROM MOV_CONTAS_RECEBER "
                                     "WHERE DOCUMENTO = 'RE' ORDER BY PARCELA"));
    }
    // Holds the printer settings and the saved PDF; the directory is removed when the fixture is
    // destroyed.
    QTemporaryDir pasta_;
};

TEST_F(DevedorTest, ARenegotiatedDebtPaidInPartAndThenUndone) {
    // 30, 20 and 10 days late on 20/06/2024.
    for (const auto& [numero, valor, dias] : {std::tuple{1, 100.0, 30}, {2, 60.0, 20}, {3, 40.0, 10}}) {
        TituloTeste t;
        t.numero = numero;
        t.valor = valor;
        t.vencimento = kHoje.addDays(-dias);
        titulo(t);
    }
    executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = 4");
    // Taken after the UPDATE, so the snapshot holds situation 4, which the delete must bring back.
    const QStringList antes = antigos();
    const double caixa = saldoConta(kCaixa);

    // The renegotiation: all three picked, interest to today at 2 % (grace 5 days), saved in
    // three instalments; the term printed and the print options left.
    numero_documento = 0;
    auto j = criaTela(QStringLiteral("frmmov_renegociacao_titulo_cliente"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
    d.digita(QStringLiteral("edtemissao"), QStringLiteral("20062024"));
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
    d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
    d.foca(QStringLiteral("edtobservacao"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
               {[](Driver& s) {
                   QTableView* g = s.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
                   // Each row is clicked and then double-clicked at the centre of its first cell.
                   // visualRect gives viewport coordinates, which is why the events go to the
                   // viewport and not to the table.
                   for (int linha = 0; linha < g->model()->rowCount(); ++linha) {
                       const QRect r = g->visualRect(g->model()->index(linha, 0));
                       QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                       QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
                   }
                   s.clica(QStringLiteral("btnselecionar"));
               }});
    // 2.00 + 0.80 + 0.27 of interest.
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("203,07"));

    const QString pdf = pasta_.filePath(QStringLiteral("termo.pdf"));
    // Empties the message log, so the list read after saving holds only what the save said.
    mensagens();
    messages().answers = {true, true, true, true};
    const QStringList abertas = comJanelas(
        [&] {
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
        },
        {[](Driver& c) {
             c.tecla(Qt::Key_F11);
             c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
             c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("3"));
             c.clica(QStringLiteral("btngerar"));
             c.clica(QStringLiteral("btngravar"));
         },
         [&](Driver& v) { static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf); }});
    // Three windows open but only two steps are given; the print options get no input.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmmov_contas_receber_condicao_pagamento"),
                                    QStringLiteral("frmvisualizacao_relatorio"),
                                    QStringLiteral("frmmov_contas_receber_opcao_impressao")}));
    const QStringList ditas = mensagens();
    EXPECT_TRUE(ditas.contains(QStringLiteral("Confirmação: Desejas Imprimir o Termo da Renegociação da Dívida ?")))
        << ditas.join(u'\n').toStdString();
    // If no PDF was saved, the text stays empty and every expectation below fails with its own
    // message.
    const QString termo = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    for (const char* e : {"TERMO DE RENEGOCIAÇÃO", "Nº 1", "MARIA DAS DORES", "1/1", "2/1", "3/1", "200,00"}) {
        EXPECT_TRUE(termo.contains(QString::fromUtf8(e))) << e << "\n" << termo.toStdString();
    }
    // Balances drop to zero while the debt moves to the renegotiation columns: value, interest and
    // their sum, as in 60 + 0.8 = 60.8.
    EXPECT_EQ(antigos(), (QStringList{QStringLiteral("1|0|0|1|100|2|102|9"), QStringLiteral("2|0|0|1|60|0.8|60.8|9"),
                                      QStringLiteral("3|0|0|1|40|0.27|40.27|9")}));
    // 203.07 / 3 is exactly 67.69, so no instalment carries a rounding difference. Due dates
    // advance by calendar month and keep day 20.
    EXPECT_EQ(novos(), (QStringList{QStringLiteral("1|2024-07-20|67.69|67.69"),
                                    QStringLiteral("2|2024-08-20|67.69|67.69"),
                                    QStringLiteral("3|2024-09-20|67.69|67.69")}));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString()) << "a new renegotiation after it";
    // Destroys the window, so the driver d must not be used from here on.
    j.reset();

    // The first instalment paid in cash from the receivables window.
    {
        // Answers the person search with kCliente for as long as this block lasts. Declared before
        // the receivables window, it also outlives it.
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto r = criaTela(QStringLiteral("frmmov_contas_receber"));
        ASSERT_NE(r, nullptr);
        r->show();
        QCoreApplication::processEvents();
        Driver rd(r.get());
        auto* g = rd.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        // The row is found by its content, so the test does not depend on the grid's order; -1
        // means the instalment is not listed and ends the test.
        int linha = -1;
        for (int i = 0; i < m->rowCount(); ++i) {
            if (m->valor(i, "DOCUMENTO").asString() == QLatin1String("RE") && m->valor(i, "PARCELA").asInteger() == 1) {
                linha = i;
            }
        }
        ASSERT_GE(linha, 0);
        g->setCurrentIndex(m->index(linha, 0));
        r->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
        comJanelas([&] { rd.tecla(Qt::Key_F6); },
                   {[](Driver& p) {
                       p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       // The full balance of the instalment, so its SALDO must reach 0 while VALOR
                       // stays 67.69.
                       p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("67,69"));
                       p.tecla(Qt::Key_Return);
                       p.clica(QStringLiteral("btngravar"));
                   }});
    }
    EXPECT_EQ(novos().value(0), QStringLiteral("1|2024-07-20|67.69|0"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), caixa + 67.69);
    confereContas();

    // The renegotiation deleted: the payment taken back, the old titles free with their balances.
    numero_documento = 1;
    j = criaTela(QStringLiteral("frmmov_renegociacao_titulo_cliente"));
    j->show();
    QCoreApplication::processEvents();
    Driver e(j.get());
    // Cleared again because the warning is expected as the first message of the delete.
    mensagens();
    messages().answers = {true, true};
    comJanelas([&e] { e.clica(QStringLiteral("btnexcluir")); });
    EXPECT_EQ(mensagens().value(0), QStringLiteral("Atenção: Excluíndo a Renegociação do Cliente MARIA DAS DORES\no Sistema irá "
                                                   "Estornar todos os Títulos Vinculados a Renegociação"));
    j.reset();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_RENEGOCIACAO_TITULO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(novos(), QStringList());
    // Counts the whole table, so a reversal recorded as an offsetting row would fail here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
    // Equality with the first snapshot covers balances, renegotiation columns and situation
    // together.
    EXPECT_EQ(antigos(), antes);
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), caixa);
    confereContas();
}

}  // namespace
}  // namespace zx::test
