// The step that gives an older till database the table of the sale in flight and the columns
// the till's dialogs read, and the main database the table of the keys a transfer carried.

#include "falhas_log.h"

#include "common/uglobal.h"
#include "database/migrations/passos_frente_caixa.h"
#include "database/migrations/venda_frente_caixa.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>

namespace zx {
namespace teste_venda_frente_caixa {

// The fixture holds two databases: db() from the base fixture plays the main one and caixa_ the
// till, reached through fc_. Both groups of steps are registered in registro_, a member, so each
// test starts from a registry of its own.
class VendaFrenteCaixaTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        caixa_ = std::make_unique<test::TestDatabase>(schema::Banco::FrenteCaixa);
        fc_ = caixa_->connect();
        static std::atomic<int> n{0};
        // The counter gives each SetUp in this process its own folder, the first ending in _1, so
        // files left by one test are not met by the next.
        const QString pasta = QString::fromStdString(test::tempDir()) +
                              QStringLiteral("/venda_frente_caixa_") + QString::number(++n);
        QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta;
        empresa_atual = 1;
        registra_passos_frente_caixa(registro_);
        registra_passos_venda_frente_caixa(registro_);
    }
    void TearDown() override {
        // The connection is released before the database object it came from, and both before the
        // base fixture takes down the main database.
        fc_.reset();
        caixa_.reset();
        test::DatabaseTest::TearDown();
    }
    // The till phase of an update; its log.
    QString rodaCaixa() {
        QString caminho;
        {
            // The updater lives in an inner block so that it is destroyed before its log is read;
            // only the log's path outlives it.
            MotorAtualizacao m(db(), registro_);
            m.define_frente_caixa(fc_.get(),
                                  QStringLiteral("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
            m.atualiza_banco_frente_caixa(false);
            caminho = m.caminho_log();
        }
        return test::le_log_atualizacao(caminho);
    }
    // Adds one "table|column" line for each primary key column to the catalogue picture, so a
    // table recreated without its key compares as different. Sorting by name keeps the lists
    // comparable, but the position of a column within its key does not show.
    static QStringList retrato(db::Connection& c) {
        return test::retrato_catalogo(c) +
               test::linhas_consulta(
                   c,
                   QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                                  "FROM RDB$RELATION_CONSTRAINTS R JOIN RDB$INDICES I ON "
                                  "I.RDB$INDEX_NAME = R.RDB$INDEX_NAME JOIN RDB$INDEX_SEGMENTS S "
                                  "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE "
                                  "R.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, 2"));
    }

    RegistroAtualizacao registro_;
    std::unique_ptr<test::TestDatabase> caixa_;
    std::unique_ptr<db::Connection> fc_;
};

TEST_F(VendaFrenteCaixaTest, AnOlderTillGetsTheSaleInFlightAndTheDialogsColumnsAsANewOneHasThem) {
    // A new till: the base schema brought through the till's steps.
    rodaCaixa();
    // Taken after a run, since the till's steps also shape a new till; the base schema alone would
    // be the wrong yardstick.
    const QStringList esperado = retrato(*fc_);
    // The same till as it was before them, with a person on it.
    for (const char* sql :
         {"DROP TABLE MOV_CUPOM_FISCAL_ANDAMENTO", "DROP TABLE CAD_IT_CONDICAO_PAGAMENTO",
          "ALTER TABLE CAD_PESSOA DROP CEP",
          "ALTER TABLE CAD_IT_PESSOA_CARTAO_FIDELIDADE DROP INATIVO",
          "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')"}) {
        fc_->execute(sql);
    }
    // Without this difference the comparisons below would pass even if the steps did nothing.
    ASSERT_NE(retrato(*fc_), esperado);

    // Twice: the second run finds everything there and does nothing.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        for (const QString& f : test::falhas(rodaCaixa())) {
            // Only log failures naming these objects count here; failures of other steps are let
            // through. The space before CEP keeps it from matching those letters inside a longer
            // word.
            for (const char* nome : {"ANDAMENTO", "CAD_IT_CONDICAO_PAGAMENTO", " CEP", "INATIVO"}) {
                EXPECT_FALSE(f.contains(QLatin1String(nome))) << f.toStdString();
            }
        }
        EXPECT_EQ(retrato(*fc_), esperado);
        // The person inserted before the run must survive it, with the restored column empty.
        EXPECT_EQ(test::linhas_consulta(
                      *fc_, QStringLiteral("SELECT CADASTRO, NOME, CEP FROM CAD_PESSOA")),
                  QStringList{QStringLiteral("10|CLIENTE|<null>")});
    }
}

TEST_F(VendaFrenteCaixaTest, AnOlderMainDatabaseGetsTheTableOfTheCarriedTillKeys) {
    test::TestDatabase nova(schema::Banco::Dados);
    // The connection is a temporary that ends with this statement, so the reference database is no
    // longer in use once its picture is taken.
    const QStringList esperado = retrato(*nova.connect());
    db().execute("DROP TABLE MOV_TRANSFERENCIA_FRENTE_CAIXA");
    ASSERT_NE(retrato(db()), esperado);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QString caminho;
        {
            MotorAtualizacao m(db(), registro_);
            m.abre_log_atualizacao();
            // The step is called directly instead of through a whole update, which is why the log
            // is opened by hand just before it.
            completa_transferencia_frente_caixa(m);
            caminho = m.caminho_log();
        }
        EXPECT_TRUE(test::falhas(test::le_log_atualizacao(caminho)).empty());
        EXPECT_EQ(retrato(db()), esperado);
    }
}

}  // namespace teste_venda_frente_caixa
}  // namespace zx
