/*
 * Runs the updater's dated steps against a transport test database and checks both what they leave
 * behind and what the update log says. The fixture fills a step registry for each test; roda()
 * then plays the updater for a chosen stored version, executing the steps the gate admits, or one
 * by name, and returns the log text. One test compares snapshots from retrato() around a repeated
 * step, while the others query rows or system tables directly. The cases of a table share one
 * database, so their order matters wherever the loop does not clear the rows first.
 */
#include "common/uglobal.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/server_logic/transporte_fixture.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// The refused statements of an update log, each with the statement before its error.
std::string erros(const QString& log) {
    // Serves only as the message of failed expectations. The log is cut at each run of 100 "="
    // signs, and a piece is kept whole when it holds the error mark, so the statement stays beside
    // its error. A log without errors gives an empty string.
    std::string r;
    for (const QString& entrada : log.split(QString(100, QLatin1Char('=')))) {
        if (entrada.contains(QStringLiteral("Erro..:"))) {
            r += entrada.trimmed().toStdString() + "\n";
        }
    }
    return r;
}

class PassosEspecificosTest : public test::TransporteTest {
protected:
    // The base fixture comes first because the statements below need its database and tables.
    // Receipt 1 and purchase invoice 50, created here, are the rows later cases refer to by
    // number.
    void SetUp() override {
        TransporteTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function. Without
        // this test the code would go on to run statements on a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The steps write their rows for the company in use, so this global decides that the
        // general group and subgroup land under company 1.
        empresa_atual = 1;
        registra_transporte_ordens_servico(registro_);
        sqls({"UPDATE CAD_MODULO_SISTEMA SET INATIVO = '2', BLOQUEADO = '2' WHERE CADASTRO = 2",
              "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, RECEBIMENTO, STATUS) "
              "VALUES (1, 1, DATE '2019-03-04', 'Aberto')",
              "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO) VALUES (1, 50)"});
    }
    void TearDown() override {
        // The global outlives the fixture object, so it is put back to zero to keep company 1 from
        // leaking into later tests of the same process. This also runs when SetUp returned early,
        // where setting it again does no harm.
        empresa_atual = 0;
        TransporteTest::TearDown();
    }

    // Runs the steps the gate lets through for a stored version, or only the named one; the
    // update log.
    QString roda(int ano, int mes, const char* so = nullptr) {
        // Each call gets its own log folder, so the text returned covers this run alone and the
        // error counts below are not mixed with those of earlier runs.
        prepara_pasta_log();
        MotorAtualizacao m(db(), registro_);
        m.abre_log_atualizacao();
        // The stored version is set by hand on the engine, and the gate below compares each step
        // with it. 0 and 0 stand for a database that has taken no step, so all of them pass.
        m.ultima_atualizacao_ano = ano;
        m.ultima_atualizacao_mes = mes;
        for (const auto& p : registro_.passos_especificos()) {
            // The name narrows the gate and does not bypass it: a named step that is not pending,
            // or a misspelt name, runs nothing and still returns a log without errors. A step of
            // the stored version's own month does pass, and the cases that call roda(2018, 12,
            // ...) for the 2018_12 step rely on that.
            if (m.verifica_atualizacao_pendente(p.ano, p.mes) &&
                (!so || p.nome == QLatin1String(so))) {
                p.executa(m);
                // Confirmed after each step, not once at the end, because Firebird makes schema
                // changes usable only after their commit and a later step may work on what an
                // earlier one created.
                m.confirma_alteracoes_pendentes();
            }
        }
        // Closed before it is read, so the text returned is complete.
        m.fecha_log_atualizacao();
        return le_log(m.caminho_log());
    }

    // Columns, constraints, generators, triggers, procedures, screens and the rows the steps
    // write.
    std::vector<std::string> retrato() {
        // Flattens schema and data into one list of strings, so that two snapshots compare with a
        // plain ==. Triggers are covered by name and active flag and procedures by name alone; a
        // change inside a body does not show here.
        std::vector<std::string> r;
        // Each select is ordered, since the snapshots are compared position by position and the
        // server promises no order of its own. Constraints are counted per table and type instead
        // of listed by name, so one that is dropped and created again under another generated name
        // does not count as a change. A step that writes to a further table needs a select here,
        // or its repeat goes unchecked.
        for (const char* consulta : {
                 "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                 "F.RDB$FIELD_LENGTH, COALESCE(RF.RDB$NULL_FLAG, 0), "
                 "CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(100)) FROM RDB$RELATION_FIELDS RF "
                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                 "WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2",
                 "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$CONSTRAINT_TYPE), COUNT(*) FROM "
                 "RDB$RELATION_CONSTRAINTS GROUP BY 1, 2 ORDER BY 1, 2",
                 "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 "
                 "ORDER BY 1",
                 "SELECT TRIM(RDB$TRIGGER_NAME), COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM "
                 "RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
                 "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES ORDER BY 1",
                 "SELECT CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, BLOQUEADO, "
                 "INATIVO FROM CAD_TELA_SISTEMA ORDER BY 1",
                 "SELECT * FROM CAD_MODULO_SISTEMA ORDER BY 1",
                 "SELECT EMPRESA, CADASTRO, DESCRICAO, INATIVO FROM CAD_GRUPO_PRODUTO ORDER BY 1, "
                 "2",
                 "SELECT * FROM CAD_SUBGRUPO_PRODUTO ORDER BY 1, 2",
                 "SELECT CADASTRO, GRAVA_ESPELHO_XML_COMPRA, FECHA_CAD_PRODUTO_AUTOMATICO FROM "
                 "CAD_EMPRESA ORDER BY 1",
                 "SELECT EMPRESA, CADASTRO, VOLUME FROM CAD_PRODUTO ORDER BY 1, 2",
                 "SELECT EMPRESA, NUMERO, TIPO_SERVICO_CTE, TOMADOR FROM "
                 "MOV_RECEBIMENTO_MERCADORIA ORDER BY 1, 2",
                 "SELECT * FROM CAD_FAIXA_CEP ORDER BY 1, 2",
             }) {
            for (auto& l : linhas(QString::fromUtf8(consulta))) {
                r.push_back(std::move(l));
            }
        }
        return r;
    }

    // Belongs to the fixture object, which GoogleTest creates anew for each test, so the steps are
    // registered once per test and never pile up.
    RegistroAtualizacao registro_;
};

TEST_F(PassosEspecificosTest, EachStepRunsAgainWithoutChangingSchemaOrData) {
    // A new database takes every step without a refused statement.
    const QString primeira = roda(0, 0);
    EXPECT_FALSE(primeira.contains(QStringLiteral("Erro..:"))) << erros(primeira);
    // Gives the snapshot a postcode rule with real values, so a repeated step that resets or loses
    // them is noticed; with an empty table only the schema could differ.
    sql(
        QStringLiteral("INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, "
                       "INATIVO, PERCENTUAL_FIXO, VALOR_ADICIONAL_COLETA) VALUES (1, 1, "
                       "'86000-000', '86999-999', 1, 2.5, 7)"));
    // By now the full run above has executed every step, so each one is repeated here on a
    // database that already has the later ones too.
    for (const auto& p : registro_.passos_especificos()) {
        SCOPED_TRACE(p.nome.toStdString());
        // This run settles the step before the snapshot: run alone after the later steps, it may
        // still bring back something they removed. The comparison is therefore between this run
        // and the next. The temporary byte array behind constData() lives until the end of the
        // whole statement, so the pointer stays valid during the call.
        roda(0, 0, p.nome.toLatin1().constData());
        const auto antes = retrato();
        const QString log = roda(0, 0, p.nome.toLatin1().constData());
        EXPECT_EQ(retrato(), antes);
        // Refused the second time, and harmless: the 2019-09 drops (no existence test), and in
        // 2019-05 the numbered key already gone and the bar code already wider than 44.
        const bool recusa = p.nome == QLatin1String("atualiza_especifico_2019_09") ||
                            p.nome == QLatin1String("atualiza_especifico_2019_05");
        // The count is exact in both directions: the two named steps must be refused exactly
        // twice, any other step not at all. A step that gains an existence test, or a new
        // statement that cannot be repeated, has to be reflected here.
        EXPECT_EQ(log.count(QStringLiteral("Erro..:")), recusa ? 2 : 0) << erros(log);
    }
}

TEST_F(PassosEspecificosTest, AVersionAtMay2019RunsTheLaterStepsAndTheDropsFollowTheAdds) {
    // Only these two steps are run to build the starting point, which leaves the April 2019 step
    // untaken. That is what lets the last query tell whether the gate skipped it.
    roda(0, 0, "atualiza_especifico_2018_12");
    roda(0, 0, "atualiza_especifico_2019_01");
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                   "RDB$RELATION_NAME = 'CAD_FAIXA_CEP'")),
              "1");
    // No name is given, so all steps pending after the stored version run in registry order. The
    // drops have no existence test, so a log without errors also shows that the columns were there
    // when their turn came.
    const QString log = roda(2019, 5);
    // The filter asks for three kinds of column and the expected text has only two: the TIPO_VALOR
    // ones must be gone, while the CLONA ones and PERCENTUAL_FIXO must be there.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ' ') FROM (SELECT "
                                   "RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                   "RDB$RELATION_NAME = 'CAD_FAIXA_CEP' AND (RDB$FIELD_NAME "
                                   "LIKE 'TIPO_VALOR%' OR RDB$FIELD_NAME LIKE 'CLONA%' OR "
                                   "RDB$FIELD_NAME = 'PERCENTUAL_FIXO') ORDER BY 1)")),
              "CLONA_VALORES_CTE_COLETA CLONA_VALORES_CTE_REENTREGA PERCENTUAL_FIXO");
    // 2019-04 is behind the stored version: its column is not added.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                   "RDB$RELATION_NAME = 'MOV_RECEBIMENTO_MERCADORIA' AND "
                                   "RDB$FIELD_NAME = 'TIPO_SERVICO_CTE'")),
              "0");
    EXPECT_FALSE(log.contains(QStringLiteral("Erro..:"))) << erros(log);
}

TEST_F(PassosEspecificosTest, PostcodeRulesAlreadyThereGetNoGeneratorsButTheMissingItemTables) {
    roda(0, 0);
    // Takes away one trigger, one item table and one of the three generators while CAD_FAIXA_CEP
    // itself stays, so the step meets a database that is only partly complete.
    sqls({"DROP TRIGGER CAD_FAIXA_CEP_001", "DROP TABLE CAD_IT_FAIXA_CEP_EXCEDENTE",
          "DROP GENERATOR CAD_FAIXA_CEP_003"});
    const QString log = roda(2019, 1, "atualiza_especifico_2019_01");
    // The expected "1/2/1" reads: the item table is back, two generators exist, the trigger is
    // back. In LIKE, the last underscore matches any one character, so the pattern covers 001, 002
    // and 003; a result of 2 means the dropped 003 was not created again.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                             "RDB$RELATION_NAME = 'CAD_IT_FAIXA_CEP_EXCEDENTE') || '/' || "
                             "(SELECT COUNT(*) FROM RDB$GENERATORS WHERE TRIM(RDB$GENERATOR_NAME) "
                             "LIKE 'CAD_FAIXA_CEP_00_') || '/' || (SELECT COUNT(*) FROM "
                             "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CAD_FAIXA_CEP_001') "
                             "FROM RDB$DATABASE")),
        "1/2/1");
    EXPECT_FALSE(log.contains(QStringLiteral("Erro..:"))) << erros(log);
}

TEST_F(PassosEspecificosTest, GroupAndSubgroupGeneralAreWrittenForTheCompanyInUse) {
    // In the expected text, G holds the group rows and S the subgroup rows, in the column order of
    // the selects below. The last column tells who wrote a row: the step sets INATIVO to 1, while
    // the rows inserted by the cases leave it null.
    struct Caso {
        const char* nome;
        std::vector<const char*> preparo;
        const char* esperado;
    } const casos[] = {
        {"a company without groups gets group and subgroup 1",
         {},
         "G[1|1|GERAL|1] S[1|1|GERAL|1|1]"},
        {"a company with groups keeps them and gets only the missing subgroup",
         {"INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'FERRAGEM')"},
         "G[1|5|FERRAGEM|null] S[1|1|GERAL|1|1]"},
        {"groups of another company do not count",
         {"INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (3)",
          "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (3, 1, 'OUTRA')",
          "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (3, 1, 'OUTRA')"},
         "G[1|1|GERAL|1 3|1|OUTRA|null] S[1|1|GERAL|1|1 3|1|OUTRA|null|null]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without groups, subgroups or company 3. The subgroups go before the
        // groups, and both before the company whose number they carry.
        sqls({"DELETE FROM CAD_SUBGRUPO_PRODUTO", "DELETE FROM CAD_GRUPO_PRODUTO",
              "DELETE FROM CAD_EMPRESA WHERE CADASTRO = 3"});
        for (const char* p : c.preparo) {
            sql(QString::fromUtf8(p));
        }
        roda(2018, 12, "atualiza_especifico_2018_12");
        EXPECT_EQ("G[" +
                      juntas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, INATIVO FROM "
                                            "CAD_GRUPO_PRODUTO ORDER BY 1, 2")) +
                      "] S[" +
                      juntas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, "
                                            "INATIVO FROM CAD_SUBGRUPO_PRODUTO ORDER BY 1, 2")) +
                      "]",
                  c.esperado);
    }
}

TEST_F(PassosEspecificosTest, ThePurchaseInvoiceScreenMovesToTheCarrierModule) {
    // The expected text is the screen row followed by F and the number of favourites left. In the
    // third case the module is already right and only BLOQUEADO is 2, yet the description is
    // rewritten and the favourite removed; in the fourth nothing needs changing, so COMPRAS and
    // the favourite both stay.
    struct Caso {
        const char* nome;
        const char* tela;  // nullptr: no screen row
        const char* esperado;
    } const casos[] = {
        {"a missing screen is registered", nullptr,
         "frmmov_nota_fiscal_compra|NOTAS FISCAIS PARA TRANSPORTE|3|3|1|1 F0"},
        {"a screen elsewhere moves and leaves the favourites",
         "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, "
         "ROTINA_SISTEMA, BLOQUEADO, INATIVO) VALUES (900, 'frmmov_nota_fiscal_compra', "
         "'COMPRAS', 2, 3, '1', '1')",
         "frmmov_nota_fiscal_compra|NOTAS FISCAIS PARA TRANSPORTE|3|3|1|1 F0"},
        {"a blocked screen of the module is opened again",
         "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, "
         "ROTINA_SISTEMA, BLOQUEADO, INATIVO) VALUES (900, 'frmmov_nota_fiscal_compra', "
         "'COMPRAS', 3, 3, '2', '1')",
         "frmmov_nota_fiscal_compra|NOTAS FISCAIS PARA TRANSPORTE|3|3|1|1 F0"},
        {"an open screen of the module is left alone, favourites too",
         "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, "
         "ROTINA_SISTEMA, BLOQUEADO, INATIVO) VALUES (900, 'frmmov_nota_fiscal_compra', "
         "'COMPRAS', 3, 3, '1', '1')",
         "frmmov_nota_fiscal_compra|COMPRAS|3|3|1|1 F1"},
    };
    // The favourites inserted in the loop belong to user 1, who has to exist once for all the
    // cases.
    sql(
        QStringLiteral("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME) "
                       "VALUES (1, 1, 'ANA')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The favourites point to a screen through TELA, so they are removed before the screen row
        // they name.
        sqls({"DELETE FROM CAD_REGISTRO_TELA_FAVORITO",
              "DELETE FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_nota_fiscal_compra'"});
        if (c.tela) {
            sql(QString::fromUtf8(c.tela));
            // Screen 900 is the number each case gives its own row, so the favourite is tied to
            // the screen under test. The case without a screen has no favourite either, and its F0
            // follows from that.
            sql(
                QStringLiteral("INSERT INTO CAD_REGISTRO_TELA_FAVORITO (EMPRESA, USUARIO, TELA, "
                               "FAVORITO) VALUES (1, 1, 900, 'Sim')"));
        }
        roda(2018, 12, "atualiza_especifico_2018_12");
        EXPECT_EQ(valor(QStringLiteral("SELECT NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, "
                                       "BLOQUEADO, INATIVO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                       "'frmmov_nota_fiscal_compra'")) +
                      " F" +
                      valor(QStringLiteral("SELECT COUNT(*) FROM CAD_REGISTRO_TELA_FAVORITO")),
                  c.esperado);
    }
}

TEST_F(PassosEspecificosTest, TheNumberedKeyOfTheLoadingItemsIsFoundByWhatItIs) {
    roda(0, 0);
    // Follows each foreign key of the item table to the unique key it refers to, and from there to
    // the table owning that key. Keys are identified by their target because Firebird gives an
    // unnamed constraint a generated name whose number differs between databases. Two targets must
    // remain, the loading header and the purchase invoice.
    EXPECT_EQ(juntas(QStringLiteral(
                  "SELECT TRIM(U.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                  "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                  "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                  "WHERE RC.RDB$RELATION_NAME = 'MOV_IT_CONTROLE_CARREGAMENTO' ORDER BY 1")),
              "MOV_CONTROLE_CARREGAMENTO MOV_NOTA_FISCAL_COMPRA");
    // A row may now name a purchase invoice alone.
    sqls(
        {"INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, STATUS) "
         "VALUES (1, 1, 'Pré-Carregamento')",
         "INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, NUMERO_NOTA_COMPRA) "
         "VALUES (1, 1, 1, 50)"});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREGAMENTO")), "1");
    // Once dropped, running the step again finds nothing to drop and says so.
    const QString log = roda(2019, 5, "atualiza_especifico_2019_05");
    EXPECT_TRUE(log.contains(QStringLiteral("não encontrada"))) << log.toStdString();
}

TEST_F(PassosEspecificosTest, ObjectsOfTheStepsListNumbersClearRulesAndCarryStatuses) {
    // The procedures, triggers and tables used by the cases are created by the steps, so the whole
    // list has to run first.
    roda(0, 0);
    // The cases build on one another and must keep their order: the invoice deletion expects an
    // empty occurrence table, which includes the two rows of the case before it. In that earlier
    // case the second occurrence has no programmed date or period, so the invoice's values are
    // overwritten with null as well. For the receipts, 24 and 6 of product 10 add up to 30, the
    // 100 of product 11 stays out, and the total row has no number, shown as 0.
    struct Caso {
        const char* nome;
        std::vector<const char*> acoes;
        const char* consulta;
        const char* esperado;
    } const casos[] = {
        {"volume numbers 1 to 3",
         {},
         "SELECT LIST(VOLUME, ' ') FROM PRO_LISTA_NUMEROS(3)",
         "1 2 3"},
        {"no volumes", {}, "SELECT COUNT(*) FROM PRO_LISTA_NUMEROS(0)", "0"},
        {"a postcode rule takes its fixed and excess values",
         {"INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, INATIVO) "
          "VALUES (1, 1, '1', '2', 1)",
          "INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, INATIVO) "
          "VALUES (1, 2, '3', '4', 1)",
          "INSERT INTO CAD_IT_FAIXA_CEP_FIXO (EMPRESA, FAIXA_CEP, SEQ, UNIDADE) "
          "VALUES (1, 1, 1, 'KG')",
          "INSERT INTO CAD_IT_FAIXA_CEP_FIXO (EMPRESA, FAIXA_CEP, SEQ, UNIDADE) "
          "VALUES (1, 2, 1, 'KG')",
          "INSERT INTO CAD_IT_FAIXA_CEP_EXCEDENTE (EMPRESA, FAIXA_CEP, SEQ, UNIDADE) "
          "VALUES (1, 1, 1, 'KG')",
          "DELETE FROM CAD_FAIXA_CEP WHERE CADASTRO = 1"},
         "SELECT (SELECT LIST(FAIXA_CEP) FROM CAD_IT_FAIXA_CEP_FIXO) || '/' || "
         "(SELECT COUNT(*) FROM CAD_IT_FAIXA_CEP_EXCEDENTE) FROM RDB$DATABASE",
         "2/0"},
        {"the latest delivery occurrence becomes the invoice's delivery status",
         {"INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, "
          "OCORRENCIA_TRANSPORTE, DATA_ENTREGA_PROGRAMADA, PERIODO_ENTREGA_PROGRAMADA) "
          "VALUES (1, 1, 50, 'Em Rota', DATE '2019-08-10', 'Manhã')",
          "INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, "
          "OCORRENCIA_TRANSPORTE) VALUES (1, 2, 50, 'Entregue')"},
         "SELECT STATUS_ENTREGA, DATA_ENTREGA_PROGRAMADA, PERIODO_ENTREGA_PROGRAMADA FROM "
         "MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 50",
         "Entregue|null|null"},
        {"an invoice with delivery occurrences can still be deleted",
         {"INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, "
          "OCORRENCIA_TRANSPORTE) VALUES (1, 3, 50, 'Em Rota')",
          "DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 50"},
         "SELECT COUNT(*) FROM MOV_IT_NOTA_COMPRA_ENTREGA",
         "0"},
        {"a product's receipts and their total",
         {"UPDATE MOV_RECEBIMENTO_MERCADORIA SET TRANSPORTADORA = 300",
          "INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, "
          "QUANTIDADE_CAIXA, UNIDADES_CAIXA, QUANTIDADE) VALUES (1, 1, 1, 10, 2, 12, 24)",
          "INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, "
          "QUANTIDADE) VALUES (1, 1, 2, 10, 6)",
          "INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, "
          "QUANTIDADE) VALUES (1, 1, 3, 11, 100)"},
         "SELECT LIST(L, ' ') FROM (SELECT NUMERO || ':' || NOME_TRANSPORTADORA || ':' || "
         "STATUS || ':' || CAST(QUANTIDADE AS INTEGER) AS L FROM "
         "PRO_HIST_RECEBIMENTO_MERCADORIA('Produto', 1, "
         "10) ORDER BY QUANTIDADE) UNION ALL SELECT CAST(QUANTIDADE AS INTEGER) || '/' || "
         "COALESCE(NUMERO, 0) "
         "FROM PRO_HIST_RECEBIMENTO_MERCADORIA('Total Produto', 1, 10)",
         "1:TRANSPORTADORA:Aberto:6 1:TRANSPORTADORA:Aberto:24 30/0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* a : c.acoes) {
            sql(QString::fromUtf8(a));
        }
        // A case may return several rows: the receipts query gives its list and its total as two,
        // which juntas joins with a blank before "30/0".
        EXPECT_EQ(juntas(QString::fromUtf8(c.consulta)), c.esperado);
    }
}

TEST_F(PassosEspecificosTest, DeletingTheLastFreightInstalmentSetsTheFreightInvoiceBackToPending) {
    roda(0, 0);
    // The deletions run one after another on the same rows, so each case starts from what the
    // previous one left. After the second, CT instalment 2 still exists and the invoice stays
    // Faturada; the third removes it, none is left, and the status becomes Pendente.
    struct Caso {
        const char* nome;
        const char* exclusao;
        const char* esperado;
    } const casos[] = {
        {"an instalment of another document leaves the invoice",
         "DELETE FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'NF'", "Faturada"},
        {"the first of two instalments leaves the invoice",
         "DELETE FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'CT' AND PARCELA = 1", "Faturada"},
        {"the last one sets it back to pending",
         "DELETE FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'CT' AND PARCELA = 2", "Pendente"},
    };
    // The NF instalment shares company, customer, number and series with the CT ones, so only its
    // document and till tell it apart. Its deletion therefore checks that the document is taken
    // into account.
    sqls(
        {"INSERT INTO MOV_CONHECIMENTO_FATURA (EMPRESA, NUMERO, TOMADOR, STATUS) "
         "VALUES (1, 7, 200, 'Faturada')",
         "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
         "PARCELA) VALUES (1, 'CT', 'CT', 200, 7, '1', 1)",
         "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
         "PARCELA) VALUES (1, 'CT', 'CT', 200, 7, '1', 2)",
         "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
         "PARCELA) VALUES (1, 'NF', 'NF', 200, 7, '1', 1)"});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QString::fromUtf8(c.exclusao));
        EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM MOV_CONHECIMENTO_FATURA")), c.esperado);
    }
}

}  // namespace
}  // namespace zx
