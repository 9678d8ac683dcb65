// Transfers between accounts through their window: the two lines of a new transfer and the
// company's accounting switch, a change reversing the stored version, deletions that return both
// accounts to where they were (transfers whose lines carry the number and older ones whose lines
// do not), the checks of "Gravar", the transaction date behind its switch, the account fields'
// keys, the record lock, the right to delete, a refused save, and the lookup of transfers.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/geradores.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/fixture_pagar.h"
#include "forms/estado_consulta.h"
#include "forms/janela_movimento.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

// Name under which criaTela opens the transfer window once SetUp has registered it. The texts
// below are mostly compared whole, so their prefix and punctuation count.
const QString kTela = QStringLiteral("frmmov_extrato_financeiro_transferencia");
const QString kConfirma =
    QStringLiteral("Confirmação: Deseja realmente fazer a transferência entre as contas?");
// Asked wherever lines are about to be reversed: on a change, after kConfirma, and on the deletion
// of an older transfer, after kExcluiEstorna.
const QString kEstorna = QStringLiteral(
    "Confirmação: Há uma transferência anterior, a mesma será estornada. Tem certeza?");
const QString kSucesso = QStringLiteral("Atenção: Transferência realizada com sucesso.");
const QString kCancelada = QStringLiteral("Atenção: A operação foi cancelada.");
// The question tells which way a deletion goes: this one where the lines carry the transfer's
// number and are removed, kExcluiEstorna where they do not and are countered by reversal lines.
const QString kExcluiNumeradas = QStringLiteral(
    "Confirmação: A exclusão da transferência entre contas irá excluir também os lançamentos do "
    "extrato financeiro."
    "\n\nDeseja realmente excluir esta transferência?");
const QString kExcluiEstorna = QStringLiteral(
    "Confirmação: A exclusão da transferência entre contas irá estornar os lançamentos no extrato "
    "financeiro."
    "\n\nDeseja realmente excluir esta transferência?");
const QString kInexistente =
    QStringLiteral("Atenção: Número da transferência não informado ou inexistente. Verifique...");

// The tests work the window through a Driver and judge mainly by reading the tables back. Accounts
// 1, 2 and 3 are kCaixa, kBanco and kCofre, and a balance is credits less debits, so it may be
// negative. Answers to questions are queued before the action that asks them; messages are read
// after it, and reading empties their record.
class TransferenciaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        // Both are globals shared with the windows; a value left by a former test would still be
        // there when this one opens its window.
        numero_documento = 0;
        codigo_retorno = 0;
    }
    void TearDown() override {
        numero_documento = 0;
        // Ctrl+H in the transfer window leaves its filter in this global, so it is emptied for the
        // next test.
        filtro_relatorio.clear();
        ContasPagarTest::TearDown();
    }

    // criaTela returns a plain dialog, while the tests also need the movement window's own
    // members, such as emEdicao and registro.
    static std::unique_ptr<forms::JanelaMovimento> abre() {
        std::unique_ptr<QDialog> tela = criaTela(kTela);
        auto* movimento = dynamic_cast<forms::JanelaMovimento*>(tela.get());
        EXPECT_NE(movimento, nullptr) << "a movement window";
        // A unique_ptr does not convert to one of a derived type, so ownership is moved by hand:
        // tela lets go and j takes the same object, which keeps a single owner.
        tela.release();
        std::unique_ptr<forms::JanelaMovimento> j(movimento);
        j->show();
        // Lets the events queued by showing the window run before a test looks at it. The messages
        // of the opening are then dropped, so a test's first reading holds its own.
        QCoreApplication::processEvents();
        mensagens();
        return j;
    }
    // Fills in a whole transfer. The reference is typed in lower case, while the stored rows and
    // lines are expected in capitals.
    static void digita(Driver& d, int origem, int destino, const QString& valor,
                       const QString& referencia = QStringLiteral("dinheiro para o banco")) {
        d.digita(QStringLiteral("edtconta_origem"), QString::number(origem));
        d.digita(QStringLiteral("edtconta_destino"), QString::number(destino));
        d.digita(QStringLiteral("edtvalor"), valor);
        d.digita(QStringLiteral("edtreferencia"), referencia);
        // Moves out of the last field typed so that what the window does on leaving a field has
        // happened before the caller goes on.
        d.foca(QStringLiteral("edtconta_origem"));
    }
    // "Gravar" by F10 on the button, the questions answered in turn.
    static void grava(Driver& d, std::deque<bool> respostas = {true, true}) {
        // Two answers cover the longer course: a new transfer uses one, for kConfirma, and a
        // change uses both, the second for kEstorna.
        messages().answers = std::move(respostas);
        // Focusing the button also makes the window leave the field edited last, before the key
        // arrives.
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        // What was not used is dropped; otherwise the second yes offered to a new transfer would
        // answer a question asked by a later step.
        messages().answers.clear();
    }
    // The field emptied as the user does it: its text selected and deleted, then left.
    static void apaga(Driver& d, const QString& campo) {
        d.foca(campo);
        d.controle<QLineEdit>(campo)->selectAll();
        QTest::keyClick(d.controle<QLineEdit>(campo), Qt::Key_Delete);
        // Leaving needs another field to go to: edtvalor goes to edtreferencia, the other fields
        // go to edtvalor.
        d.foca(QStringLiteral("edtvalor") == campo ? QStringLiteral("edtreferencia")
                                                   : QStringLiteral("edtvalor"));
    }
    // The transfer is loaded when the number field is left, so the second call is the one that
    // brings it up. It is then shown read-only until "Alterar".
    static void mostra(Driver& d, int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtvalor"));
    }
    static void altera(Driver& d, int numero) {
        mostra(d, numero);
        d.clica(QStringLiteral("btnalterar"));
    }
    // Messages raised by showing the transfer are dropped before the click, so the caller reads
    // those of the deletion. A numbered transfer asks one question; an older one asks two, the
    // second about the reversal.
    static void exclui(Driver& d, int numero, std::deque<bool> respostas) {
        mostra(d, numero);
        mensagens();
        messages().answers = std::move(respostas);
        d.clica(QStringLiteral("btnexcluir"));
        messages().answers.clear();
    }
    // The statement lines: account, debit, credit, history, reference, transfer and date, by
    // account and SEQ.
    QStringList lancamentos() {
        // Not narrowed to one transfer, so an unexpected line from anywhere shows up. A line reads
        // "1|100|0|TRANSFERENCIA|DINHEIRO PARA O BANCO|1|2024-06-20": account 1 debited 100 by
        // transfer 1.
        return linhas(QStringLiteral(
            "SELECT CONTA, DEBITO, CREDITO, HISTORICO, REFERENCIA, TRANSFERENCIA, DATA "
            "FROM CAD_IT_CONTA ORDER BY CONTA, SEQ"));
    }
    QStringList transferencias() {
        // DATA and DATA_TRANSACAO are separate columns and may differ. The amount is field 4
        // counting from 0, the one the tests cut out with section(u'|', 4, 4).
        return linhas(
            QStringLiteral("SELECT NUMERO, DATA, CONTA_ORIGEM, CONTA_DESTINO, VALOR, REFERENCIA, "
                           "DATA_TRANSACAO FROM MOV_TRANSF_ENTRE_CONTAS ORDER BY NUMERO"));
    }
    // Accounts 1 and 2 start at 100.00 each, from a line dated before any transfer.
    void saldosIniciais() {
        for (int conta : {kCaixa, kBanco}) {
            // One credit of 100 per account. Balances then count from there: a transfer of 100
            // from the till leaves it at 0 and the bank at 200.
            executa(
                "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, "
                "DEBITO, CREDITO, "
                "SALDO) VALUES (1, " +
                std::to_string(conta) +
                ", 0, DATE '2024-06-01', 'SALDO INICIAL', 'ABERTURA', 0, 100, 0)");
        }
    }
    // A transfer recorded before its lines carried its number: the row and its two lines.
    void transferenciaAntiga(int numero, int origem, int destino, double valor) {
        const std::string n = std::to_string(numero);
        const std::string v = std::to_string(valor);
        executa(
            "INSERT INTO MOV_TRANSF_ENTRE_CONTAS (EMPRESA, NUMERO, DATA, CONTA_ORIGEM, "
            "CONTA_DESTINO, VALOR, "
            "REFERENCIA, DATA_TRANSACAO) VALUES (1, " +
            n + ", DATE '2024-06-10', " + std::to_string(origem) + ", " + std::to_string(destino) +
            ", " + v + ", 'ANTIGA', DATE '2024-06-10')");
        // TRANSFERENCIA is missing from the column list of both lines and so stays null, which is
        // what marks the transfer as an older one. The destination is credited and the origin
        // debited, as the window does with the accounting switch off.
        executa(
            "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
            "CREDITO, SALDO) "
            "VALUES (1, " +
            std::to_string(destino) + ", 0, DATE '2024-06-10', 'TRANSFERENCIA', 'ANTIGA', 0, " + v +
            ", 0)");
        executa(
            "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
            "CREDITO, SALDO) "
            "VALUES (1, " +
            std::to_string(origem) + ", 0, DATE '2024-06-10', 'TRANSFERENCIA', 'ANTIGA', " + v +
            ", 0, 0)");
        // Rows inserted by hand do not move the generator. With 5 stored and 1 next in turn, the
        // loop takes 1 to 5 and stops once 6 is next, so a new transfer cannot meet a stored
        // number.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_TRANSF_ENTRE_CONTAS")) <=
               numero) {
            gera_proximo_codigo(banco(), QStringLiteral("MOV_TRANSF_ENTRE_CONTAS"));
        }
    }
    // The audit entries of the transfers in order, joined by commas: stored, changed and deleted
    // gives "Inclusão,Alteração,Exclusão".
    QString auditoria() {
        return linhasHistorico(
                   QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_TRANSF_ENTRE_CONTAS' ORDER BY NUMERO"))
            .join(u',');
    }
};

// The day the tests take as today, as it ends the expected rows and lines.
const QString kDia = QStringLiteral("|2024-06-20");

// A new transfer: the destination's "in" line and the origin's "out" line, both carrying the
// transfer's number and reference, whatever the origin's balance; the company's accounting
// switch swaps the columns; one account for both leaves its balance as it was; the lines are
// written whether the company keeps its cash flow or not.
TEST_F(TransferenciaTest, ANewTransferPostsTheDestinationsInLineAndTheOriginsOutLine) {
    struct Caso {
        const char* nome;
        const char* contabil;
        const char* fluxo;
        int origem, destino;
        QStringList linhas;
        double saldo_origem, saldo_destino;
    };
    // Shared tail of the expected lines, put after "account|debit|credit". The 1 is the transfer's
    // number.
    const QString r = QStringLiteral("|TRANSFERENCIA|DINHEIRO PARA O BANCO|1") + kDia;
    // With the switch off the origin is debited to -100 and the destination credited to 100; with
    // it on, columns and signs swap. When both sides are account 3 the balance nets to 0, and
    // since its lines are ordered by SEQ, the case also shows that the destination's line is
    // written first.
    const Caso casos[] = {
        {"switch off",
         "1",
         "2",
         kCaixa,
         kBanco,
         {QStringLiteral("1|100|0") + r, QStringLiteral("2|0|100") + r},
         -100,
         100},
        {"switch on",
         "2",
         "2",
         kCaixa,
         kBanco,
         {QStringLiteral("1|0|100") + r, QStringLiteral("2|100|0") + r},
         100,
         -100},
        {"cash flow not kept",
         "1",
         "1",
         kCaixa,
         kBanco,
         {QStringLiteral("1|100|0") + r, QStringLiteral("2|0|100") + r},
         -100,
         100},
        // The destination's line first.
        {"one account",
         "1",
         "2",
         kCofre,
         kCofre,
         {QStringLiteral("3|0|100") + r, QStringLiteral("3|100|0") + r},
         0,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no transfer and number 1. lancamentos() reads the whole statement,
        // so the expected lines also need those of the case before to go together with their row.
        executa("DELETE FROM MOV_TRANSF_ENTRE_CONTAS");
        executa("SET GENERATOR MOV_TRANSF_ENTRE_CONTAS_001 TO 0");
        // Set before the window is opened, so that opening and saving both work under the switches
        // of this case.
        empresa(std::string("UTILIZA_FINANCEIRO_CONTABIL = '") + c.contabil +
                "', CONTROLA_FLUXO_CAIXA = '" + c.fluxo + "'");
        auto j = abre();
        Driver d(j.get());
        // The number shown is the next one but not yet taken; a save declined by the user leaves
        // it at 1, as the test of the checks confirms.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtconta_origem"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdata")), QStringLiteral("20/06/2024"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_transacao")), QStringLiteral("20/06/2024"));
        digita(d, c.origem, c.destino, QStringLiteral("100,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_origem")),
                  QString::fromLatin1(c.origem == kCaixa ? "CAIXA" : "COFRE"));
        grava(d);
        // One question, although grava offers two answers: a new transfer has no stored version to
        // reverse.
        EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
        EXPECT_EQ(transferencias(),
                  QStringList{QStringLiteral("1|2024-06-20|%1|%2|100|DINHEIRO PARA O BANCO")
                                  .arg(c.origem)
                                  .arg(c.destino) +
                              kDia});
        EXPECT_EQ(lancamentos(), c.linhas);
        EXPECT_DOUBLE_EQ(saldoConta(c.origem), c.saldo_origem);
        EXPECT_DOUBLE_EQ(saldoConta(c.destino), c.saldo_destino);
        EXPECT_EQ(auditoria(), QStringLiteral("Inclusão"));
        // Cleared for the next one, under the generator's next number.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
        EXPECT_EQ(d.texto(QStringLiteral("edtconta_origem")), QString());
        confereContas();
        j->reject();
        // The audit entries outlast the deletion of the transfers. Without this the next case
        // would read "Inclusão,Inclusão".
        historico().execute("DELETE FROM HISTORICO_SISTEMA");
    }
}

// A change reverses the stored version on the accounts it named and posts the new one, all
// lines under the transfer's number; deleting the changed transfer then takes every line of it
// and both accounts are back where they started.
TEST_F(TransferenciaTest, AChangeReversesTheStoredVersionAndItsDeletionReturnsBothAccounts) {
    // muda is what the user alters on the opened transfer. The lines listed are the transfer's
    // own, while the balances also include the opening 100 of accounts 1 and 2.
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> muda;
        QStringList linhas;  // the transfer's own lines
        double caixa, banco, cofre;
    };
    const QString r = QStringLiteral("|TRANSFERENCIA|DINHEIRO PARA O BANCO|1") + kDia;
    const QString e = QStringLiteral("|TRANSFERENCIA|DINHEIRO PARA O BANCO (ESTORNO)|1") + kDia;
    // By account and SEQ come the first posting, its reversal and the new posting. With 150 the
    // till is 100 - 100 + 100 - 150 = -50 and the bank 100 + 100 - 100 + 150 = 250. With the new
    // destination the reversal goes to account 2, which the stored version named, and not to 3:
    // the bank returns to 100 and the safe gets 100.
    const Caso casos[] = {
        {"amount 100 to 150",
         [](Driver& d) { d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00")); },
         {QStringLiteral("1|100|0") + r, QStringLiteral("1|0|100") + e,
          QStringLiteral("1|150|0") + r, QStringLiteral("2|0|100") + r,
          QStringLiteral("2|100|0") + e, QStringLiteral("2|0|150") + r},
         -50,
         250,
         0},
        {"destination 2 to 3",
         [](Driver& d) { d.digita(QStringLiteral("edtconta_destino"), QStringLiteral("3")); },
         {QStringLiteral("1|100|0") + r, QStringLiteral("1|0|100") + e,
          QStringLiteral("1|100|0") + r, QStringLiteral("2|0|100") + r,
          QStringLiteral("2|100|0") + e, QStringLiteral("3|0|100") + r},
         0,
         100,
         100},
    };
    // Once for both cases: each ends with its transfer deleted and the accounts at 100, 100 and 0,
    // which is where the next one starts.
    saldosIniciais();
    // The opening lines carry another HISTORICO, so this filter leaves them out, whereas
    // lancamentos() would list them.
    const auto proprias = [this] {
        return linhas(QStringLiteral(
            "SELECT CONTA, DEBITO, CREDITO, HISTORICO, REFERENCIA, TRANSFERENCIA, DATA "
            "FROM CAD_IT_CONTA WHERE HISTORICO = 'TRANSFERENCIA' ORDER BY CONTA, SEQ"));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Deleting a transfer does not give its number back, and the expected lines carry number
        // 1.
        executa("SET GENERATOR MOV_TRANSF_ENTRE_CONTAS_001 TO 0");
        auto j = abre();
        Driver d(j.get());
        digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
        grava(d);
        EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
        EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 0);
        EXPECT_DOUBLE_EQ(saldoConta(kBanco), 200);
        confereContas();

        altera(d, 1);
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtconta_origem"));
        c.muda(d);
        // Leaves the field just changed, so the new amount or account has been handled before
        // saving.
        d.foca(QStringLiteral("edtreferencia"));
        grava(d);
        EXPECT_EQ(mensagens(), (QStringList{kConfirma, kEstorna, kSucesso}));
        EXPECT_EQ(proprias(), c.linhas);
        EXPECT_DOUBLE_EQ(saldoConta(kCaixa), c.caixa);
        EXPECT_DOUBLE_EQ(saldoConta(kBanco), c.banco);
        EXPECT_DOUBLE_EQ(saldoConta(kCofre), c.cofre);
        confereContas();

        // One question and no reversal: the six lines carry number 1 and are removed with the row.
        // What remains is the opening credit, hence 100 on both accounts.
        exclui(d, 1, {true});
        EXPECT_EQ(mensagens(), QStringList{kExcluiNumeradas});
        EXPECT_EQ(transferencias(), QStringList());
        EXPECT_EQ(proprias(), QStringList());
        EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 100);
        EXPECT_DOUBLE_EQ(saldoConta(kBanco), 100);
        EXPECT_DOUBLE_EQ(saldoConta(kCofre), 0);
        EXPECT_EQ(auditoria(), QStringLiteral("Inclusão,Alteração,Exclusão"));
        EXPECT_EQ(d.texto(QStringLiteral("edtconta_origem")), QString())
            << "a new transfer after it";
        confereContas();
        j->reject();
        historico().execute("DELETE FROM HISTORICO_SISTEMA");
    }
}

// "Não" to either question of "Gravar" on a change writes nothing; the change stays on screen.
TEST_F(TransferenciaTest, AChangeRefusedAtEitherQuestionWritesNothing) {
    auto j = abre();
    Driver d(j.get());
    digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
    grava(d);
    mensagens();
    // Taken after the first save and compared after both refusals, so a reversal posted too early
    // would show as an extra line.
    const QStringList antes = lancamentos();
    altera(d, 1);
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
    d.foca(QStringLiteral("edtreferencia"));
    // "Não" to the first question ends the save without another word; "Não" to the second also
    // tells that it was cancelled.
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{kConfirma});
    grava(d, {true, false});
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kEstorna, kCancelada}));
    EXPECT_EQ(lancamentos(), antes);
    EXPECT_EQ(transferencias().value(0).section(u'|', 4, 4), QStringLiteral("100"));
    EXPECT_TRUE(j->emEdicao());
    // The same screen is saved without retyping, which shows that the two refusals kept the typed
    // amount: the bank goes 100 - 100 + 150 = 150.
    grava(d);
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kEstorna, kSucesso}));
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 150);
    confereContas();
    j->reject();
}

// A transfer recorded before its lines carried its number has its lines reversed at the
// deletion, in the transaction that deletes the row: it cannot be reversed twice. Changed first,
// its numbered lines go with the row and the old pair stays netted out by its reversal.
TEST_F(TransferenciaTest, AnOlderTransfersDeletionReversesItsLinesOnceAndRemovesTheRow) {
    // The till starts at -100 - 40 = -140, the bank at 100 and the safe at 40. Both transfers
    // leave from the till, so reversing the wrong one would show in its lines.
    transferenciaAntiga(5, kCaixa, kBanco, 100);
    transferenciaAntiga(6, kCaixa, kCofre, 40);
    confereContas();
    auto j = abre();
    Driver d(j.get());

    // Yes to deleting but no to reversing: an older row is not removed without its reversal, so
    // both rows and the balances stay.
    exclui(d, 5, {true, false});
    EXPECT_EQ(mensagens(),
              (QStringList{kExcluiEstorna,
                           QStringLiteral("Confirmação: Há uma transferência anterior, a "
                                          "mesma será estornada. Tem certeza?"),
                           kCancelada}));
    EXPECT_EQ(transferencias().size(), 2);
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 100);

    exclui(d, 5, {true, true});
    EXPECT_EQ(mensagens(), (QStringList{kExcluiEstorna, kEstorna}));
    EXPECT_EQ(transferencias().value(0).section(u'|', 0, 0), QStringLiteral("6"));
    // The reversal takes 10 June, the transfer's own date; one dated 20 June would be missing from
    // this list. Its lines have no number either, and the 40 of transfer 6 stays without a
    // reversal.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CONTA, DEBITO, CREDITO, REFERENCIA, TRANSFERENCIA, DATA FROM CAD_IT_CONTA "
            "WHERE REFERENCIA STARTING WITH 'ANTIGA' AND CONTA IN (1, 2) AND DATA = "
            "'2024-06-10' ORDER BY CONTA, SEQ")),
        (QStringList{QStringLiteral("1|100|0|ANTIGA|<null>|2024-06-10"),
                     QStringLiteral("1|40|0|ANTIGA|<null>|2024-06-10"),
                     QStringLiteral("1|0|100|ANTIGA (ESTORNO)|<null>|2024-06-10"),
                     QStringLiteral("2|0|100|ANTIGA|<null>|2024-06-10"),
                     QStringLiteral("2|100|0|ANTIGA (ESTORNO)|<null>|2024-06-10")}));
    // -140 + 100 = -40, which is the debit of transfer 6.
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), -40);
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 0);
    confereContas();
    // Gone: nothing to reverse again.
    exclui(d, 5, {true, true});
    EXPECT_EQ(mensagens(), QStringList{kInexistente});
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 0);

    // The other one changed to 70 into the bank, then deleted.
    altera(d, 6);
    d.digita(QStringLiteral("edtconta_destino"), QStringLiteral("2"));
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("70,00"));
    d.foca(QStringLiteral("edtreferencia"));
    // Reversing the 40 and posting 70 takes the till from -40 to 0 and then to -70, the safe from
    // 40 to 0 and the bank from 0 to 70.
    grava(d);
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kEstorna, kSucesso}));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), -70);
    EXPECT_DOUBLE_EQ(saldoConta(kBanco), 70);
    EXPECT_DOUBLE_EQ(saldoConta(kCofre), 0);
    confereContas();
    // The change gave the transfer numbered lines, so its deletion now removes instead of
    // reversing. The pair of 70 goes; the old pair of 40 and its reversal have no number, stay and
    // cancel out. If the reversal went too, the till would end at -40 and the safe at 40.
    exclui(d, 6, {true});
    EXPECT_EQ(mensagens(), QStringList{kExcluiNumeradas});
    EXPECT_EQ(transferencias(), QStringList());
    for (int conta : {kCaixa, kBanco, kCofre}) {
        SCOPED_TRACE(conta);
        EXPECT_DOUBLE_EQ(saldoConta(conta), 0);
    }
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE TRANSFERENCIA IS NOT NULL")),
        QStringList{"0"});
    confereContas();
    j->reject();
}

// "Gravar"'s checks in their order, each with its message and focus; nothing is written.
TEST_F(TransferenciaTest, GravarChecksEachFieldAndWritesNothingUntilAnswered) {
    // prepara spoils one field of a transfer that is valid otherwise, so the message and the focus
    // belong to that field.
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> prepara;
        QStringList mensagens;
        QString foco;
    };
    // The message for a field left empty differs from field to field in its label alone; fromUtf8
    // keeps the accent of "Referência".
    const auto nao_informado = [](const char* rotulo) {
        return QStringList{
            QStringLiteral("Atenção Exclusão: ") + QString::fromUtf8(rotulo) +
            QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")};
    };
    // Account 99 does not exist and its field is emptied when left, so it is refused like a blank
    // one. An empty amount gets another message than 0 or -5, and three blanks do not count as a
    // reference.
    const Caso casos[] = {
        {"no origin", [](Driver& d) { apaga(d, QStringLiteral("edtconta_origem")); },
         nao_informado("Conta Origem"), QStringLiteral("edtconta_origem")},
        {"an origin of no account",
         [](Driver& d) { d.digita(QStringLiteral("edtconta_origem"), QStringLiteral("99")); },
         nao_informado("Conta Origem"), QStringLiteral("edtconta_origem")},
        {"no destination", [](Driver& d) { apaga(d, QStringLiteral("edtconta_destino")); },
         nao_informado("Conta Destino"), QStringLiteral("edtconta_destino")},
        {"no amount",
         [](Driver& d) { apaga(d, QStringLiteral("edtvalor")); },
         {QStringLiteral("Atenção: Valor não informado ou inválido. Verifique...")},
         QStringLiteral("edtvalor")},
        {"amount 0",
         [](Driver& d) { d.digita(QStringLiteral("edtvalor"), QStringLiteral("0")); },
         {QStringLiteral("Atenção: O valor informado é inválido. Verifique...")},
         QStringLiteral("edtvalor")},
        {"a negative amount",
         [](Driver& d) { d.digita(QStringLiteral("edtvalor"), QStringLiteral("-5")); },
         {QStringLiteral("Atenção: O valor informado é inválido. Verifique...")},
         QStringLiteral("edtvalor")},
        {"blank reference",
         [](Driver& d) { d.digita(QStringLiteral("edtreferencia"), QStringLiteral("   ")); },
         nao_informado("Referência"), QStringLiteral("edtreferencia")},
        {"no transaction date",
         [](Driver& d) { apaga(d, QStringLiteral("edtdata_transacao")); },
         {QStringLiteral("Atenção: Data da transação do não informada ou inválida. Verifique...")},
         QStringLiteral("edtdata_transacao")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
        c.prepara(d);
        // Leaves the spoiled field before saving; the messages that may cause are dropped next,
        // since the ones to judge are those of "Gravar".
        d.foca(QStringLiteral("edtvalor"));
        mensagens();
        // grava has a yes ready for both questions, so a check that let the transfer through would
        // write it and the two table checks would fail.
        grava(d);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.focado(), c.foco);
        EXPECT_EQ(transferencias(), QStringList());
        EXPECT_EQ(lancamentos(), QStringList());
        // Closing with a transfer still typed asks for confirmation. The queued yes lets the
        // window go, and the question is dropped before the next case reads its messages.
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
    // Valid, but "Não" to the question.
    auto j = abre();
    Driver d(j.get());
    digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{kConfirma});
    EXPECT_EQ(transferencias(), QStringList());
    EXPECT_EQ(lancamentos(), QStringList());
    // Declining spends no number: 1 is still the next in turn, although windows have shown it
    // several times by now.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_TRANSF_ENTRE_CONTAS")), 1);
    messages().answers.push_back(true);
    j->reject();
}

// The transaction date is today and cannot be changed unless the company lets statement lines
// carry other dates; then the lines take the date typed.
TEST_F(TransferenciaTest, TheTransactionDateFollowsTheRetroactiveSwitch) {
    struct Caso {
        const char* retroativo;
        bool habilitado;
    };
    // The order matters: the loop ends with the switch at "2", and the transfer typed after it
    // needs the date field open.
    for (const Caso& c : {Caso{"1", false}, Caso{"2", true}}) {
        SCOPED_TRACE(c.retroativo);
        empresa(std::string("LANCAMENTO_RETROATIVO_IT_CONTA = '") + c.retroativo + "'");
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.habilitado(QStringLiteral("edtdata_transacao")), c.habilitado);
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_transacao")), QStringLiteral("20/06/2024"));
        // "Limpar" prepares the screen for a new transfer, and the field must come out of it as
        // open or as locked as it went in.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.habilitado(QStringLiteral("edtdata_transacao")), c.habilitado);
        j->reject();
    }
    auto j = abre();
    Driver d(j.get());
    digita(d, kCaixa, kBanco, QStringLiteral("80,00"));
    // Digits alone are enough in a date field: 15062024 becomes 15 June 2024.
    d.digita(QStringLiteral("edtdata_transacao"), QStringLiteral("15062024"));
    d.foca(QStringLiteral("edtvalor"));
    grava(d);
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
    // The typed day goes to DATA_TRANSACAO while DATA stays today. The single distinct date read
    // next covers both lines at once.
    EXPECT_EQ(transferencias(),
              QStringList{QStringLiteral("1|2024-06-20|1|2|80|DINHEIRO PARA O BANCO|2024-06-15")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT DATA FROM CAD_IT_CONTA")),
              QStringList{"2024-06-15"});
    confereContas();
    j->reject();
}

// The account fields: a typed code fills its description and balance (none: both emptied); the
// lookup (button or F4) and its seed only while a transfer is being typed; F3 the registration;
// Ctrl+H the audit of the transfer shown; F4 in the number the lookup of transfers.
TEST_F(TransferenciaTest, TheAccountFieldsAndTheKeysOfTheWindow) {
    // Gives the safe a balance to show: 1234.5 appears as 1234,50, with a decimal comma and no
    // thousands separator.
    executa(
        "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
        "CREDITO, SALDO) "
        "VALUES (1, 3, 0, DATE '2024-06-01', 'ABERTURA', 'ABERTURA', 0, 1234.5, 0)");
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtconta_destino"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtvalor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_destino")), QStringLiteral("COFRE"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_destino")), QStringLiteral("1234,50"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtsaldo_destino")));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtdescricao_conta_destino"))->isReadOnly());
    // An unknown code is itself emptied on leaving the field, so it does not stand beside the
    // description of the account before it.
    d.digita(QStringLiteral("edtconta_destino"), QStringLiteral("99"));
    d.foca(QStringLiteral("edtvalor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta_destino")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_destino")), QString());

    {
        // Takes the place of the real lookup within this block. It counts its openings, keeps the
        // text it was handed and gives back the code passed here, kBanco.
        TelaSubstituta contas(QStringLiteral("frmcons_conta"), kBanco);
        d.digita(QStringLiteral("edtconta_origem"), QStringLiteral("3"));
        // Leaving the field loads the description of account 3, and coming back puts F4 in the
        // right field. The lookup is then handed "COFRE", the description, not the code.
        d.foca(QStringLiteral("edtvalor"));
        d.foca(QStringLiteral("edtconta_origem"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(contas.aberturas, 1);
        EXPECT_EQ(contas.texto_recebido, QStringLiteral("COFRE"));
        EXPECT_EQ(d.texto(QStringLiteral("edtconta_origem")), QStringLiteral("2"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta_origem")), QStringLiteral("BANCO"));
        // The button opens the same lookup as F4 but fills the destination; the two openings add
        // up in the same counter.
        d.clica(QStringLiteral("sbconta_destino"));
        EXPECT_EQ(contas.aberturas, 2);
        EXPECT_EQ(d.texto(QStringLiteral("edtconta_destino")), QStringLiteral("2"));
    }
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_conta"));
        d.foca(QStringLiteral("edtconta_origem"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // After the registration closes, the global title must name the transfer window.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    // Stores transfer 1, which the blocks below show, audit and look up. Its destination is the 2
    // chosen through the button above.
    d.digita(QStringLiteral("edtconta_origem"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("10"));
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("TROCO"));
    grava(d);
    mensagens();

    {
        // A stored transfer only shown: its accounts' lookups stay shut.
        TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCofre);
        mostra(d, 1);
        d.foca(QStringLiteral("edtconta_origem"));
        // Key and button are both tried on a transfer that is shown but not opened for change; the
        // count of 0 answers for the two.
        d.tecla(Qt::Key_F4);
        d.clica(QStringLiteral("sbconta_destino"));
        EXPECT_EQ(contas.aberturas, 0);
        EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtconta_origem"))->isReadOnly());
    }
    {
        TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
        d.tecla(Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(historico.aberturas, 1);
        // The audit window learns what to list from this global, which must name the transfer on
        // screen, number 1.
        EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO] = [1]")))
            << filtro_relatorio.toStdString();
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_extrato_financeiro_transferencia"), 0);
        d.clica(QStringLiteral("btnlimpar"));
        d.foca(QStringLiteral("edtnumero"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"))
            << "nothing chosen: as it was";
    }
    {
        // Choosing 1 loads the transfer at once, without the test leaving the number field, and
        // makes "Alterar" available.
        TelaSubstituta consulta(QStringLiteral("frmcons_extrato_financeiro_transferencia"), 1);
        d.clica(QStringLiteral("sbnumero"));
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("2"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
        EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QStringLiteral("TROCO"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    }
    EXPECT_EQ(mensagens(), QStringList());
    j->reject();
}

// Another attachment holding the transfer keeps "Alterar" from opening it; a transfer deleted
// meanwhile is told as such.
TEST_F(TransferenciaTest, AlterarStopsOnAnotherAttachmentsLockAndOnATransferGone) {
    auto j = abre();
    Driver d(j.get());
    digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
    grava(d);
    mostra(d, 1);
    mensagens();
    {
        // A second connection with the same parameters plays another workstation; its transaction
        // is independent of the window's.
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        db::Transaction t(outra);
        t.start();
        // Setting VALOR to itself changes no data, but the uncommitted update holds the row until
        // the rollback.
        outra.executeImmediate("UPDATE MOV_TRANSF_ENTRE_CONTAS SET VALOR = VALOR WHERE NUMERO = 1",
                               &t);
        // The database's refusal reaches the program's error handling.
        EXPECT_THROW(d.clica(QStringLiteral("btnalterar")), db::Error);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(j->emEdicao());
        EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtvalor"))->isReadOnly());
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        // Frees the row; with it still held, the next "Alterar" would be refused in the same way.
        t.rollback();
    }
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_TRUE(j->emEdicao());
    // Now the window itself holds the record. "Limpar" gives it up, or the DELETE below would run
    // into that lock.
    EXPECT_TRUE(j->registro().bloqueado());
    d.clica(QStringLiteral("btnlimpar"));

    // The transfer is on screen when SQL removes its row, so "Alterar" has to consult the table
    // and not trust what it shows. Afterwards the focus is where a new transfer starts.
    mostra(d, 1);
    executa("DELETE FROM MOV_TRANSF_ENTRE_CONTAS WHERE NUMERO = 1");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{kInexistente});
    EXPECT_FALSE(j->emEdicao());
    EXPECT_EQ(d.focado(), QStringLiteral("edtconta_origem"));
    confereContas();
    j->reject();
}

// Where the screen asks the prevention password, a new transfer is stored without it and a
// change only with it: refused, the stored version stays and nothing is reversed.
TEST_F(TransferenciaTest, ThePreventionPasswordGuardsChangesOnly) {
    // The last flag, which the test of the right to delete leaves out, makes this screen ask for
    // the prevention password.
    direitos(kTela, true, true, true, true);
    // The hook is global, so Volta sets it back to null on whichever way the test ends. It is
    // declared before the window and therefore destroyed after it.
    mostra_senha_prevencao = executa_senha_prevencao;
    struct Volta {
        ~Volta() { mostra_senha_prevencao = nullptr; }
    } volta;
    auto j = abre();
    Driver d(j.get());
    digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
    // The empty list shows that storing a new transfer brought up no password window.
    EXPECT_EQ(comJanelas([&d] { grava(d); }), QStringList());
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
    const QStringList antes = lancamentos();

    altera(d, 1);
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
    d.foca(QStringLiteral("edtreferencia"));
    // The password window comes up without a handler to fill it in, so no password is given and
    // the change is refused.
    EXPECT_EQ(comJanelas([&d] { grava(d); }), QStringList{QStringLiteral("frmsenha_prevencao")});
    // The two questions come before the password; whatever is said after the refusal is not judged
    // here.
    EXPECT_EQ(mensagens().mid(0, 2), (QStringList{kConfirma, kEstorna}));
    EXPECT_EQ(lancamentos(), antes);
    EXPECT_EQ(transferencias().value(0).section(u'|', 4, 4), QStringLiteral("100"));
    confereContas();
    messages().answers.push_back(true);
    j->reject();
}

// "Excluir" belongs to the users who may delete on the screen.
TEST_F(TransferenciaTest, ExcluirFollowsTheRightToDelete) {
    for (const bool excluir : {false, true}) {
        SCOPED_TRACE(excluir);
        // The third flag is the right to delete. It is set before the window opens because the
        // button is checked straight after.
        direitos(kTela, true, true, excluir);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.habilitado(QStringLiteral("btnexcluir")), excluir);
        j->reject();
    }
}

// A line the database refuses (the origin's account held by another workstation's posting)
// rolls the whole save back: no transfer, no line on either account, the transfer still typed;
// once the account is free the same save goes through.
TEST_F(TransferenciaTest, ARefusedLineRollsTheWholeSaveBack) {
    auto j = abre();
    Driver d(j.get());
    digita(d, kCaixa, kBanco, QStringLiteral("100,00"));
    {
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        db::Transaction t(outra);
        t.start();
        // Account 1 is the origin, and its line is written after the destination's, so the save
        // already has work to undo when it meets the held row.
        outra.executeImmediate(
            "UPDATE CAD_CONTA SET SALDO = SALDO WHERE EMPRESA = 1 AND CADASTRO = 1", &t);
        grava(d);
        const QStringList ditas = mensagens();
        // Fatal, because the two at() calls below need both entries.
        ASSERT_EQ(ditas.size(), 2);
        EXPECT_EQ(ditas.at(0), kConfirma);
        // The beginning alone is compared; what follows it in the message is left open.
        EXPECT_TRUE(ditas.at(1).startsWith(
            QStringLiteral("Atenção: O Registro de MOV_TRANSF_ENTRE_CONTAS não foi "
                           "Gravado")))
            << ditas.at(1).toStdString();
        t.rollback();
    }
    // The transfer's row and the destination's line must be gone as well, although neither of them
    // was what the database refused.
    EXPECT_EQ(transferencias(), QStringList());
    EXPECT_EQ(lancamentos(), QStringList());
    EXPECT_TRUE(j->emEdicao());
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("100,00"));
    // The same typed transfer goes through once the account is free. Exactly two lines show that
    // the first attempt left none behind.
    grava(d);
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
    EXPECT_EQ(lancamentos().size(), 2);
    confereContas();
    j->reject();
}

// Tests of the lookup of transfers. SetUp inserts 25 transfers directly, without statement lines,
// since the lookup is judged on its grid. The window and its Driver are members, so the helpers
// below can read the grid without being handed them.
class ConsultaTransferenciaTest : public TransferenciaTest {
protected:
    void SetUp() override {
        TransferenciaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Transfers 1 to 25: from the till, the safe or the bank in turn, a day apart.
        for (int n = 1; n <= 25; ++n) {
            // Gives origins 2, 3, 1 for n = 1, 2, 3 and so on, with the next account round as
            // destination. Transfer 25 has 25 % 3 + 1 = 2 and goes from BANCO to COFRE; n days
            // after 1 May, its date is 26 May.
            const int origem = n % 3 + 1;
            // The first arg fills each %1 wherever it stands, so n serves as number, day offset
            // and amount. %4 is n padded to two digits, 'REF 07', which makes the references sort
            // like the numbers.
            executa(QStringLiteral(
                        "INSERT INTO MOV_TRANSF_ENTRE_CONTAS (EMPRESA, NUMERO, DATA, CONTA_ORIGEM, "
                        "CONTA_DESTINO, VALOR, REFERENCIA, DATA_TRANSACAO) VALUES (1, %1, "
                        "DATEADD(%1 DAY TO DATE '2024-05-01'), %2, %3, %1, 'REF %4', DATE "
                        "'2024-05-01')")
                        .arg(n)
                        .arg(origem)
                        .arg(origem % 3 + 1)
                        .arg(n, 2, 10, QLatin1Char('0'))
                        .toStdString());
        }
    }
    void TearDown() override {
        // The Driver works on the dialog, so it goes first, and both go before the base fixture is
        // taken down.
        c.reset();
        l.reset();
        TransferenciaTest::TearDown();
    }
    // Opens a new lookup in place of the former one, whose Driver is dropped before its window.
    // The reference returned dies with the next call, so a test must take the new one.
    Driver& abreConsulta() {
        c.reset();
        l = criaTela(QStringLiteral("frmcons_extrato_financeiro_transferencia"));
        c = std::make_unique<Driver>(l.get());
        QCoreApplication::processEvents();
        return *c;
    }
    QTableView* grade() { return c->controle<QTableView>(QStringLiteral("dbconsulta")); }
    QStringList coluna(int i) { return textosColuna(grade(), i); }
    // Text of the grid's current row in column i; column 0 is the transfer's number.
    QString atual(int i = 0) {
        return grade()->model()->index(grade()->currentIndex().row(), i).data().toString();
    }
    // One digit per search in the order number, origin, destination, date, reference: "01000" is
    // the origin account alone.
    QString marcadas() {
        QString r;
        for (const char* caixa :
             {"cbnumero", "cbconta_origem", "cbconta_destino", "cbdata", "cbreferencia"}) {
            r += c->controle<QCheckBox>(QString::fromLatin1(caixa))->isChecked() ? u'1' : u'0';
        }
        return r;
    }
    // The first character, typed on the grid, opens the search box, which takes it over; the
    // handler types the rest there and confirms. For "12" the 1 goes to the grid and the 2 to
    // edtprocura.
    void pesquisa(const QString& texto) {
        grade()->setFocus();
        comJanelas([&] { QTest::keyClicks(grade(), texto.left(1)); }, {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                       p.tecla(Qt::Key_Return);
                   }});
    }

    // Declared before the Driver on purpose of order: members are destroyed in reverse, so the
    // window outlives what works on it.
    std::unique_ptr<QDialog> l;
    std::unique_ptr<Driver> c;
};

TEST_F(ConsultaTransferenciaTest, OpensOnTheLatestNineteenAndHandsTheChosenNumberBack) {
    auto& t = abreConsulta();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Consulta de Transferências entre Contas"));
    const QStringList numeros = coluna(0);
    // 25 are stored and 19 shown, hence 7 to 25 in ascending order, with the newest as the current
    // row.
    ASSERT_EQ(numeros.size(), 19);
    EXPECT_EQ(numeros.first(), QStringLiteral("7"));
    EXPECT_EQ(numeros.last(), QStringLiteral("25"));
    EXPECT_EQ(atual(), QStringLiteral("25"));
    // Número, Data, Conta Origem, Conta Destino, Referência, Data Transação, Valor.
    const int ultima = grade()->currentIndex().row();
    QStringList linha;
    for (int i = 0; i < 7; ++i) {
        linha << grade()->model()->index(ultima, i).data().toString();
    }
    EXPECT_EQ(linha,
              (QStringList{"25", "26/05/2024", "BANCO", "COFRE", "REF 25", "01/05/2024", "25,00"}));
    EXPECT_EQ(marcadas(), QStringLiteral("00000"));
    t.foca(QStringLiteral("dbconsulta"));
    // One row up from 25; Return then hands 24 back through codigo_retorno and closes the window.
    t.tecla(Qt::Key_Up);
    t.tecla(Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 24);
    EXPECT_FALSE(l->isVisible());

    // Emptied first, or the 24 of the step before could not be told from a number handed back on
    // Escape.
    codigo_retorno = 0;
    auto& s = abreConsulta();
    s.tecla(Qt::Key_Escape);
    EXPECT_EQ(codigo_retorno, 0);
}

// Each key ticks its search and clears the others; a digit searches the number, a letter the
// origin account; the date searched must be a date.
TEST_F(ConsultaTransferenciaTest, TheFiveSearchesOneAtATime) {
    auto& t = abreConsulta();
    // The last two steps press F5 twice: the second press unticks it, which leaves no search
    // ticked for the ones typed below.
    const struct {
        int tecla;
        const char* marcadas;
    } passos[] = {{Qt::Key_F6, "10000"}, {Qt::Key_F2, "01000"}, {Qt::Key_F3, "00100"},
                  {Qt::Key_F4, "00010"}, {Qt::Key_F5, "00001"}, {Qt::Key_F5, "00000"}};
    for (const auto& p : passos) {
        t.tecla(p.tecla);
        EXPECT_EQ(marcadas(), QString::fromLatin1(p.marcadas)) << p.tecla;
    }
    // With nothing ticked, a digit goes to the number search; the match becomes both the first row
    // shown and the current one.
    pesquisa(QStringLiteral("12"));
    EXPECT_EQ(coluna(0).value(0), QStringLiteral("12"));
    EXPECT_EQ(atual(), QStringLiteral("12"));
    // A letter ticks the origin account by itself, without F2. The list starts at COFRE, so CAIXA,
    // which sorts before it, is no longer shown.
    pesquisa(QStringLiteral("COF"));
    EXPECT_EQ(marcadas(), QStringLiteral("01000"));
    EXPECT_EQ(atual(2), QStringLiteral("COFRE"));
    EXPECT_EQ(coluna(2).value(0), QStringLiteral("COFRE"));
    EXPECT_FALSE(coluna(2).contains(QStringLiteral("CAIXA")));

    // F3 moves the search to the destination, so the match is now read in column 3 instead of 2.
    t.tecla(Qt::Key_F3);
    pesquisa(QStringLiteral("CO"));
    EXPECT_EQ(atual(3), QStringLiteral("COFRE"));
    t.tecla(Qt::Key_F5);
    pesquisa(QStringLiteral("REF 20"));
    EXPECT_EQ(atual(4), QStringLiteral("REF 20"));
    t.tecla(Qt::Key_F6);
    pesquisa(QStringLiteral("3"));
    EXPECT_EQ(atual(), QStringLiteral("3"));

    t.tecla(Qt::Key_F4);
    // The date is typed as bare digits. 20 May is 19 days after 1 May, hence transfer 19.
    pesquisa(QStringLiteral("20052024"));
    EXPECT_EQ(atual(1), QStringLiteral("20/05/2024"));
    EXPECT_EQ(atual(), QStringLiteral("19"));
    const QStringList antes = coluna(0);
    mensagens();
    // With the date search ticked, a digit opens the date box instead of searching the number.
    // Return then confirms a lone 3, which is no date, and the list must stay as it was.
    comJanelas([&] { QTest::keyClicks(grade(), QStringLiteral("3")); },
               {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    // The text judged is the second message; value(1) gives an empty text if there is none, so the
    // comparison fails without a bad index.
    EXPECT_EQ(
        mensagens().value(1),
        QStringLiteral("Atenção: Data da transferência não informada ou inválida. Verifique..."));
    EXPECT_EQ(coluna(0), antes);
}

}  // namespace
}  // namespace zx::test
