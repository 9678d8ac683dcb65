// The deposit of customers' cheques in hand into a bank account: the rows the list takes or
// refuses, the bank account asked for at the grid and at "Gravar", each cheque written in a
// transaction of its own, and a cheque moved by another workstation meanwhile refused.
#include "cheque_ciclo_test.h"

#include "app/udm.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace {

// Used both to open the window and to name it in the rights checks.
const QString kTela = QStringLiteral("frmmov_cheque_recebido_deposito");
// %1 takes the holder and %2 the status found in the database; the text serves the refusal of a
// typed row and the one at saving.
const QString kRecusaStatus = QStringLiteral(
    "Atenção: O Cheque do Cliente %1\nencontra-se com o Status %2\n\nSomente é possível Depositar Cheques de Clientes "
    "com o Status Pendente. Verifique...");

// Three cheques in hand and one already deposited, with helpers that type a row, read a grid
// column and press "Gravar" with the answer prepared.
class DepositoChequeTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Cheques 1 to 3 keep the defaults, Pendente in account 1, and can be deposited. Their
        // values differ so that a total tells which are listed: 1 and 2 give 150,25.
        chequeRecebido({.numero = 1, .numero_cheque = 1001, .valor = 100, .titular = QStringLiteral("TITULAR UM")});
        chequeRecebido({.numero = 2, .numero_cheque = 1002, .valor = 50.25, .titular = QStringLiteral("TITULAR DOIS")});
        chequeRecebido({.numero = 3, .numero_cheque = 1003, .valor = 30, .titular = QStringLiteral("TITULAR TRES")});
        // Already waiting in the bank account, this is the cheque the list has to refuse.
        chequeRecebido({.numero = 4, .numero_cheque = 1004, .valor = 70, .status = QStringLiteral("Depósito Pendente"),
                        .conta = kBanco, .titular = QStringLiteral("TITULAR QUATRO")});
    }
    Driver& abreComConta(int conta) {
        Driver& d = abre(kTela);
        d.digita(QStringLiteral("edtconta"), QString::number(conta));
        // Enter takes the typed account, which fills the header, and moves on into the grid.
        d.tecla(Qt::Key_Return);
        return d;
    }
    // Bank, agency and account are the same for the cheques of this fixture, so the cheque number
    // alone picks one. The agency and account are typed in lower case although stored as AG1 and
    // CC1.
    bool linha(Driver& d, int cheque) {
        return digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                                {{"BANCO", QStringLiteral("1")},
                                 {"AGENCIA", QStringLiteral("ag1")},
                                 {"NUMERO_CONTA", QStringLiteral("cc1")},
                                 {"NUMERO_CHEQUE", QString::number(cheque)}});
    }
    QStringList grade(Driver& d, int col) {
        // Pending events run first, so that a row dropped or filled in late is already settled
        // when the column is read.
        QCoreApplication::processEvents();
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbcheque_recebido")), col);
    }
    void grava(Driver& d, bool sim = true) {
        // A save refused before its question leaves its answer unused; clearing keeps that answer
        // from being taken by the next save.
        messages().answers.clear();
        messages().answers.push_back(sim);
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
    }
};

TEST_F(DepositoChequeTest, DepositsTheListedChequesIntoTheBankAccountEachWithItsPosting) {
    Driver& d = abreComConta(kBanco);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("BANCO"));
    EXPECT_EQ(d.texto(QStringLiteral("edtagencia")), QStringLiteral("1234-5"));
    ASSERT_TRUE(linha(d, 1001));
    ASSERT_TRUE(linha(d, 1002));
    EXPECT_EQ(grade(d, 1), (QStringList{QStringLiteral("BANCO DO BRASIL"), QStringLiteral("BANCO DO BRASIL")}));
    EXPECT_EQ(grade(d, 2), (QStringList{QStringLiteral("AG1"), QStringLiteral("AG1")}));
    EXPECT_EQ(grade(d, 5), (QStringList{QStringLiteral("100,00"), QStringLiteral("50,25")}));
    EXPECT_EQ(grade(d, 6), (QStringList{QStringLiteral("TITULAR UM"), QStringLiteral("TITULAR DOIS")}));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("150,25"));
    // Counted after the rows are typed, so the difference measured below belongs to the save
    // alone.
    const int antes = contaLinhas();
    mensagens();
    grava(d);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Desejas Realmente Depositar os Cheques dos Clientes para a Conta Bancária ?")});
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        // The account becomes 2, the bank. The deposit date is compared with a fixed day, while
        // the statement line below carries the machine's current date.
        EXPECT_EQ(coluna(n, "STATUS || '|' || CONTA || '|' || DATA_CHEQUE_DEPOSITADO"),
                  QStringLiteral("Depósito Pendente|2|2024-06-20"));
        const QStringList l = linhasCheque(n);
        ASSERT_EQ(l.size(), 2);
        EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("1|Retirada p/ Depósito Cheque Nº %1|%2|").arg(1000 + n).arg(hoje)))
            << l.at(1).toStdString();
        // Row 0 is the history left by the registration, so the deposit's own row is at index 1.
        EXPECT_EQ(historicoCheque(n).value(1), QStringLiteral("Cheque Depositado na Conta Bancária"));
    }
    // One withdrawal per cheque, so two cheques add two lines to the whole statement and not four.
    EXPECT_EQ(contaLinhas(), antes + 2);
    EXPECT_EQ(coluna(3, "STATUS"), QStringLiteral("Pendente"));
    // Audited under the cheque registration, one row per cheque.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA H WHERE H.NOME_TABELA = "
                                             "'MOV_CHEQUE_RECEBIDO' AND H.STATUS = 'Alteração'"))
                  .value(0),
              QStringLiteral("2"));
    // The audit rows name the screen frmmov_cheque_recebido, not the deposit window that made the
    // change, and DISTINCT shows that no other screen is named.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT DISTINCT TELA_SISTEMA FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                             "'MOV_CHEQUE_RECEBIDO'")),
              linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_cheque_recebido'")));
    // The window is empty for the next deposit.
    EXPECT_TRUE(grade(d, 0).isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0,00"));
    confereContas();
}

TEST_F(DepositoChequeTest, ARowIsRefusedOrDroppedByTheChequeItNames) {
    struct Caso {
        const char* nome;
        std::vector<int> digitados;  // the cheque numbers typed, one row each
        QStringList mensagens;
        QStringList ficam;  // the holders listed afterwards
    };
    // A deposited cheque and a repeated one are refused with a message; a number no cheque has is
    // dropped in silence. For the repeated one the first row stays and only the second goes.
    const Caso casos[] = {
        {"a cheque already deposited", {1004}, {kRecusaStatus.arg(QStringLiteral("TITULAR QUATRO"), QStringLiteral("Depósito Pendente"))}, {}},
        {"the same cheque twice",
         {1001, 1001},
         {QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\njá se encontra lançado. Verifique...")},
         {QStringLiteral("TITULAR UM")}},
        {"no registered cheque", {1099}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so the list starts empty and no row of the previous case
        // counts as a repetition.
        Driver& d = abreComConta(kBanco);
        mensagens();
        for (int n : c.digitados) {
            // The result is left unchecked on purpose, since some of these rows are meant to be
            // refused.
            linha(d, n);
        }
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(grade(d, 6), c.ficam);
        // The only cheque that can remain in these cases is 1001, worth 100, so the total is
        // either that or zero.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), c.ficam.isEmpty() ? QStringLiteral("0,00") : QStringLiteral("100,00"));
    }
}

TEST_F(DepositoChequeTest, OnlyABankAccountTakesTheDeposit) {
    const QString naoBancaria = QStringLiteral(
        "Atenção: A Conta CAIXA não é uma Conta Bancária.\nSomente é possível utilizar Contas Bancárias (Conta Corrente "
        "e/ou Aplicação Financeira). Verifique...");
    Driver& d = abreComConta(kCaixa);
    // Shown in the header, refused at the grid's door.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("CAIXA"));
    // Drops what opening the window and typing the account already said, so the next comparison
    // sees only the message of entering the grid.
    mensagens();
    d.foca(QStringLiteral("dbcheque_recebido"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{naoBancaria});
    // The focus is sent back to the account field, so no row can be typed under an account that is
    // not a bank one.
    EXPECT_EQ(d.focado(), QStringLiteral("edtconta"));
    // And at "Gravar", before anything is asked.
    grava(d);
    // The confirmation is absent from the list, which shows that the account is checked before the
    // question.
    EXPECT_EQ(mensagens(), QStringList{naoBancaria});
    // An account that does not exist empties the header.
    d.digita(QStringLiteral("edtconta"), QStringLiteral("77"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QString());
    mensagens();  // Enter went on into the grid, which asked for the account already
    grava(d);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Conta Bancária não Informado ou Inexistente. Verifique...")});
    // Two saves were tried with "yes" prepared, and the cheque still has the status it was
    // registered with.
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Pendente"));
}

TEST_F(DepositoChequeTest, NothingListedOrNoWritesNothing) {
    // An investment account is a bank account too: the refusal here is about the empty list and
    // not about the account.
    Driver& d = abreComConta(kAplicacao);
    mensagens();
    grava(d);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhum Cheque do Cliente foi Informado. Verifique...")});
    ASSERT_TRUE(linha(d, 1001));
    // Answering "no" keeps the typed row in the window, so the user can go on from there.
    grava(d, false);
    EXPECT_EQ(grade(d, 6), QStringList{QStringLiteral("TITULAR UM")});
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Pendente"));
}

TEST_F(DepositoChequeTest, ACodeFieldTakesDigitsOnly) {
    Driver& d = abre(kTela);
    // The letters on both sides of the digit are dropped and the digit is kept, so the field is
    // filtered and not refused whole.
    d.digita(QStringLiteral("edtconta"), QStringLiteral("a2b"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("2"));
}

TEST_F(DepositoChequeTest, ACheckFailingInTheDatabaseLeavesTheOtherChequesDeposited) {
    // The exception has to exist before the trigger that names it is created.
    executa("CREATE EXCEPTION ZX_TESTE_CHEQUE 'cheque recusado'");
    // Only the update of cheque 2 fails, the middle one of the three listed, so the test covers a
    // cheque saved before the failure and one saved after it.
    executa("CREATE TRIGGER ZX_TESTE_CHEQUE FOR MOV_CHEQUE_RECEBIDO BEFORE UPDATE AS BEGIN "
            "IF (NEW.NUMERO = 2) THEN EXCEPTION ZX_TESTE_CHEQUE; END");
    Driver& d = abreComConta(kBanco);
    for (int n : {1001, 1002, 1003}) {
        ASSERT_TRUE(linha(d, n));
    }
    mensagens();
    grava(d);
    const QStringList m = mensagens();
    // The confirmation and a single message for the cheque that failed; the text of the list is
    // printed if the count differs.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Depósito Pendente"));
    EXPECT_EQ(coluna(2, "STATUS || '|' || CONTA"), QStringLiteral("Pendente|1"));
    EXPECT_EQ(coluna(3, "STATUS || '|' || CONTA"), QStringLiteral("Depósito Pendente|2"));
    // Only the registration's posting is left: the withdrawal of the failed deposit did not stay
    // behind without its cheque.
    EXPECT_EQ(linhasCheque(2).size(), 1);
    // The list is emptied even though one cheque failed, so cheque 2 has to be typed again to be
    // deposited.
    EXPECT_TRUE(grade(d, 0).isEmpty());
    confereContas();
}

TEST_F(DepositoChequeTest, WithoutCashFlowControlOnlyTheChequesChange) {
    // The value '1' is the one that turns the postings off, although it reads like a yes.
    empresa("CONTROLA_FLUXO_CAIXA = '1'");
    Driver& d = abreComConta(kBanco);
    ASSERT_TRUE(linha(d, 1001));
    const int antes = contaLinhas();
    grava(d);
    EXPECT_EQ(coluna(1, "STATUS || '|' || CONTA"), QStringLiteral("Depósito Pendente|2"));
    EXPECT_EQ(contaLinhas(), antes);
    // The history stays at the registration's row too: the deposit changes the status and the
    // account of the cheque and adds nothing else here.
    EXPECT_EQ(historicoCheque(1).size(), 1);
}

TEST_F(DepositoChequeTest, AChequePassedOnByAnotherWorkstationMeanwhileIsRefused) {
    Driver& d = abreComConta(kBanco);
    // The row is accepted because the cheque is still Pendente when typed; the change comes
    // between this and the save.
    ASSERT_TRUE(linha(d, 1001));
    {
        // A second connection with the same parameters plays the other workstation, and is gone
        // before "Gravar" is pressed.
        db::Connection outra(banco().params());
        outra.connect();
        outra.execute("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Repassado', FORNECEDOR = 30 WHERE EMPRESA = 1 AND NUMERO = 1");
    }
    const double banco_antes = saldoConta(kBanco);
    mensagens();
    grava(d);
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2);
    // The confirmation comes first and the refusal second, so the status is read again from the
    // database after the answer. The message names Repassado, not the status seen when the row was
    // typed.
    EXPECT_EQ(m.at(1), kRecusaStatus.arg(QStringLiteral("TITULAR UM"), QStringLiteral("Repassado")));
    // The other workstation's status survives, and the account is still 1, not the bank's 2.
    EXPECT_EQ(coluna(1, "STATUS || '|' || CONTA"), QStringLiteral("Repassado|1"));
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), banco_antes);
    EXPECT_EQ(linhasCheque(1).size(), 1);
    confereContas();
}

TEST_F(DepositoChequeTest, RightsDecideWhetherItOpensAndSaves) {
    // The helpers get a function that creates the window, not a window, so they decide when it is
    // built.
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
    confereGravarSegueDireito(kTela, [] { return criaTela(kTela); });
}

}  // namespace
}  // namespace zx::test
