/*
 * Extends the server-logic database with the finance schema, objects and data, and gives tests
 * readable views of the account statement. Installation goes through the update engine, and its
 * log decides whether it succeeded. The balance check recomputes each account's running total from
 * its entries and compares it with what the database stored.
 */
#include "database/server_logic/financeiro_fixture.h"

#include "database/server_logic/esquema_financeiro.h"

#include "common/uglobal.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace zx::test {

void FinanceiroTest::prepara_banco() {
    LogicaServidorTest::prepara_banco();
    // A fatal assertion or a skip in the base only returns from the base function, so it has to be
    // checked here before going on with a half-prepared database.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    completa_esquema_financeiro(db());
    std::string erros;
    // The objects are installed after the columns they read and before the data, so the titles are
    // inserted with them in place. A failure returns from here and no data is loaded.
    ASSERT_TRUE(instala_financeiro(&erros)) << erros;
    carrega_dados_financeiro(db());
}

bool FinanceiroTest::instala_financeiro(std::string* erros) {
    nova_pasta_log("financeiro");
    RegistroAtualizacao registro;
    registra_instaladores_financeiro(registro);
    MotorAtualizacao m(db(), registro);
    m.abre_log_atualizacao();
    cria_triggers_numeracao_financeiro(m);
    cria_procedures_cheque_recebido(m);
    cria_procedures_cheque_emitido(m);
    cria_triggers_despesa(m);
    m.recria_todas_procedures();
    m.recria_todas_triggers();
    m.fecha_log_atualizacao();
    // The log is read only after the engine has closed it. A line with the error marker makes the
    // whole installation count as refused, and erros is written only then.
    QFile f(m.caminho_log());
    f.open(QIODevice::ReadOnly);
    const QString log = QString::fromLatin1(f.readAll());
    if (log.contains(QStringLiteral("Erro..:"))) {
        *erros = log.toStdString();
        return false;
    }
    return true;
}

std::vector<std::string> FinanceiroTest::extrato(int conta) {
    auto r = linhas(QStringLiteral("SELECT DATA, HISTORICO, DEBITO, CREDITO, SALDO FROM "
                                   "CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = %1 "
                                   "ORDER BY DATA, SEQ")
                        .arg(conta));
    // ISO format matches the way dates start each row, so entries dated by the clock compare equal
    // on whatever day the test runs.
    const std::string hoje = QDate::currentDate().toString(Qt::ISODate).toStdString();
    for (auto& l : r) {
        if (l.compare(0, hoje.size(), hoje) == 0) {
            l.replace(0, hoje.size(), "hoje");
        }
    }
    return r;
}

std::string FinanceiroTest::saldo_conta(int conta) {
    return valor(QStringLiteral("SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = %1")
                     .arg(conta));
}

std::vector<std::string> FinanceiroTest::saldos_inconsistentes() {
    std::vector<std::string> r;
    const auto contas =
        linhas(QStringLiteral("SELECT CADASTRO, SALDO FROM CAD_CONTA "
                              "WHERE EMPRESA = 1 ORDER BY CADASTRO"));
    for (const auto& c : contas) {
        const std::string conta = c.substr(0, c.find('|'));
        const double gravado = std::stod(c.substr(c.find('|') + 1));
        // Not reset after a mismatch, so later entries that carry the same error on are reported
        // too. Credits of 100 and debits of 30 must leave 100 and then 70.
        double soma = 0;
        for (const auto& l :
             linhas(QStringLiteral("SELECT SEQ, COALESCE(CREDITO, 0) - COALESCE(DEBITO, 0), SALDO "
                                   "FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = %1 "
                                   "ORDER BY DATA, SEQ")
                        .arg(QString::fromStdString(conta)))) {
            // The row is SEQ, amount and balance: in "3|-30|70" the text between the first and
            // last bar is -30. COALESCE keeps a null debit or credit from turning the amount into
            // "null", on which std::stod throws.
            const auto a = l.find('|');
            const auto b = l.rfind('|');
            soma += std::stod(l.substr(a + 1, b - a - 1));
            // The tolerance absorbs floating-point noise yet stays below one cent, so 69.99 in
            // place of 70 is reported.
            if (std::abs(std::stod(l.substr(b + 1)) - soma) > 0.004) {
                r.push_back("conta " + conta + " seq " + l.substr(0, a) + ": " + l);
            }
        }
        // An account without entries has a sum of 0, so its stored balance must be 0 as well.
        if (std::abs(gravado - soma) > 0.004) {
            r.push_back("conta " + conta + ": " + c);
        }
    }
    return r;
}

}  // namespace zx::test
