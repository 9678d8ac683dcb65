// The final pass over the server objects ends, and leaves the callers compiled, when a procedure
// they call is refused by the pass itself.
#include "database/updater/motor_atualizacao.h"

#include "common/uglobal.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace zx {
namespace {

// Each test gets an empty database, a folder of its own and an engine built over registro_, which
// the test fills before it starts the pass. registro_ is declared ahead of motor_ so that it
// outlives the engine.
class PassoFinalTest : public test::EmptyDatabaseTest {
protected:
    void SetUp() override {
        EmptyDatabaseTest::SetUp();
        empresa_atual = 1;
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/passo_final_") +
                 QString::number(++contador_);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        db().execute("CREATE TABLE CAD_EMPRESA (CADASTRO INTEGER NOT NULL PRIMARY KEY, "
                     "BANCO_EM_USO VARCHAR(1))");
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO, BANCO_EM_USO) VALUES (1, '1')");
        db().execute("CREATE TABLE PARAMETRO_SISTEMA (CADASTRO INTEGER NOT NULL, "
                     "ULTIMA_ATUALIZACAO_ANO INTEGER, ULTIMA_ATUALIZACAO_MES INTEGER)");
        motor_ = std::make_unique<MotorAtualizacao>(db(), registro_);
        motor_->define_relogio([] { return QDateTime(QDate(2019, 12, 25), QTime(9, 5, 7)); });
    }
    void TearDown() override {
        // The engine was built over db(), so it goes before the base class takes the database
        // down.
        motor_.reset();
        EmptyDatabaseTest::TearDown();
    }
    // Queues one statement and runs the queue at once. The test body and the installers both come
    // through here, so their texts reach the server by the same path.
    void executa(const QString& sql) {
        motor_->adiciona_linha_comando(sql, true);
        motor_->executa_comando_banco_principal();
    }

    static inline int contador_ = 0;
    QString pasta_;
    RegistroAtualizacao registro_;
    std::unique_ptr<MotorAtualizacao> motor_;
};

TEST_F(PassoFinalTest, ACalleeRefusedByThePassLeavesItsKeptCallersAndEnds) {
    // The 7 is the value to follow: P_FINAL_1 gives it to P_FINAL_2, TR_FINAL reads it from there,
    // and it ends in T_FINAL.X.
    const QString p1_bom =
        QStringLiteral("CREATE OR ALTER PROCEDURE P_FINAL_1 RETURNS (B INTEGER) AS "
                       "BEGIN B = 7; SUSPEND; END");
    // Same name and output as p1_bom, but RDB$DATABASE has no such column, so the server refuses
    // the text when it compiles it and the earlier body stays.
    const QString p1_recusado =
        QStringLiteral("CREATE OR ALTER PROCEDURE P_FINAL_1 RETURNS (B INTEGER) AS "
                       "BEGIN SELECT COLUNA_QUE_NAO_EXISTE FROM RDB$DATABASE INTO :B; SUSPEND; END");
    const QString p2 = QStringLiteral(
        "CREATE OR ALTER PROCEDURE P_FINAL_2 RETURNS (C INTEGER) AS "
        "BEGIN SELECT B FROM P_FINAL_1 INTO :C; SUSPEND; END");
    const QString tr = QStringLiteral(
        "CREATE OR ALTER TRIGGER TR_FINAL FOR T_FINAL ACTIVE BEFORE INSERT POSITION 0 AS "
        "DECLARE VARIABLE V INTEGER; BEGIN SELECT C FROM P_FINAL_2 INTO :V; NEW.X = V; END");
    // The caller stands before its callee in the list, as a later step left it.
    registro_.registra_instalador_procedure({1, "p2", [&](MotorAtualizacao&) { executa(p2); }});
    // The refused text comes in only here: the loop below installs p1_bom, and the pass then tries
    // to replace it. The lambdas hold the local texts by reference, so the pass must run inside
    // this test body.
    registro_.registra_instalador_procedure(
        {2, "p1", [&](MotorAtualizacao&) { executa(p1_recusado); }});
    registro_.registra_instalador_trigger({1, "tr", [&](MotorAtualizacao&) { executa(tr); }});
    db().execute("CREATE TABLE T_FINAL (X INTEGER)");

    motor_->abre_log_atualizacao();
    // Callee first, so that P_FINAL_2 and TR_FINAL find what they select from when they compile.
    for (const QString& sql : {p1_bom, p2, tr}) {
        executa(sql);
    }
    motor_->reinstala_objetos_servidor();
    motor_->fecha_log_atualizacao();

    QFile f(motor_->caminho_log());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains("COLUNA_QUE_NAO_EXISTE")) << "the refusal is logged";
    EXPECT_LE(log.count("CREATE OR ALTER PROCEDURE P_FINAL_2"), 3)
        << "run, pass and at most one compile more";
    // The procedure that stands is the former one, and everything calling it still works.
    db().execute("INSERT INTO T_FINAL (X) VALUES (0)");
    // The row went in with 0; a 7 shows that the trigger and both procedures still run.
    EXPECT_EQ(test::linhas_consulta(db(), QStringLiteral("SELECT X FROM T_FINAL")),
              QStringList({"7"}));
    EXPECT_EQ(test::linhas_consulta(
                  db(), QStringLiteral("SELECT RDB$VALID_BLR FROM RDB$PROCEDURES "
                                       "WHERE RDB$PROCEDURE_NAME = 'P_FINAL_2'")),
              QStringList({"1"}));
}

}  // namespace
}  // namespace zx
