// The step that completes the workshop orders' schema: the key from an order to its vehicle, added
// where the orders allow it and left out where orders of deleted vehicles would be lost.

#include "falhas_log.h"

#include "common/uglobal.h"
#include "database/migrations/ordem_servico_oficina.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>

namespace zx {
namespace teste_ordem_servico_oficina {

class OrdemServicoOficinaPassoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        static std::atomic<int> n{0};
        const QString pasta = QString::fromStdString(test::tempDir()) +
                              QStringLiteral("/ordem_servico_oficina_") + QString::number(++n);
        QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta;
        empresa_atual = 1;
    }
    std::set<QString> roda() {
        RegistroAtualizacao registro;
        QString caminho;
        {
            MotorAtualizacao m(db(), registro);
            m.abre_log_atualizacao();
            completa_ordem_servico_oficina(m);
            caminho = m.caminho_log();
        }
        return test::falhas(test::le_log_atualizacao(caminho));
    }
    // The names of the orders' keys to the vehicles.
    QStringList chavesVeiculo() {
        return test::linhas_consulta(
            db(),
            QStringLiteral(
                "SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                "WHERE RC.RDB$RELATION_NAME = 'MOV_ORDEM_SERVICO' "
                "AND U.RDB$RELATION_NAME = 'CAD_VEICULO'"));
    }
};

TEST_F(OrdemServicoOficinaPassoTest, AnOrdersVehicleCannotBeDeletedWhereNoOrderLostItsVehicle) {
    // An older database is one without the key (the current schema's own is dropped).
    const struct {
        const char* nome;
        bool orfa;  // an order whose vehicle was deleted before the key
    } casos[] = {{"orders of existing vehicles", false}, {"an order of a deleted vehicle", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& chave : chavesVeiculo()) {
            db().execute(("ALTER TABLE MOV_ORDEM_SERVICO DROP CONSTRAINT " + chave).toStdString());
        }
        db().execute("DELETE FROM MOV_ORDEM_SERVICO");
        db().execute("DELETE FROM CAD_VEICULO");
        db().execute("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 7, 'GOL')");
        db().execute(
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, VEICULO, STATUS) "
            "VALUES (1, 1, 'FREIO', 1, 7, 'Aberta')");
        if (c.orfa) {
            db().execute(
                "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, VEICULO, "
                "STATUS) VALUES (1, 2, 'OLEO', 1, 99, 'Aberta')");
        }
        EXPECT_TRUE(roda().empty());
        EXPECT_EQ(chavesVeiculo().size(), c.orfa ? 0 : 1);
        EXPECT_EQ(
            test::linhas_consulta(db(), QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_SERVICO")),
            QStringList{c.orfa ? QStringLiteral("2") : QStringLiteral("1")});
        if (!c.orfa) {
            EXPECT_THROW(db().execute("DELETE FROM CAD_VEICULO WHERE CADASTRO = 7"), db::Error);
        }
        // Run again, it changes nothing.
        EXPECT_TRUE(roda().empty());
        EXPECT_EQ(chavesVeiculo().size(), c.orfa ? 0 : 1);
    }
}

}  // namespace teste_ordem_servico_oficina
}  // namespace zx
