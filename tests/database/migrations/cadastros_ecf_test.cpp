// The step that gives a database the fiscal printer catalogues (brands, models, ECF codes), with
// the links that keep a brand of a model and a model of a code, and their generators.

#include "falhas_log.h"

#include "common/uglobal.h"
#include "database/migrations/cadastros_ecf.h"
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
namespace teste_cadastros_ecf {

class CadastrosEcfPassoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        static std::atomic<int> n{0};
        const QString pasta = QString::fromStdString(test::tempDir()) +
                              QStringLiteral("/cadastros_ecf_") + QString::number(++n);
        QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta;
        empresa_atual = 1;
    }
    // One run of the step; its log's failures.
    static std::set<QString> roda(db::Connection& c) {
        RegistroAtualizacao registro;
        QString caminho;
        {
            MotorAtualizacao m(c, registro);
            m.abre_log_atualizacao();
            completa_cadastros_ecf(m);
            caminho = m.caminho_log();
        }
        return test::falhas(test::le_log_atualizacao(caminho));
    }
    // Tables, columns, generators and triggers, with every foreign key and what it points at.
    static QStringList retrato(db::Connection& c) {
        return test::retrato_catalogo(c) +
               test::linhas_consulta(
                   c,
                   QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME), "
                                  "TRIM(P.RDB$RELATION_NAME) "
                                  "FROM RDB$RELATION_CONSTRAINTS R JOIN RDB$REF_CONSTRAINTS F ON "
                                  "F.RDB$CONSTRAINT_NAME = "
                                  "R.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON "
                                  "P.RDB$CONSTRAINT_NAME = "
                                  "F.RDB$CONST_NAME_UQ JOIN RDB$INDEX_SEGMENTS S ON "
                                  "S.RDB$INDEX_NAME = R.RDB$INDEX_NAME "
                                  "WHERE R.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' ORDER BY 1, 2, 3"));
    }
};

TEST_F(CadastrosEcfPassoTest, AnOlderDatabaseGetsTheCataloguesAsANewOneHasThem) {
    // A new installation: the base schema already has the tables; the step adds what it lacks.
    test::TestDatabase nova(schema::Banco::Dados);
    auto novaConexao = nova.connect();
    EXPECT_TRUE(roda(*novaConexao).empty());
    const QStringList esperado = retrato(*novaConexao);
    for (const char* linha :
         {"CAD_MODELO_IMPRESSORA_FISCAL|MARCA_IMPRESSORA_FISCAL|CAD_MARCA_IMPRESSORA_FISCAL",
          "CAD_IDENTIFICACAO_ECF|MODELO_IMPRESSORA_FISCAL|CAD_MODELO_IMPRESSORA_FISCAL",
          "CAD_MARCA_IMPRESSORA_FISCAL", "CAD_MODELO_IMPRESSORA_FISCAL"}) {
        EXPECT_TRUE(esperado.contains(QString::fromLatin1(linha))) << linha;
    }

    // An older database, from before the catalogues.
    for (const char* tabela :
         {"CAD_IDENTIFICACAO_ECF", "CAD_MODELO_IMPRESSORA_FISCAL", "CAD_MARCA_IMPRESSORA_FISCAL"}) {
        db().execute(std::string("DROP TABLE ") + tabela);
    }
    ASSERT_NE(retrato(db()), esperado);
    // Twice: the second run finds everything there and does nothing.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_TRUE(roda(db()).empty());
        EXPECT_EQ(retrato(db()), esperado);
    }

    // The database keeps a brand its model names, and a model its code names.
    db().execute(
        "INSERT INTO CAD_MARCA_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES (1, "
        "'EPSON', '1')");
    db().execute(
        "INSERT INTO CAD_MODELO_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, MARCA_IMPRESSORA_FISCAL, "
        "INATIVO) "
        "VALUES (1, 'TM-T81', 1, '1')");
    db().execute(
        "INSERT INTO CAD_IDENTIFICACAO_ECF (CADASTRO, MODELO_IMPRESSORA_FISCAL, "
        "VERSAO_SOFTWARE_BASICO) "
        "VALUES ('EP0101', 1, '01.00.00')");
    EXPECT_THROW(db().execute("DELETE FROM CAD_MODELO_IMPRESSORA_FISCAL"), db::Error);
    EXPECT_THROW(db().execute("DELETE FROM CAD_MARCA_IMPRESSORA_FISCAL"), db::Error);
    EXPECT_THROW(
        db().execute("INSERT INTO CAD_IDENTIFICACAO_ECF (CADASTRO, MODELO_IMPRESSORA_FISCAL, "
                     "VERSAO_SOFTWARE_BASICO) VALUES ('EP0102', 7, '01.00.00')"),
        db::Error);
}

}  // namespace teste_cadastros_ecf
}  // namespace zx
