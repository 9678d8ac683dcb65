// An entry invoice's payables from end to end through the real windows: the saved invoice's
// "Vencimento" lays its 200.00 out as an own cheque of 120.00 and a customer's cheque of 80.00
// passed on to the supplier, and deleting the own cheque in its window reopens its title. The
// accounts and the payables are checked after every step.

#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace nota_entrada_pagar {

// The invoice fixture's document: invoice 81 of person 1, issued 14/12/2026.
const QDate kEmissaoEntrada(2026, 12, 14);

// Its base is the invoice window's fixture, not ContasPagarTest, so it prepares the receivables
// and the payables itself and borrows the account numbers from ContasReceberTest.
class NotaEntradaPagarTest : public AcoesNotaTest {
protected:
    // The supplier here is person 1, the one on the invoice, and not the supplier 30 that the
    // payables preparation adds.
    static constexpr int kFornecedorNota = 1;
    static constexpr int kBancoConta = ContasReceberTest::kBanco;
    static constexpr int kCofreConta = ContasReceberTest::kCofre;

    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        // The base SetUp may have failed or skipped without stopping this one, and the inserts
        // below need its data.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The receivables come first, in the same order as in ContasPagarTest, because the
        // payables preparation builds on that company.
        preparaContasReceber();
        preparaContasPagar();
        for (const char* tela : {"frmmov_contas_pagar", "frmmov_contas_pagar_condicao_pagamento",
                                 "frmmov_cheque_emitido", "frmmov_cheque_recebido"}) {
            direitos(QString::fromLatin1(tela), true, true, true);
        }
        // This account, the cost centre 71 and the collection instruction 71 below are the ones
        // the test's invoice refers to; the instruction is also typed in the payment window.
        executa(
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
            "TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '02.01.01.01.001', 'COMPRAS', 'Analítico', 'Despesa')");
        executa(
            "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, "
            "'DEPOSITO')");
        executa(
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, "
            "'PAGAR')");
        // A customer's cheque of 80.00 kept in the safe (its arrival posts it there).
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        // Bank 1, agency 0001, account 123 and cheque 900 are what the test types to pick this
        // cheque. Its value and due date are not typed, so the 80 and the 10/01/2027 expected on
        // the second title come from this row.
        executa(
            "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
            "NUMERO_CHEQUE, "
            "CLIENTE, TITULAR, STATUS, VALOR, VENCIMENTO, CONTA) VALUES (1, 1, 1, '0001', '123', "
            "900, 1, "
            "'CLIENTE SP', 'Pendente', 80, DATE '2027-01-10', 3)");
        // Clears what the setup reported, since the test expects an empty list after the payment
        // window.
        mensagens();
    }
    void TearDown() override {
        // The test sets this global to open the cheque window. It is reset here and not at the end
        // of the test, so that it is also cleared when an ASSERT ends the test early.
        numero_documento = 0;
        AcoesNotaTest::TearDown();
    }

    // PARCELA|VENCIMENTO|VALOR|SALDO|SALDO_LIQUIDO|FORMA_PAGAMENTO_NFE of the invoice's payables.
    QStringList titulos() {
        return linhas(
            QStringLiteral(
                "SELECT PARCELA, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, FORMA_PAGAMENTO_NFE "
                "FROM MOV_CONTAS_PAGAR WHERE DOCUMENTO = 'NE' AND NUMERO = 81 AND "
                "FORNECEDOR = %1 ORDER BY PARCELA")
                .arg(kFornecedorNota));
    }
    // PARCELA:SEQ=VALOR_PAGO/FORMA/CONTA/own cheque's number/customer cheque's number.
    QStringList pagamentos() {
        // A payment row has one kind of cheque or the other, so both joins are LEFT and the
        // missing number is shown as 0. Without the COALESCE calls a single null would turn the
        // whole joined text into null. The CAST fixes two decimals, so 120 reads 120.00.
        return linhas(QStringLiteral(
            "SELECT I.PARCELA || ':' || I.SEQ || '=' || CAST(I.VALOR_PAGO AS NUMERIC(12,2)) || '/' "
            "|| "
            "I.FORMA_PAGAMENTO || '/' || I.CONTA || '/' || COALESCE(E.NUMERO_CHEQUE, 0) || '/' || "
            "COALESCE(R.NUMERO_CHEQUE, 0) FROM MOV_IT_CONTAS_PAGAR I "
            "LEFT JOIN MOV_CHEQUE_EMITIDO E ON E.EMPRESA = I.EMPRESA AND E.NUMERO = "
            "I.CHEQUE_EMITIDO "
            "LEFT JOIN MOV_CHEQUE_RECEBIDO R ON R.EMPRESA = I.EMPRESA AND R.NUMERO = "
            "I.CHEQUE_RECEBIDO "
            "WHERE I.NUMERO = 81 ORDER BY I.PARCELA, I.SEQ"));
    }
    // Called after each step that moves money, so that a wrong balance is reported at the step
    // that caused it.
    void confereSaldos() {
        confereContas();
        conferePagar();
    }
};

TEST_F(NotaEntradaPagarTest,
       AnOwnChequeAndAPassedOnChequePayItAndDeletingTheOwnChequeReopensItsTitle) {
    // The clock is fixed at the invoice's issue day, so the dates expected below do not depend on
    // the day the test runs.
    relogio = [] { return QDateTime(kEmissaoEntrada, QTime(10, 0)); };
    // The total of 200.00 equals the two cheques, 120.00 and 80.00, which is why the payment
    // window is expected to save without asking anything.
    grava_nota_teste(81,
                     {{"TIPO_NOTA", "NF"},
                      {"NOTA_FISCAL_ENTRADA", "2"},
                      {"TOTAL_NOTA", 200.0},
                      {"PLANO_CONTAS", "02.01.01.01.001"},
                      {"CENTRO_CUSTO", 71},
                      {"INSTRUCAO_COBRANCA", 71}},
                     {{}}, {});
    mostra(81);

    // "Vencimento": an own cheque of 120.00 on the bank account and the customer's cheque of 80.00.
    QStringList vistos;
    // comJanelas answers the names of the windows that opened, which shows that the payment window
    // came up and no other. vistos is filled inside the action, so it is checked only after this
    // call has returned.
    EXPECT_EQ(
        comJanelas([&] { vistos = executaAcao(&AcoesNotaVenda::btnvencimentoClick); },
                   {[](Driver& c) {
                       c.tecla(Qt::Key_F8);
                       // An EXPECT and not an ASSERT: a row that cannot be typed is recorded as a
                       // failure, but the script goes on to btngravar instead of leaving the
                       // window half worked.
                       EXPECT_TRUE(digitaLinhaGrade(c, QStringLiteral("dbcheque_emitido"),
                                                    {{"CONTA", QString::number(kBancoConta)},
                                                     {"NUMERO_CHEQUE", QStringLiteral("555")},
                                                     {"VENCIMENTO", QStringLiteral("20/01/2027")},
                                                     {"VALOR", QStringLiteral("120,00")}}));
                       c.tecla(Qt::Key_F9);
                       // Only the four fields that identify the cheque are typed, because it is
                       // already stored; the own cheque above is new and needs its due date and
                       // value as well.
                       EXPECT_TRUE(digitaLinhaGrade(c, QStringLiteral("dbcheque_recebido"),
                                                    {{"BANCO", QStringLiteral("1")},
                                                     {"AGENCIA", QStringLiteral("0001")},
                                                     {"NUMERO_CONTA", QStringLiteral("123")},
                                                     {"NUMERO_CHEQUE", QStringLiteral("900")}}));
                       c.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("71"));
                       c.clica(QStringLiteral("btngravar"));
                   }}),
        QStringList{QStringLiteral("frmmov_contas_pagar_condicao_pagamento")});
    EXPECT_EQ(vistos, QStringList());
    EXPECT_EQ(mensagens(), QStringList()) << "the exact total: no question";
    // Each cheque becomes one instalment with the cheque's own due date and value. The own cheque
    // is number 1 although it falls due later (20/01 against 10/01). Both balances are 0 because
    // each cheque pays its whole title. The ASSERT ends the test here if the titles are wrong,
    // since everything below builds on them.
    ASSERT_EQ(titulos(), (QStringList{QStringLiteral("1|2027-01-20|120|0|0|02"),
                                      QStringLiteral("2|2027-01-10|80|0|0|01")}));
    // Read as instalment 1, row 1, 120.00 paid with form 3 from account 2 by own cheque 555 and no
    // customer's cheque; then instalment 2, 80.00 with form 2 from account 3 by customer's cheque
    // 900.
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=120.00/3/2/555/0"),
                                         QStringLiteral("2:1=80.00/2/3/0/900")}));
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT NUMERO_CHEQUE, STATUS, VALOR, FORNECEDOR, REFERENCIA FROM MOV_CHEQUE_EMITIDO")),
        QStringList{QStringLiteral("555|Pendente|120|1|PAGTO DOS TITULOS")});
    // The cheque row itself must carry the passing on: the new status, the day it happened and the
    // supplier who received it.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT STATUS, DATA_CHEQUE_REPASSADO, FORNECEDOR FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("Repassado|2026-12-14|1")});
    // The own cheque reaches the bank's statement only when it clears; the passed-on cheque
    // leaves the safe again.
    EXPECT_DOUBLE_EQ(saldoConta(kBancoConta), 0);
    // The 80 posted when the cheque arrived and the 80 taken out when it was passed on cancel out.
    EXPECT_DOUBLE_EQ(saldoConta(kCofreConta), 0);
    confereSaldos();

    // The own cheque, still pending, deleted in its window: its payment row goes with it and the
    // database gives the title its 120.00 back; the passed-on cheque's payment stays.
    numero_documento =
        linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_EMITIDO WHERE NUMERO_CHEQUE = 555"))
            .value(0)
            .toInt();
    // The window is opened by the internal NUMERO, found through the printed number 555. A missing
    // row gives an empty text and so 0, which stops the test before it opens the window on no
    // cheque.
    ASSERT_GT(numero_documento, 0);
    auto c = criaTela(QStringLiteral("frmmov_cheque_emitido"));
    c->show();
    QCoreApplication::processEvents();
    Driver dc(c.get());
    // Makes sure the window stands on the right cheque before the delete button is pressed.
    EXPECT_EQ(dc.texto(QStringLiteral("edtnumero_cheque")), QStringLiteral("555"));
    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    messages().answers.push_back(true);
    dc.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 1) << "the question only";
    c->reject();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")),
              QStringList{QStringLiteral("0")});
    // Only the row of the own cheque is gone. Instalment 2 keeps its row unchanged, with the same
    // SEQ and account.
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("2:1=80.00/2/3/0/900")});
    // Instalment 1 goes from 0 back to 120 in both SALDO and SALDO_LIQUIDO, while its value and
    // due date stay as they were.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("1|2027-01-20|120|120|120|02"),
                                      QStringLiteral("2|2027-01-10|80|0|0|01")}));
    // With its only payment removed the title must not keep a last payment date.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT ULTIMA_DATA_PAGAMENTO FROM MOV_CONTAS_PAGAR WHERE PARCELA = 1")),
              QStringList{QStringLiteral("<null>")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("Repassado")});
    // Still 0, as before the deletion: the pending cheque had posted nothing to the bank, so there
    // is nothing to give back.
    EXPECT_DOUBLE_EQ(saldoConta(kBancoConta), 0);
    EXPECT_DOUBLE_EQ(saldoConta(kCofreConta), 0);
    confereSaldos();
}

}  // namespace nota_entrada_pagar
}  // namespace zx::test
