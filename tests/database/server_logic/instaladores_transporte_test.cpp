/*
 * Checks the installers of the transport and service order area. Some of its objects sit on tables
 * that the carrier-specific update steps create, so the reinstallation test runs those steps
 * first, takes a snapshot, and only then runs every installer again, twice, comparing after each
 * run. Success is judged by the text of the update log as well as by the snapshot. Separate tests
 * fix the order of installers and steps and the firing data of the triggers.
 */
#include "database/server_logic/instaladores_transporte.h"
#include "common/uglobal.h"
#include "database/server_logic/transporte_fixture.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "posicoes_instaladores.h"

#include <gtest/gtest.h>

#include <map>

namespace zx {
namespace {

// The tests share a way to run the area's installers and a way to photograph its objects; both
// work on the database of the current test.
class InstaladoresTransporteTest : public test::TransporteTest {
protected:
    // Every installer of this area once, the steps' objects included (their tables come from
    // the steps, run first); the update log.
    QString instala_todos() {
        // The log folder must be ready before the engine opens its log, and the log is read back
        // at the end.
        prepara_pasta_log();
        RegistroAtualizacao registro;
        registra_transporte_ordens_servico(registro);
        MotorAtualizacao m(db(), registro);
        m.abre_log_atualizacao();
        // Only the installers this area registers run here, in registry order, not the recreation
        // lists of the whole program.
        for (const auto& i : registro.instaladores_trigger()) {
            i.executa(m);
        }
        for (const auto& i : registro.instaladores_procedure()) {
            i.executa(m);
        }
        // These seven are not in the recreation lists, so they are called by name. The list
        // deduces one function pointer type, so an installer added here must have the same
        // signature.
        for (auto* instalador :
             {cria_procedure_pro_grava_valor_conhecimento,
              cria_procedure_pro_gera_valor_conhecimento,
              cria_procedure_pro_hist_recebimento_mercadoria, cria_procedure_pro_lista_numeros,
              cria_trigger_cad_faixa_cep_001, cria_trigger_mov_contas_receber_09,
              cria_trigger_mov_it_nota_compra_entrega_02}) {
            instalador(m);
        }
        // Closed before reading, so that the returned text is the complete log.
        m.fecha_log_atualizacao();
        return le_log(m.caminho_log());
    }
    // Name, table, firing, position, inactive flag and source of every object of this area.
    std::vector<std::string> objetos() {
        // Builds a quoted list such as 'A','B' for the IN clauses; the names come from the
        // program's own list, so no escaping is done.
        QStringList nomes;
        for (const QString& n : objetos_transporte_ordens_servico()) {
            nomes << QLatin1Char('\'') + n + QLatin1Char('\'');
        }
        const QString lista = nomes.join(QLatin1Char(','));
        // The single arg() fills both IN lists. A name with no object gives no row, and the test
        // compares the row count with the length of the list.
        return linhas(
            QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                           "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), "
                           "CAST(RDB$TRIGGER_SOURCE AS VARCHAR(32000)) FROM RDB$TRIGGERS "
                           "WHERE RDB$TRIGGER_NAME IN (%1) "
                           "UNION ALL SELECT RDB$PROCEDURE_NAME, NULL, NULL, NULL, NULL, "
                           "CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(32000)) FROM RDB$PROCEDURES "
                           "WHERE RDB$PROCEDURE_NAME IN (%1) ORDER BY 1")
                .arg(lista));
    }
};

TEST_F(InstaladoresTransporteTest, InstallersStandAtTheirPlacesInTheRecreationLists) {
    RegistroAtualizacao registro;
    registra_transporte_ordens_servico(registro);
    const auto triggers = test::posicoes(registro.instaladores_trigger());
    const auto procedures = test::posicoes(registro.instaladores_procedure());
    // Places in lists shared with the finance and stock areas, which hold the numbers left out
    // here. One installer at 6 covers all the loading control triggers, so there are fewer entries
    // than triggers.
    const std::map<int, QString> esperados_triggers = {
        {5, "cria_trigger_cad_rota_01"},
        {6, "cria_triggers_controle_carregamento"},
        {15, "cria_trigger_mov_conhecimento_conf_01"},
        {16, "cria_trigger_mov_conhecimento_transporte_01"},
    };
    const std::map<int, QString> esperados_procedures = {
        {8, "cria_procedure_pro_hist_ordem_servico"},
        {15, "cria_procedure_pro_mov_it_ordem_mecanica"},
        {16, "cria_procedure_pro_mov_it_ordem_servico"},
        {19, "cria_procedure_pro_mov_ordem_servico"},
        {20, "cria_procedure_pro_mov_ordem_servico_mecanica"},
    };
    EXPECT_EQ(triggers, esperados_triggers);
    EXPECT_EQ(procedures, esperados_procedures);
    // The carrier installation's steps, in their running order.
    QStringList passos;
    // The month is printed without a leading zero, so January gives "2019-1" although the step's
    // own name ends in 2019_01. Joining them all in one string checks order, count and names at
    // once.
    for (const auto& p : registro.passos_especificos()) {
        passos << QStringLiteral("%1-%2 %3").arg(p.ano).arg(p.mes).arg(p.nome);
    }
    EXPECT_EQ(passos.join(QLatin1Char(' ')).toStdString(),
              "2018-12 atualiza_especifico_2018_12 2019-1 atualiza_especifico_2019_01 "
              "2019-4 atualiza_especifico_2019_04 2019-5 atualiza_especifico_2019_05 "
              "2019-7 atualiza_especifico_2019_07 2019-8 atualiza_especifico_2019_08 "
              "2019-9 atualiza_especifico_2019_09");
}

TEST_F(InstaladoresTransporteTest, EachObjectHasItsTableFiringAndPositionAndIsActive) {
    struct Caso {
        const char* nome;
        const char* tabela;
        // No position is kept per case: each of these triggers stands at 0, which the expected
        // text states directly.
        int tipo;  // 1/2 before/after insert, 3/4 update, 5/6 delete, 18 after insert or update
    } const casos[] = {
        {"CAD_ROTA_01", "CAD_ROTA", 5},
        {"MOV_IT_CONTROLE_CARREGAMENTO_01", "MOV_IT_CONTROLE_CARREGAMENTO", 18},
        {"MOV_IT_CONTROLE_CARREGAMENTO_02", "MOV_IT_CONTROLE_CARREGAMENTO", 5},
        {"MOV_CONTROLE_CARREGAMENTO_01", "MOV_CONTROLE_CARREGAMENTO", 4},
        {"MOV_CONHECIMENTO_CONF_01", "MOV_CONHECIMENTO_CONF", 5},
        {"MOV_CONHECIMENTO_TRANSPORTE_01", "MOV_CONHECIMENTO_TRANSPORTE", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixed "|0|0" at the end is position 0 and active; CAD_ROTA_01 must read
        // "CAD_ROTA|5|0|0".
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                                       "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0) "
                                       "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(c.nome))),
                  std::string(c.tabela) + "|" + std::to_string(c.tipo) + "|0|0");
    }
}

TEST_F(InstaladoresTransporteTest, RunningEveryInstallerAgainLeavesTheSameSourceAndState) {
    // The steps create the tables of their own objects and install them.
    empresa_atual = 1;
    prepara_pasta_log();
    {
        // The block ends the life of this registry and engine before instala_todos() makes its
        // own.
        RegistroAtualizacao registro;
        registra_transporte_ordens_servico(registro);
        MotorAtualizacao m(db(), registro);
        m.abre_log_atualizacao();
        for (const auto& p : registro.passos_especificos()) {
            p.executa(m);
            // Each step is confirmed before the next, because later steps build on tables that
            // earlier ones create.
            m.confirma_alteracoes_pendentes();
        }
        m.fecha_log_atualizacao();
    }
    // Put back before the installers run, since this is a global that would otherwise carry over
    // into the rest of the test and into later ones.
    empresa_atual = 0;
    const auto antes = objetos();
    // Shows that the steps and the fixture together left every object of the area in place; a
    // missing one would otherwise be missing from both snapshots.
    ASSERT_EQ(antes.size(), static_cast<size_t>(objetos_transporte_ordens_servico().size()));
    QString log = instala_todos();
    // An installer's failure is looked for as this marker in the log, and the whole log is printed
    // when it is found.
    ASSERT_FALSE(log.contains(QStringLiteral("Erro..:"))) << log.toStdString();
    EXPECT_EQ(objetos(), antes);
    // The check's trigger is sent twice: its first text, then the full one that stays.
    EXPECT_EQ(log.count(QStringLiteral("CREATE OR ALTER TRIGGER MOV_CONHECIMENTO_CONF_01")), 2);
    // The mention of MOV_CONTAS_PAGAR tells the full text from the first one, so this proves which
    // of the two was left in the database.
    EXPECT_TRUE(QString::fromStdString(
                    valor(QStringLiteral(
                        "SELECT CAST(RDB$TRIGGER_SOURCE AS VARCHAR(32000)) FROM RDB$TRIGGERS "
                        "WHERE RDB$TRIGGER_NAME = 'MOV_CONHECIMENTO_CONF_01'")))
                    .contains(QStringLiteral("MOV_CONTAS_PAGAR")));
    // Objects switched off are active again after their installers run.
    sql(QStringLiteral("ALTER TRIGGER MOV_IT_CONTROLE_CARREGAMENTO_02 INACTIVE"));
    // The first trigger comes back through the recreation list, this one through the installers
    // called by name, so both ways are covered.
    sql(QStringLiteral("ALTER TRIGGER MOV_CONTAS_RECEBER_09 INACTIVE"));
    log = instala_todos();
    ASSERT_FALSE(log.contains(QStringLiteral("Erro..:"))) << log.toStdString();
    EXPECT_EQ(objetos(), antes);
}

}  // namespace
}  // namespace zx
