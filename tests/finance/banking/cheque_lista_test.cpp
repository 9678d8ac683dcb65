// The windows that list one bank account's cheques: the release of deposited customers' cheques
// and the clearing of the company's own, with the date asked and bounded by the emission, the
// date corrected alone, the lists of F7 to F9, and a row moved by another workstation refused.
#include "cheque_ciclo_test.h"

#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace {

// One cheque for each state the lists must tell apart, with helpers that select a grid row and
// press a button while answering its date prompt.
class ListaChequesTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Cheques 1 and 2 are in the bank account, one awaiting release and one released; cheque 3
        // is still in the cash account and must not show in either list.
        chequeRecebido({.numero = 1, .numero_cheque = 1001, .status = QStringLiteral("Depósito Pendente"), .conta = kBanco,
                        .titular = QStringLiteral("TITULAR UM")});
        chequeRecebido({.numero = 2, .numero_cheque = 1002, .status = QStringLiteral("Depósito Liberado"), .conta = kBanco,
                        .titular = QStringLiteral("TITULAR DOIS")});
        chequeRecebido({.numero = 3, .numero_cheque = 1003, .titular = QStringLiteral("NA MAO")});
        // linhasCheque looks for document CH and a number, whether the cheque was received or
        // issued, so number 5 keeps this one's lines apart from those of cheques 1 to 3.
        chequeEmitido({.numero = 5, .conta = kBanco, .numero_cheque = 900, .valor = 80});
        // Puts the emission on the same day as the received cheques' default, so 31 May is the
        // last refused date and 1 June the first accepted in both windows.
        executa("UPDATE MOV_CHEQUE_EMITIDO SET EMISSAO = DATE '2024-06-01' WHERE NUMERO = 5");
    }
    QTableView* grade(Driver& d, const char* nome) { return d.controle<QTableView>(QString::fromLatin1(nome)); }
    QStringList coluna_grade(Driver& d, const char* nome, int c) {
        QCoreApplication::processEvents();
        return textosColuna(grade(d, nome), c);
    }
    void escolhe(Driver& d, const char* nome, int linha) {
        QTableView* g = grade(d, nome);
        // The buttons act on the current row, so a test selects one before pressing them, and
        // again after the list has changed.
        g->setCurrentIndex(g->model()->index(linha, 0));
        QCoreApplication::processEvents();
    }
    // Presses the button; the date prompt is answered with `data`.
    QStringList comData(Driver& d, const char* botao, const QString& data) {
        // Earlier messages are dropped here, so the returned list holds only what this press
        // caused; an empty list means the date was accepted without complaint.
        mensagens();
        comJanelas([&] { d.clica(QString::fromLatin1(botao)); },
                   {[data](Driver& p) {
                       // The date is typed as eight digits, day first: 31052024 is 31 May 2024.
                       p.digita(QStringLiteral("edtprocura"), data);
                       p.clica(QStringLiteral("btnok"));
                   }});
        QCoreApplication::processEvents();
        return mensagens();
    }
};

TEST_F(ListaChequesTest, TheReleaseListsTheAccountsDepositsAndReleasesOnADateNotBeforeTheEmission) {
    // Stays alive for the whole test, since the lookup is asked for as the window is shown.
    TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
    Driver& d = abre(QStringLiteral("frmmov_cheque_recebido_deposito_liberacao"));
    EXPECT_EQ(conta_selecionada, kBanco);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("BANCO"));
    // On opening only the deposits awaiting release are listed: neither cheque 2, already
    // released, nor cheque 3, in another account.
    EXPECT_EQ(coluna_grade(d, "dbcheque_recebido", 7), QStringList{QStringLiteral("TITULAR UM")});
    // F9 lists pending and released deposits together, F8 further down only the released ones.
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(coluna_grade(d, "dbcheque_recebido", 7), (QStringList{QStringLiteral("TITULAR UM"), QStringLiteral("TITULAR DOIS")}));
    auto* m = grade(d, "dbcheque_recebido")->model();
    // Row 1 is the released cheque, and its text is painted purple to set it apart.
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 128));
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // The released row: said, nothing asked.
    escolhe(d, "dbcheque_recebido", 1);
    mensagens();
    d.clica(QStringLiteral("btnliberar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Cheque Depositado do Cliente TITULAR DOIS\njá se encontra Liberado na Conta Bancária. Verifique...")});
    // A day before the emission is refused, the emission itself taken.
    escolhe(d, "dbcheque_recebido", 0);
    EXPECT_EQ(comData(d, "btnliberar", QStringLiteral("31052024")),
              QStringList{QStringLiteral("Atenção: Data da Liberação não pode ser Menor que a Data da Emissão do Cheque. Verifique...")});
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Depósito Pendente"));
    // Taken after the refused date, so the comparison below measures the accepted release alone.
    const QStringList antes = linhasCheque(1);
    EXPECT_TRUE(comData(d, "btnliberar", QStringLiteral("01062024")).isEmpty());
    EXPECT_EQ(coluna(1, "STATUS || '|' || DATA_DEPOSITO_LIBERADO"), QStringLiteral("Depósito Liberado|2024-06-01"));
    const QStringList depois = linhasCheque(1);
    ASSERT_EQ(depois.size(), antes.size() + 1);
    // The bank account 2 is credited with 100. The line is dated today, although the release was
    // given as 1 June; that date is kept on the cheque only. It is searched for, not taken by
    // position, because the lines are sorted by date.
    EXPECT_TRUE(depois.contains(QStringLiteral("2|Depósito Cheque Nº 1001|%1|0|100").arg(QDate::currentDate().toString(Qt::ISODate))));
    // "Alterar" moves only the date.
    d.tecla(Qt::Key_F8);
    // Both cheques are released by now; row 0 is still cheque 1.
    escolhe(d, "dbcheque_recebido", 0);
    EXPECT_TRUE(comData(d, "btnalterar", QStringLiteral("05062024")).isEmpty());
    EXPECT_EQ(coluna(1, "STATUS || '|' || DATA_DEPOSITO_LIBERADO"), QStringLiteral("Depósito Liberado|2024-06-05"));
    // The same lines as before: moving the date from 1 to 5 June neither adds a posting nor
    // changes one.
    EXPECT_EQ(linhasCheque(1), depois);
    confereContas();
}

TEST_F(ListaChequesTest, ARowMovedByAnotherWorkstationIsRefusedNamingItsState) {
    TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
    Driver& d = abre(QStringLiteral("frmmov_cheque_recebido_deposito_liberacao"));
    // The grid was filled before the other connection writes, so the selected row still shows the
    // cheque as awaiting release.
    escolhe(d, "dbcheque_recebido", 0);
    {
        db::Connection outra(banco().params());
        outra.connect();
        // The cheque bounces and returns to account 1, as if another user had handled it
        // meanwhile.
        outra.execute("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Cheque s/ Fundo', CONTA = 1 WHERE NUMERO = 1");
    }
    const double banco_antes = saldoConta(kBanco);
    // The date itself is acceptable, so the refusal can only come from the status, and it names
    // the one now in the database.
    EXPECT_EQ(comData(d, "btnliberar", QStringLiteral("01062024")),
              QStringList{QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Cheque s/ Fundo\".\n\n"
                                         "Somente é Possível Liberar Cheques com Status \"Depósito Pendente\"")});
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Cheque s/ Fundo"));
    // No credit reached the bank for a cheque that is no longer there.
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), banco_antes);
}

TEST_F(ListaChequesTest, AClearingIsPostedOnItsDateAndItsReversalOnTheSameDate) {
    TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
    Driver& d = abre(QStringLiteral("frmmov_cheque_emitido_baixa"));
    EXPECT_EQ(coluna_grade(d, "dbcheque_emitido", 1), QStringList{QStringLiteral("900")});
    escolhe(d, "dbcheque_emitido", 0);
    EXPECT_EQ(comData(d, "btnbaixar", QStringLiteral("31052024")),
              QStringList{QStringLiteral("Atenção: Data da Baixa não pode ser Menor que a Data da Emissão do Cheque. Verifique...")});
    EXPECT_TRUE(comData(d, "btnbaixar", QStringLiteral("01062024")).isEmpty());
    EXPECT_EQ(coluna(5, "STATUS || '|' || DATA_BAIXA", "MOV_CHEQUE_EMITIDO"), QStringLiteral("Baixado|2024-06-01"));
    // The cheque's only line: a debit of 80 in account 2, dated with the clearing date typed and
    // not with today, unlike the release of a deposit.
    EXPECT_EQ(linhasCheque(5), QStringList{QStringLiteral("2|Emissão Cheque Nº 900|2024-06-01|80|0")});
    // Listed as cleared now: "Baixar" says so, "Alterar" moves only the date.
    d.tecla(Qt::Key_F9);
    escolhe(d, "dbcheque_emitido", 0);
    mensagens();
    d.clica(QStringLiteral("btnbaixar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Cheque Emitido p/ FORNECEDOR UM\njá se encontra Baixado na Conta Bancária. Verifique...")});
    EXPECT_TRUE(comData(d, "btnalterar", QStringLiteral("03062024")).isEmpty());
    EXPECT_EQ(coluna(5, "DATA_BAIXA", "MOV_CHEQUE_EMITIDO"), QStringLiteral("2024-06-03"));
    // Still one line: correcting the date posts nothing new.
    EXPECT_EQ(linhasCheque(5).size(), 1);
    // The reversal is dated with the clearing date kept.
    Driver& e = abre(QStringLiteral("frmmov_cheque_emitido_estorno_baixa"));
    // The reversal asks for the record number, 5, and not for the cheque number, 900.
    e.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    e.tecla(Qt::Key_Return);
    EXPECT_EQ(e.texto(QStringLiteral("edtdestinatario")), QStringLiteral("FORNECEDOR UM"));
    messages().answers.clear();
    messages().answers.push_back(true);
    mensagens();
    e.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Realmente Estornar a Baixa do Cheque Emitido na Conta BANCO ?")});
    // The status goes back to Pendente but the clearing date is not erased; it holds the corrected
    // 3 June.
    EXPECT_EQ(coluna(5, "STATUS || '|' || DATA_BAIXA", "MOV_CHEQUE_EMITIDO"), QStringLiteral("Pendente|2024-06-03"));
    // The 80 returns to account 2 as a credit, dated 3 June as corrected, not the 1 June on which
    // the clearing was posted.
    EXPECT_TRUE(linhasCheque(5).contains(QStringLiteral("2|Estorno Cheque Nº 900|2024-06-03|0|80")));
    confereContas();
}

TEST_F(ListaChequesTest, NoAccountChosenClosesTheWindowOnShowAndOnF11) {
    for (const char* tela : {"frmmov_cheque_recebido_deposito_liberacao", "frmmov_cheque_emitido_baixa"}) {
        SCOPED_TRACE(tela);
        {
            // Account 0 stands for leaving the lookup without a choice.
            TelaSubstituta nenhuma(QStringLiteral("frmcons_conta"), 0);
            abre(QString::fromLatin1(tela));
            QCoreApplication::processEvents();
            // Asked once and not again: giving up the choice closes the window.
            EXPECT_EQ(nenhuma.aberturas, 1);
            EXPECT_FALSE(janela_->isVisible());
            EXPECT_EQ(janela_->result(), QDialog::Rejected);
        }
        // Declared outside the block because F11 is pressed after it ends; the driver itself
        // belongs to driver_, so the pointer stays good until the next abre.
        Driver* d = nullptr;
        {
            // This substitute has to be gone before the next one answers 0, hence the block; the
            // window it opened stays visible.
            TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
            d = &abre(QString::fromLatin1(tela));
            QCoreApplication::processEvents();
            EXPECT_TRUE(janela_->isVisible());
        }
        TelaSubstituta nenhuma(QStringLiteral("frmcons_conta"), 0);
        d->tecla(Qt::Key_F11);
        QCoreApplication::processEvents();
        EXPECT_EQ(nenhuma.aberturas, 1);
        // Giving up on F11 also closes the window, even though an account was already chosen and
        // listed.
        EXPECT_FALSE(janela_->isVisible());
    }
}

}  // namespace
}  // namespace zx::test
