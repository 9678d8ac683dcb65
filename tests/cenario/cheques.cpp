/*
 * Plays the cheque desk of one workstation: even steps take a customer's cheque against a marked
 * receivable, odd steps deposit a few pending cheques. Both drive the real windows and then judge
 * the outcome, the first by querying the cheque table, the second by counting the messages the
 * window gave. The deposit list is read without reserving anything, so another workstation may
 * take the same cheques before they are typed, and such refusals are an expected result. The
 * drawer's account and a running number, both per process, keep the cheques of concurrent
 * workstations apart.
 */
#include "cenario/cheques.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "support/consultas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>

#include <algorithm>

namespace zx::test::cenario {
namespace {

// Matched whole against the messages seen: its presence shows that the deposit got as far as
// asking, so at least one row was accepted.
const QString kConfirmaDeposito =
    QStringLiteral("Confirmação: Desejas Realmente Depositar os Cheques dos Clientes para a Conta Bancária ?");

const QString kNenhumCheque = QStringLiteral("Atenção: Nenhum Cheque do Cliente foi Informado. Verifique...");

// Grows for the life of the process and is never reset, so a number is not reused even after a
// step that failed.
int cheques_recebidos = 0;

// Works on whole cents so nothing is rounded, and pads the remainder to two digits: 1205 gives
// "12,05" and 100 gives "1,00".
QString valorCheque(int centavos) {
    return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// This workstation's drawer account: the paper identity of its cheques is its own.
QString contaChequeEstacao() {
    return QStringLiteral("C%1").arg(QCoreApplication::applicationPid());
}

Passo recebeCheque(std::mt19937& sorte) {
    const int centavos = std::uniform_int_distribution<int>(100, kMaiorChequeCentavos)(sorte);
    // Amount and number are fixed before the attempts start, so a retry types the same cheque
    // again instead of a second one. The first number is 1001.
    const int numero = 1000 + ++cheques_recebidos;
    const QString vencimento =
        QDate::currentDate().addDays(kDiasVencimentoCheque).toString(QStringLiteral("dd/MM/yyyy"));
    return repete(QStringLiteral("cheque taken"), sorte, [&] {
        Tentativa t;
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kClienteTitulos);
        auto j = receberComTituloMarcado(sorte, t.falha);
        if (!j) {
            return t;
        }
        bool digitado = false;
        const QStringList abertas = comJanelas([&] { j->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                   {[&](Driver& c) {
                       digitado = digitaChequeGrade(c, 1, QString::fromLatin1(kAgenciaChequeCaixa), contaChequeEstacao(),
                                                    numero, valorCheque(centavos), kContaChequeCaixa, vencimento);
                       c.clica(QStringLiteral("btngravar"));
                   }});
        t.vistas = mensagens();
        // Exactly one window must have opened: none means the action was refused, more than one
        // that something unexpected came up.
        if (abertas.size() != 1) {
            t.falha = QStringLiteral("the cheque run opened ") + abertas.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                      t.vistas.join(QStringLiteral(" / "));
            return t;
        }
        if (!digitado) {
            t.falha = QStringLiteral("the cheque dialog refused the cheque: ") + t.vistas.join(QStringLiteral(" / "));
            return t;
        }
        // The run tells nothing when it stores: the cheque is there or not.
        const QString gravado = linhas_consulta(
            dm->Firebird, QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = 1 AND BANCO = 1 AND "
                                         "AGENCIA = '%1' AND NUMERO_CONTA = '%2' AND NUMERO_CHEQUE = %3")
                              .arg(QLatin1String(kAgenciaChequeCaixa), contaChequeEstacao())
                              .arg(numero)).value(0);
        // With no row stored the document stays empty and the attempt goes back with just the
        // messages it saw.
        if (gravado != QLatin1String("0")) {
            t.documento = QStringLiteral("chequerecebido %1 %2 %3").arg(contaChequeEstacao()).arg(numero).arg(centavos);
        }
        return t;
    });
}

// The cheques in hand the clerk takes to the bank: a few of the first pending ones, the day's
// and the safe's, as every workstation sees them.
Passo depositaCheques(std::mt19937& sorte) {
    Passo r;
    const auto primeiros = [](const char* comparacao) {
        return linhas_consulta(dm->Firebird,
                               QStringLiteral("SELECT BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE FROM MOV_CHEQUE_RECEBIDO "
                                              "WHERE EMPRESA = 1 AND STATUS = 'Pendente' AND AGENCIA %1 '%2' ORDER BY "
                                              "NUMERO ROWS 3")
                                   .arg(QLatin1String(comparacao), QLatin1String(kAgenciaChequeCaixa)));
    };
    // Up to three cheques on the workstations' own agency and up to three on other agencies, so
    // both kinds are among the candidates and six is the most there can be.
    const QStringList pendentes = primeiros("=") + primeiros("<>");
    if (pendentes.isEmpty()) {
        r.documento = QStringLiteral("deposito 0 0");  // nothing in hand: the others took it all
        return r;
    }
    std::vector<QString> escolhidos(pendentes.begin(), pendentes.end());
    std::shuffle(escolhidos.begin(), escolhidos.end(), sorte);
    // The draw is capped by what is there: two candidates and a draw of 3 keep two.
    escolhidos.resize(std::min<size_t>(escolhidos.size(), std::uniform_int_distribution<int>(1, 3)(sorte)));
    auto j = criaTela(QStringLiteral("frmmov_cheque_recebido_deposito"));
    if (!j) {
        r.falhas << QStringLiteral("the deposit window did not open");
        return r;
    }
    j->show();
    QCoreApplication::processEvents();
    // Messages from opening the window are dropped here, and those from choosing the account
    // below, because every message left after the typing may count as a refused cheque.
    mensagens();
    Driver d(j.get());
    d.digita(QStringLiteral("edtconta"), QString::number(kContaDepositoCheque));
    d.tecla(Qt::Key_Return);
    mensagens();
    for (const QString& c : escolhidos) {
        const QStringList v = c.split(QLatin1Char('|'));
        digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                         {{"BANCO", v.value(0)}, {"AGENCIA", v.value(1)}, {"NUMERO_CONTA", v.value(2)},
                          {"NUMERO_CHEQUE", v.value(3)}});
    }
    // Queued for the confirmation alone. When every row was refused no question comes, so the
    // leftover answer is cleared after the click, before it can reach a later dialog.
    messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    QCoreApplication::processEvents();
    messages().answers.clear();
    // A row is refused, with the cheque's state, when it is posted (another workstation deposited
    // it or passed it on since the list was read) or at "Gravar"; with every row refused nothing
    // is left to deposit.
    const QStringList vistas = mensagens();
    // One refusal is counted per message: three cheques typed and one message about a cheque that
    // is no longer pending give two deposited.
    int recusados = 0;
    for (const QString& m : vistas) {
        if (m == kConfirmaDeposito || m == kNenhumCheque) {
            continue;
        }
        // Another workstation was writing the same cheque: this one stays in hand, for a later
        // deposit.
        if (conflito({m})) {
            ++r.conflitos;
            relataConflito(QStringLiteral("deposit"), {m});
            ++recusados;
            continue;
        }
        // An unforeseen message fails the step but still counts as a refusal, which keeps the
        // subtraction below consistent.
        if (!m.contains(QStringLiteral("Somente é possível Depositar Cheques de Clientes com o Status Pendente"))) {
            r.falhas << QStringLiteral("deposit: ") + m;
        }
        ++recusados;
    }
    const int depositados = static_cast<int>(escolhidos.size()) - recusados;
    // A negative result means more refusals than cheques typed; a positive one without the
    // confirmation means cheques counted as deposited that the window never asked about. Zero
    // needs no confirmation.
    if (depositados < 0 || (depositados > 0 && !vistas.contains(kConfirmaDeposito))) {
        r.falhas << QStringLiteral("deposit: %1 cheques typed, %2 refused: %3")
                        .arg(escolhidos.size())
                        .arg(recusados)
                        .arg(vistas.join(QStringLiteral(" / ")));
    }
    j->reject();
    mensagens();
    r.documento = QStringLiteral("deposito %1 %2").arg(depositados).arg(recusados);
    return r;
}

}  // namespace

Passo passoCheques(int indice, std::mt19937& sorte) {
    // Index 0 takes a cheque, so a workstation has tried to put one in hand before its first
    // deposit.
    return indice % 2 == 0 ? recebeCheque(sorte) : depositaCheques(sorte);
}

}  // namespace zx::test::cenario
