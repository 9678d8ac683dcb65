/*
 * Checks the finance triggers and procedures against a real Firebird database, reading the system
 * tables to see what was really installed. One group of tests compares the table, firing and
 * position of triggers and the order of installers in the registry with fixed lists. The other
 * takes a snapshot with objetos(), disturbs the database by switching off or dropping objects,
 * runs installers or a single update step, and expects the same snapshot back. Steps run by hand
 * need an update engine whose log is opened before them and closed after.
 */
#include "database/server_logic/instaladores_financeiro.h"

#include "database/server_logic/financeiro_fixture.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "posicoes_instaladores.h"

#include <gtest/gtest.h>

#include <map>

namespace zx {
namespace {

// Builds on a fixture that supplies the database with the finance objects already in it; the tests
// here start from that installed state and change it.
class InstaladoresFinanceiroTest : public test::FinanceiroTest {
protected:
    // Table, firing, position, inactive flag and source of every finance object.
    std::vector<std::string> objetos() {
        std::vector<std::string> r;
        // Rows come in the order of objetos_financeiro(), one query per name, so two snapshots
        // line up. An object that does not exist adds no row, which makes the snapshot shorter and
        // not merely different.
        for (const QString& nome : objetos_financeiro()) {
            // One arg() call fills both places of '%1', so the same name is looked up as trigger
            // and as procedure. Procedures have no table or firing, and the NULLs give both halves
            // of the union the same six columns. The source is a text blob, cast so that it can be
            // compared as part of the row. Names are not trimmed, which does not matter as
            // snapshots are compared only with each other.
            for (const auto& l : linhas(
                     QStringLiteral(
                         "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                         "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), "
                         "CAST(RDB$TRIGGER_SOURCE AS VARCHAR(32000)) FROM RDB$TRIGGERS WHERE "
                         "RDB$TRIGGER_NAME = '%1' UNION ALL SELECT RDB$PROCEDURE_NAME, NULL, NULL, "
                         "NULL, NULL, CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(32000)) FROM "
                         "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                         .arg(nome))) {
                r.push_back(l);
            }
        }
        return r;
    }
};

TEST_F(InstaladoresFinanceiroTest, EachTriggerHasItsTableFiringAndPositionAndIsActive) {
    struct Caso {
        const char* nome;
        const char* tabela;
        // Firebird packs several events into one number: type plus one holds the after flag in bit
        // 0 and then two bits per event (1 insert, 2 update, 3 delete). For 114 that is 115 = 1 +
        // 1*2 + 2*8 + 3*32, after insert, update and delete.
        int tipo;  // 1/2 before/after insert, 3/4 update, 5/6 delete, 114 after all three
        // Position orders triggers of the same table and event: MOV_CHEQUE_RECEBIDO_02 to _05 are
        // all after update and fire in the order 0, 1, 2, 3.
        int posicao;
    } const casos[] = {
        {"CAD_IT_CONTA_01", "CAD_IT_CONTA", 1, 0},
        {"CAD_IT_CONTA_02", "CAD_IT_CONTA", 114, 0},
        {"MOV_TRANSF_ENTRE_CONTAS_01", "MOV_TRANSF_ENTRE_CONTAS", 6, 0},
        {"MOV_IT_CONTAS_PAGAR_02", "MOV_IT_CONTAS_PAGAR", 2, 0},
        {"MOV_IT_CONTAS_PAGAR_03", "MOV_IT_CONTAS_PAGAR", 4, 0},
        {"MOV_IT_CONTAS_PAGAR_04", "MOV_IT_CONTAS_PAGAR", 6, 0},
        {"MOV_IT_CONTAS_RECEBER_02", "MOV_IT_CONTAS_RECEBER", 2, 0},
        {"MOV_IT_CONTAS_RECEBER_03", "MOV_IT_CONTAS_RECEBER", 4, 0},
        {"MOV_IT_CONTAS_RECEBER_04", "MOV_IT_CONTAS_RECEBER", 6, 0},
        {"MOV_IT_CHEQUE_RECEBIDO_01", "MOV_IT_CHEQUE_RECEBIDO", 1, 0},
        {"MOV_CHEQUE_EMITIDO_01", "MOV_CHEQUE_EMITIDO", 4, 0},
        {"MOV_CHEQUE_RECEBIDO_01", "MOV_CHEQUE_RECEBIDO", 2, 0},
        {"MOV_CHEQUE_RECEBIDO_02", "MOV_CHEQUE_RECEBIDO", 4, 0},
        {"MOV_CHEQUE_RECEBIDO_03", "MOV_CHEQUE_RECEBIDO", 4, 1},
        {"MOV_CHEQUE_RECEBIDO_04", "MOV_CHEQUE_RECEBIDO", 4, 2},
        {"MOV_CHEQUE_RECEBIDO_05", "MOV_CHEQUE_RECEBIDO", 4, 3},
        {"MOV_CHEQUE_RECEBIDO_06", "MOV_CHEQUE_RECEBIDO", 5, 0},
        {"MOV_CHEQUE_RECEBIDO_07", "MOV_CHEQUE_RECEBIDO", 6, 0},
        {"CAD_IT_VEICULO_DESPESA_01", "CAD_IT_VEICULO_DESPESA", 1, 0},
        {"MOV_DESPESA_01", "MOV_DESPESA", 2, 0},
        {"MOV_DESPESA_02", "MOV_DESPESA", 4, 0},
        {"MOV_DESPESA_03", "MOV_DESPESA", 6, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // System table names are blank-padded, hence the TRIM, and an unset inactive flag counts
        // as 0. The first case must read "CAD_IT_CONTA|1|0|0", the last 0 meaning active.
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                                       "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0) "
                                       "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(c.nome))),
                  std::string(c.tabela) + "|" + std::to_string(c.tipo) + "|" +
                      std::to_string(c.posicao) + "|0");
    }
}

TEST_F(InstaladoresFinanceiroTest, InstallersStandAtTheirPlacesInTheRecreationLists) {
    RegistroAtualizacao registro;
    // Registering only fills the lists; no installer runs, so this test is about order and not
    // about database content.
    registra_instaladores_financeiro(registro);
    const auto triggers = test::posicoes(registro.instaladores_trigger());
    const auto procedures = test::posicoes(registro.instaladores_procedure());
    // Keys are places in the recreation list shared with the other areas, so the gaps belong to
    // them. Whole maps are compared: an installer that moves, goes missing or is added without an
    // entry here fails the test.
    const std::map<int, QString> esperados_triggers = {
        {1, "cria_trigger_cad_it_conta_02"},
        {7, "cria_trigger_mov_cheque_emitido_01"},
        {8, "cria_trigger_mov_cheque_recebido_01"},
        {9, "cria_trigger_mov_cheque_recebido_02"},
        {10, "cria_trigger_mov_cheque_recebido_03"},
        {11, "cria_trigger_mov_cheque_recebido_04"},
        {12, "cria_trigger_mov_cheque_recebido_05"},
        {13, "cria_trigger_mov_cheque_recebido_06"},
        {14, "cria_trigger_mov_cheque_recebido_07"},
        {22, "cria_trigger_mov_despesa_02"},
        {23, "cria_trigger_mov_it_contas_pagar_02"},
        {24, "cria_trigger_mov_it_contas_pagar_03"},
        {25, "cria_trigger_mov_it_contas_pagar_04"},
        {26, "cria_trigger_mov_it_contas_receber_02"},
        {27, "cria_trigger_mov_it_contas_receber_03"},
        {28, "cria_trigger_mov_it_contas_receber_04"},
        {52, "cria_trigger_mov_transf_entre_contas_01"},
    };
    const std::map<int, QString> esperados_procedures = {
        {2, "cria_procedure_pro_cad_it_conta_recalc_saldo"},
        {11, "cria_procedure_pro_mov_contas_pagar"},
        {14, "altera_procedure_pro_mov_it_contas_receber"},
    };
    EXPECT_EQ(triggers, esperados_triggers);
    EXPECT_EQ(procedures, esperados_procedures);
}

TEST_F(InstaladoresFinanceiroTest, RunningEveryInstallerAgainLeavesTheSameSourceAndState) {
    const auto antes = objetos();
    // Without this count, a missing object would be absent from both snapshots and they would
    // still compare equal.
    ASSERT_EQ(antes.size(), static_cast<size_t>(objetos_financeiro().size()));
    // The snapshot includes the inactive flag, so it can match again only if the installers also
    // switch this trigger back on.
    sql(QStringLiteral("ALTER TRIGGER MOV_CHEQUE_RECEBIDO_03 INACTIVE"));
    std::string erros;
    ASSERT_TRUE(instala_financeiro(&erros)) << erros;
    EXPECT_EQ(objetos(), antes);
}

// A database made before the statement's indexes gets them with the balance procedure: without
// the descending ones every posting sorts the whole account.
TEST_F(InstaladoresFinanceiroTest, TheBalanceProcedureBringsTheStatementIndexesToOlderDatabases) {
    // The inner query sorts by name so that the list comes out in a fixed order. Each entry is
    // name:type, where 1 is a descending index and 0, or NULL turned into 0, an ascending one.
    const QString indices = QStringLiteral(
        "SELECT LIST(TRIM(RDB$INDEX_NAME) || ':' || COALESCE(RDB$INDEX_TYPE, 0), ' ') FROM "
        "(SELECT RDB$INDEX_NAME, RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$RELATION_NAME = "
        "'CAD_IT_CONTA' AND RDB$INDEX_NAME IN ('IDX_CAD_IT_CONTA_DATA', "
        "'IDX_CAD_IT_CONTA_DATA_DESC', 'IDX_CAD_IT_CONTA_SEQ_DESC') ORDER BY 1)");
    const QString todos = QStringLiteral(
        "IDX_CAD_IT_CONTA_DATA:0 IDX_CAD_IT_CONTA_DATA_DESC:1 IDX_CAD_IT_CONTA_SEQ_DESC:1");
    // The indexes must be there to begin with, or the DROP statements below would fail for a
    // reason this test is not about.
    EXPECT_EQ(linhas(indices), std::vector<std::string>{todos.toStdString()});
    for (const char* i : {"IDX_CAD_IT_CONTA_DATA", "IDX_CAD_IT_CONTA_DATA_DESC",
                          "IDX_CAD_IT_CONTA_SEQ_DESC"}) {
        sql(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i)));
    }
    std::string erros;
    ASSERT_TRUE(instala_financeiro(&erros)) << erros;
    EXPECT_EQ(linhas(indices), std::vector<std::string>{todos.toStdString()});
}

// An updated database lacking what a later release installs gets it from a step of the newest
// month, which every update runs: the balance walk that starts at an entry with the trigger that
// passes the entry, the payable payment and own-cheque listings, and the expense's insertion and
// deletion rules.
TEST_F(InstaladoresFinanceiroTest, TheNewestMonthsStepsInstallWhatOlderDatabasesLack) {
    // A step name with the statements that bring the database back to the state before that step.
    // Order matters: Firebird refuses to drop an object that another still uses, so the trigger
    // goes before the balance procedure it calls.
    struct Caso {
        const char* passo;
        std::vector<const char*> remocoes;
    } const casos[] = {
        {"instala_saldo_extrato",
         {"DROP TRIGGER CAD_IT_CONTA_02", "DROP PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO"}},
        {"instala_procedures_cheque_emitido",
         {"DROP PROCEDURE PRO_MOV_IT_CONTAS_PAGAR", "DROP PROCEDURE PRO_MOV_CHEQUE_EMITIDO",
          "DROP PROCEDURE PRO_SITUACAO_CHEQUE_EMITIDO"}},
        {"instala_regras_despesa", {"DROP TRIGGER MOV_DESPESA_01", "DROP TRIGGER MOV_DESPESA_03"}},
    };
    // Taken once for the whole loop, so each case must restore everything before the next one
    // starts.
    const auto antes = objetos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        for (const char* r : c.remocoes) {
            sql(QString::fromLatin1(r));
        }
        // Proves that the removals changed something; otherwise the equality at the end would hold
        // even if the step did nothing.
        ASSERT_NE(objetos(), antes);
        RegistroAtualizacao registro;
        registra_instaladores_financeiro(registro);
        const PassoAtualizacao* passo = nullptr;
        // Kept in a local variable because passo points into it and is used until the end of the
        // iteration.
        const auto passos = registro.passos();
        for (const auto& p : passos) {
            if (p.nome == QLatin1String(c.passo)) {
                passo = &p;
            }
        }
        ASSERT_NE(passo, nullptr);
        // Year and month as one number: 2019 * 100 + 9 = 201909.
        EXPECT_EQ(passo->ano * 100 + passo->mes, 201909);
        MotorAtualizacao m(db(), registro);
        m.abre_log_atualizacao();
        // Only the step under test runs, so whatever comes back was installed by it and not by the
        // recreation lists.
        passo->executa(m);
        m.fecha_log_atualizacao();
        EXPECT_EQ(objetos(), antes);
    }
}

TEST_F(InstaladoresFinanceiroTest, TheReceivableSettlementTriggersAreSwitchedOffAndOnTogether) {
    // The prefix matches the triggers ending in 02, 03 and 04, and LIST joins their flags with
    // commas: "1,1,1" is all off, "0,0,0" all on.
    const QString estados = QStringLiteral(
        "SELECT LIST(COALESCE(RDB$TRIGGER_INACTIVE, 0)) FROM (SELECT RDB$TRIGGER_INACTIVE FROM "
        "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'MOV_IT_CONTAS_RECEBER_0' ORDER BY "
        "RDB$TRIGGER_NAME)");
    // The registry stays empty: the two functions are called directly and need the engine only for
    // its connection and log.
    RegistroAtualizacao registro;
    MotorAtualizacao m(db(), registro);
    m.abre_log_atualizacao();
    desativa_triggers_item_contas_receber(m);
    EXPECT_EQ(valor(estados), "1,1,1");
    ativa_triggers_item_contas_receber(m);
    EXPECT_EQ(valor(estados), "0,0,0");
    m.fecha_log_atualizacao();
}

}  // namespace
}  // namespace zx
