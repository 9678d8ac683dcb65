// One invoice's receivables from end to end through the real windows: the saved invoice's
// "Vencimento" lays its total out as cash and two instalments in the payment condition window,
// the cash run settles the first instalment late with its interest, the cheque run settles the
// second with a customer cheque whose excess is kept as an advance, and deleting that cheque
// reopens the title. The accounts are checked after every step.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace percurso_nota_receber {

// The invoice fixture's sale: invoice 80 of customer 1, issued 14/12/2026.
const QDate kEmissao(2026, 12, 14);
// The clock stays on this day from the cash run to the end, so the cheque payment and the posting
// of the advance carry this date too.
const QDate kPagamento(2027, 1, 24);  // ten days after the first instalment fell due

// Builds on the invoice fixture, whose screen actions the test needs, and adds the receivables
// data on top. Only the account numbers are taken from ContasReceberTest, which is not a base
// class here.
class PercursoNotaReceberTest : public AcoesNotaTest {
protected:
    static constexpr int kCliente = 1;
    // The test also writes these accounts as literals: it types account 1 for cash and expects
    // accounts 1 and 3 in the payment rows. A change to either constant has to be matched there.
    static constexpr int kCaixa = ContasReceberTest::kCaixa;
    static constexpr int kCofre = ContasReceberTest::kCofre;
    // Must agree with the account inserted in SetUp and with the literal CONTA = 4 in the query on
    // the account's postings.
    static constexpr int kAdiantamentos = 4;

    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns only from that function, so
        // without this check the statements below would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        preparaContasReceber();
        executa("UPDATE CAD_NATUREZA_OPERACAO SET GERA_DUPLICATA = '2' WHERE CADASTRO = '5102'");
        for (const char* tela : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo_com_dinheiro",
                                 "frmmov_contas_receber_baixa_titulo", "frmmov_cheque_recebido",
                                 "frmmov_adiantamento_recebimento"}) {
            direitos(QString::fromLatin1(tela), true, true, true);
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        // The account opens at 0, so the balance of -15 expected later comes from the advance
        // alone.
        executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES "
                "(1, 4, 'ADIANTAMENTOS', 'Adiantamento', 0)");
        // The replacement drops the callback it receives, so nothing handed to this hook runs
        // between the steps of the test.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        mensagens();
    }
    void TearDown() override {
        // The hook and the document number live outside the fixture and would otherwise carry over
        // into the next test of the same process.
        inicia_tique_contas_receber = nullptr;
        numero_documento = 0;
        AcoesNotaTest::TearDown();
    }

    // PARCELA|VENCIMENTO|VALOR|SALDO of the invoice's titles.
    QStringList titulos() {
        // Ordering by PARCELA fixes the positions the test relies on: titulos().value(1) is
        // instalment 2 and value(2) is instalment 3.
        return linhas(QStringLiteral("SELECT PARCELA, VENCIMENTO, VALOR, SALDO FROM MOV_CONTAS_RECEBER "
                                     "WHERE NUMERO = 80 ORDER BY PARCELA"));
    }
    // PARCELA:SEQ=DATA_PAGAMENTO/VALOR_PAGO/JUROS_PAGO/FORMA/CONTA/cheque's NUMERO_CHEQUE.
    QStringList pagamentos() {
        // The LEFT JOIN keeps the cash payments, which have no cheque, and COALESCE turns their
        // missing number into 0; in standard SQL a null operand would make the whole concatenated
        // text null. The casts fix two decimals. CHEQUE_RECEBIDO matches the cheque record's
        // NUMERO, while the number printed is NUMERO_CHEQUE, such as 905.
        return linhas(QStringLiteral(
            "SELECT I.PARCELA || ':' || I.SEQ || '=' || I.DATA_PAGAMENTO || '/' || "
            "CAST(I.VALOR_PAGO AS NUMERIC(12,2)) || '/' || "
            "CAST(I.JUROS_PAGO AS NUMERIC(12,2)) || '/' || I.FORMA_PAGAMENTO || '/' || I.CONTA || '/' || "
            "COALESCE(C.NUMERO_CHEQUE, 0) FROM MOV_IT_CONTAS_RECEBER I LEFT JOIN MOV_CHEQUE_RECEBIDO C ON "
            "C.EMPRESA = I.EMPRESA AND C.NUMERO = I.CHEQUE_RECEBIDO WHERE I.NUMERO = 80 ORDER BY I.PARCELA, I.SEQ"));
    }
    std::unique_ptr<QDialog> contasReceber() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Marks the list's row of the instalment.
    static void marca(Driver& d, int parcela) {
        // Every row is visited instead of stopping at the first match, so a title listed twice
        // fails the count just as a missing one does. The row is made current before the action is
        // triggered.
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        int achadas = 0;
        for (int l = 0; l < m->rowCount(); ++l) {
            if (m->valor(l, "PARCELA").asInteger() == parcela) {
                g->setCurrentIndex(m->index(l, 0));
                QCoreApplication::processEvents();
                d.janela()->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
                ++achadas;
            }
        }
        ASSERT_EQ(achadas, 1) << "instalment " << parcela << " listed once";
    }
};

// The steps share one database and build on each other, so the expected balances are running
// totals: 30, then 65.23 in cash.
TEST_F(PercursoNotaReceberTest, AnInvoicesInstalmentsPaidLateInCashAndByAChequeWhoseDeletionReopensTheTitle) {
    // The saved invoice's "Vencimento" on the day of the sale: 30.00 in cash, 70.00 in two
    // instalments.
    relogio = [] { return QDateTime(kEmissao, QTime(10, 0)); };
    grava_nota_teste(80, {{"TIPO_NOTA", "NF"}, {"TOTAL_NOTA", 100.0}}, {{}}, {});
    mostra(80);
    QStringList vistos;
    // comJanelas returns the names of the windows that opened, so the action's own result has to
    // come out through the captured vistos.
    EXPECT_EQ(comJanelas([&] { vistos = executaAcao(&AcoesNotaVenda::btnvencimentoClick); },
                         {[](Driver& c) {
                             c.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
                             c.digita(QStringLiteral("edtvalor_dinheiro"), QStringLiteral("30,00"));
                             c.tecla(Qt::Key_F11);
                             // The 70.00 left after the cash is split in two instalments of 35.00,
                             // the first due on this date and the second a month later, on
                             // 14/02/2027.
                             c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("14/01/2027"));
                             c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("2"));
                             c.clica(QStringLiteral("btngerar"));
                             c.clica(QStringLiteral("btngravar"));
                         }}),
              QStringList{QStringLiteral("frmmov_contas_receber_condicao_pagamento")});
    EXPECT_EQ(vistos, QStringList());
    // The cash part takes PARCELA 1 and is already settled, so the two instalments on credit are
    // numbers 2 and 3. This is an ASSERT because the later steps mark titles by those numbers.
    ASSERT_EQ(titulos(), (QStringList{QStringLiteral("1|2026-12-14|30|0"), QStringLiteral("2|2027-01-14|35|35"),
                                      QStringLiteral("3|2027-02-14|35|35")}));
    // DISTINCT giving a single row shows that all three titles carry the same customer.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT CLIENTE FROM MOV_CONTAS_RECEBER WHERE NUMERO = 80")),
              QStringList{QString::number(kCliente)});
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1:1=2026-12-14/30.00/0.00/1/1/0")});
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 30);
    confereContas();

    // Ten days after the first instalment fell due the customer pays it in cash, with interest:
    // 2 % a month over 35.00 for 10 days.
    relogio = [] { return QDateTime(kPagamento, QTime(10, 0)); };
    // One list window serves both the cash and the cheque run, so the second marca also shows that
    // instalment 3 is still listed after the first payment.
    auto j = contasReceber();
    Driver d(j.get());
    marca(d, 2);
    QString saldoMostrado;
    comJanelas([&] { d.tecla(Qt::Key_F6); }, {[&](Driver& p) {
                   p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
                   p.tecla(Qt::Key_Return);
                   p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
                   p.tecla(Qt::Key_Return);
                   // The balance is read before the amount is typed, so it is the window's own
                   // figure and not an echo of the input.
                   saldoMostrado = p.texto(QStringLiteral("edtsaldo"));
                   // 2 % of 35.00 is 0.70 a month; ten of thirty days give 0.2333, rounded to
                   // 0.23, so 35.23 settles the title in full.
                   p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("35,23"));
                   p.tecla(Qt::Key_Return);
                   p.clica(QStringLiteral("btngravar"));
               }});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(saldoMostrado, QStringLiteral("35,23"));
    // VALOR_PAGO includes the interest, 35.00 + 0.23, while the title itself keeps its value of
    // 35.
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=2026-12-14/30.00/0.00/1/1/0"),
                                         QStringLiteral("2:1=2027-01-24/35.23/0.23/1/1/0")}));
    EXPECT_EQ(titulos().value(1), QStringLiteral("2|2027-01-14|35|0"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 65.23);
    confereContas();

    // The second instalment paid by a cheque of 50.00; the 15.00 over it kept as an advance
    // through the advance window, on the advance account.
    marca(d, 3);
    // The three scripts answer the windows in the order they open: the cheque payment, the choice
    // about the excess, then the advance.
    EXPECT_EQ(comJanelas([&] { d.janela()->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                         {[](Driver& c) {
                              EXPECT_TRUE(digitaChequeGrade(c, 1, QStringLiteral("0001"), QStringLiteral("123"), 905,
                                                            QStringLiteral("50,00"), kCofre,
                                                            QStringLiteral("24/02/2027")));
                              c.clica(QStringLiteral("btngravar"));
                          },
                          [](Driver& e) {
                              e.clica(QStringLiteral("chkadiantamento"));
                              e.clica(QStringLiteral("btnvoltar"));
                          },
                          [](Driver& a) {
                              a.digita(QStringLiteral("edtconta_adiantamento"), QString::number(kAdiantamentos));
                              // Moving the focus takes it off the account field before F10 is
                              // pressed, so that field has been left by the time the window saves.
                              a.foca(QStringLiteral("edthistorico"));
                              a.foca(QStringLiteral("btngravar"));
                              a.tecla(Qt::Key_F10);
                              QCoreApplication::processEvents();
                          }}),
              (QStringList{QStringLiteral("frmmov_contas_receber_baixa_titulo_com_cheque_recebido"),
                           QStringLiteral("frmselecao_cheque_recebido_valor_maior_saldo"),
                           QStringLiteral("frmmov_adiantamento_recebimento")}));
    EXPECT_EQ(mensagens(), QStringList());
    // The title takes only its 35.00 of the 50.00 cheque, and no interest, as it is paid before
    // its due date of 14/02/2027.
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=2026-12-14/30.00/0.00/1/1/0"),
                                         QStringLiteral("2:1=2027-01-24/35.23/0.23/1/1/0"),
                                         QStringLiteral("3:1=2027-01-24/35.00/0.00/2/3/905")}));
    EXPECT_EQ(titulos().value(2), QStringLiteral("3|2027-02-14|35|0"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CHEQUE, VENCIMENTO, VALOR, STATUS, CLIENTE, VALOR_ADIANTAMENTO "
                                    "FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("905|2027-02-24|50|Pendente|1|15")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CLIENTE, VALOR, CONTA_ADIANTAMENTO FROM MOV_ADIANTAMENTO_RECEBIMENTO")),
              QStringList{QStringLiteral("1|1|15|4")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT DEBITO, CREDITO, REFERENCIA, DATA FROM CAD_IT_CONTA WHERE CONTA = 4")),
              QStringList{QStringLiteral("15|0|Adiantamento de Recebimento número 1 do cliente (1)CLIENTE SP|2027-01-24")})
        << "the invoice's customer named on the advance's posting";
    EXPECT_DOUBLE_EQ(saldoConta(kAdiantamentos), -15) << "the advance account debited with the excess";
    confereContas();
    // The Driver d still points at this window, so it must not be used after the reset.
    j->reject();
    j.reset();

    // The cheque, still "Pendente", deleted in its window: its payment row goes and the second
    // instalment is open again; the cash payments stay.
    numero_documento =
        linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO WHERE NUMERO_CHEQUE = 905")).value(0).toInt();
    // An empty query result would become 0 here. The number has to be set before the cheque window
    // is created, which opens on that record, as the check of 905 confirms.
    ASSERT_GT(numero_documento, 0);
    auto c = criaTela(QStringLiteral("frmmov_cheque_recebido"));
    c->show();
    QCoreApplication::processEvents();
    Driver dc(c.get());
    EXPECT_EQ(dc.texto(QStringLiteral("edtnumero_cheque")), QStringLiteral("905"));
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    messages().answers.push_back(true);
    dc.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 1) << "the question only";
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=2026-12-14/30.00/0.00/1/1/0"),
                                         QStringLiteral("2:1=2027-01-24/35.23/0.23/1/1/0")}));
    // Only instalment 3 gets its balance of 35 back; instalment 2, paid in cash, stays at 0.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("1|2026-12-14|30|0"), QStringLiteral("2|2027-01-14|35|0"),
                                      QStringLiteral("3|2027-02-14|35|35")}));
    // The cheque was posted to account 3, so deleting it leaves the cash at 30.00 + 35.23.
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 65.23);
    c->reject();
    confereContas();
}

}  // namespace percurso_nota_receber
}  // namespace zx::test
