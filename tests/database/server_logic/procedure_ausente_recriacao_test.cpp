// The procedure list on a database that lacks the one procedure it alters: that statement is
// refused and logged, and every other procedure and trigger is installed all the same.
#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class ProcedureAusenteTest : public test::FinanceiroTest {};

TEST_F(ProcedureAusenteTest, TheAlterOfAMissingProcedureIsLoggedAndTheListsGoOn) {
    sql(QStringLiteral("DROP PROCEDURE PRO_MOV_IT_CONTAS_RECEBER"));
    // Gone too: one procedure the list installs before it and one trigger of the list after.
    sql(QStringLiteral("DROP PROCEDURE PRO_MOV_CONTAS_PAGAR"));
    sql(QStringLiteral("DROP TRIGGER MOV_TRANSF_ENTRE_CONTAS_01"));
    std::string log;
    EXPECT_FALSE(instala_financeiro(&log));
    const QString l = QString::fromStdString(log);
    const qsizetype alter = l.indexOf(QStringLiteral("ALTER PROCEDURE PRO_MOV_IT_CONTAS_RECEBER"));
    ASSERT_GE(alter, 0) << log;
    const qsizetype erro = l.indexOf(QStringLiteral("Erro..:  "), alter);
    ASSERT_GT(erro, alter) << log;
    EXPECT_EQ(l.count(QStringLiteral("Erro..:  ")), 1) << log;
    EXPECT_TRUE(l.mid(erro, 400).contains(QStringLiteral("PRO_MOV_IT_CONTAS_RECEBER"))) << log;
    // What the lists install before and after it stands.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT LIST(TRIM(N), ' ') FROM (SELECT RDB$PROCEDURE_NAME N FROM RDB$PROCEDURES "
                  "WHERE RDB$PROCEDURE_NAME IN ('PRO_CAD_IT_CONTA_RECALC_SALDO', "
                  "'PRO_MOV_CONTAS_PAGAR', 'PRO_MOV_IT_CONTAS_RECEBER') UNION ALL SELECT "
                  "RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                  "'MOV_TRANSF_ENTRE_CONTAS_01' ORDER BY 1)")),
              std::vector<std::string>{"MOV_TRANSF_ENTRE_CONTAS_01 PRO_CAD_IT_CONTA_RECALC_SALDO "
                                       "PRO_MOV_CONTAS_PAGAR"});
}

}  // namespace
}  // namespace zx
