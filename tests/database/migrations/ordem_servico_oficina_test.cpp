// The step that completes the workshop orders' schema: the key from an order to its vehicle, added
// where the orders allow it and left out where orders of deleted vehicles would be lost.

#include "cadeia_atualizacao.h"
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

// An employee line names its item in ITEM; the table's first key went through the line's own
// number, so the third line of a two-item order was refused.
class LinhasFuncionarioPassoTest : public test::CadeiaAtualizacaoTest {
protected:
    // The database as the steps before this one leave it: the lines' table is there.
    LinhasFuncionarioPassoTest() : CadeiaAtualizacaoTest({2019, 9, 100}) {}
    std::set<QString> roda() {
        return test::falhas(test::CadeiaAtualizacaoTest::roda({2019, 9, 100}, {2019, 9, 100}));
    }
};

TEST_F(LinhasFuncionarioPassoTest, EmployeeLinesAreKeyedToTheirItemNotToTheirOwnNumber) {
    const auto chaves = [this](const char* coluna) {
        return linhas(QStringLiteral(
                      "SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                      "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                      "WHERE RC.RDB$RELATION_NAME = 'MOV_IT_ORDEM_SERVICO_FUNCIO' "
                      "AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME = '") +
                      QString::fromLatin1(coluna) + QStringLiteral("'"));
    };
    const struct {
        const char* nome;
        bool orfa;  // a line of an item that is not there
    } casos[] = {{"lines of existing items", false}, {"a line of a missing item", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // An older database: the key through the line's SEQ, as the table was first made.
        for (const char* coluna : {"ITEM", "SEQ"}) {
            for (const QString& chave : chaves(coluna)) {
                db().execute(("ALTER TABLE MOV_IT_ORDEM_SERVICO_FUNCIO DROP CONSTRAINT " + chave).toStdString());
            }
        }
        db().execute("DELETE FROM MOV_IT_ORDEM_SERVICO_FUNCIO");
        db().execute("DELETE FROM MOV_IT_ORDEM_SERVICO");
        db().execute("DELETE FROM MOV_ORDEM_SERVICO");
        db().execute("UPDATE OR INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) "
                     "VALUES (1, 40, 'MAO DE OBRA', 'UN', '1')");
        db().execute(
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, STATUS, EMISSAO, "
            "EMISSAO_CRIPTOGRAFADO) VALUES (1, 1, 'FREIO', 1, 'Aberta', CURRENT_DATE, 'X')");
        for (int seq : {1, 2}) {
            db().execute("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
                         "QUANTIDADE, VALOR_ORIGINAL, PERCENTUAL_DESCONTO, VALOR, TOTAL, TOTAL_PRODUTO, TOTAL_SERVICO, "
                         "DATA_INCLUSAO, HORA_INCLUSAO, ITEM_CANCELADO) VALUES (1, 1, " +
                         std::to_string(seq) + ", 40, 'MAO DE OBRA', 'UN', 1, 10, 0, 10, 10, 0, 10, CURRENT_DATE, "
                         "'08:10:00', 'Não')");
        }
        if (c.orfa) {
            db().execute("INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ) VALUES (1, 1, 9, 1)");
        } else {
            db().execute(
                "ALTER TABLE MOV_IT_ORDEM_SERVICO_FUNCIO ADD FOREIGN KEY (EMPRESA, NUMERO, SEQ) "
                "REFERENCES MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ)");
        }
        EXPECT_TRUE(roda().empty());
        EXPECT_EQ(chaves("SEQ"), QStringList());
        EXPECT_EQ(chaves("ITEM").size(), c.orfa ? 0 : 1);
        if (!c.orfa) {
            // Three lines over two items: the third line's number has no item of its own.
            for (int seq : {1, 2, 3}) {
                EXPECT_NO_THROW(db().execute(
                    "INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ) VALUES (1, 1, " +
                    std::to_string(seq == 3 ? 2 : seq) + ", " + std::to_string(seq) + ")"));
            }
            EXPECT_THROW(db().execute("INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ) "
                                      "VALUES (1, 1, 9, 4)"),
                         db::Error);
        }
        EXPECT_TRUE(roda().empty());
        EXPECT_EQ(chaves("ITEM").size(), c.orfa ? 0 : 1);
    }
}

}  // namespace teste_ordem_servico_oficina
}  // namespace zx
