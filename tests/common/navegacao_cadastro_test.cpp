/*
 * Checks how a dataset is moved from record to record by key, over one table with a numeric code
 * inside a company and one with a text key. Each dataset has a provider whose select asks for
 * exactly one key; navega_registro receives a direction and the current code as text, and leaves
 * the dataset on the record it found. An empty direction opens the given code itself. The same
 * tables serve the checks on key columns, the next free code and field locking.
 */
#include "common/navegacao_cadastro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// T_BANCO: keyed by CADASTRO within a company; T_ESTADO: keyed by a text.
class NavegacaoTest : public test::EmptyDatabaseTest {
protected:
    void SetUp() override {
        EmptyDatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE T_BANCO (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, NOME "
            "VARCHAR(20), "
            "PRIMARY KEY (EMPRESA, CADASTRO))");
        db().execute(
            "CREATE TABLE T_ESTADO (ESTADO VARCHAR(4) NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        // Company 2's code 20 lies between company 1's 10 and 30, so a step that ignored the
        // company would stop there. Its 41 is the highest code of the whole table, which the
        // next-code check relies on.
        for (const char* sql :
             {"INSERT INTO T_BANCO VALUES (1, 5, 'A')", "INSERT INTO T_BANCO VALUES (1, 10, 'B')",
              "INSERT INTO T_BANCO VALUES (1, 30, 'C')", "INSERT INTO T_BANCO VALUES (2, 20, 'X')",
              "INSERT INTO T_BANCO VALUES (2, 41, 'Y')", "INSERT INTO T_ESTADO VALUES ('PR', 'P')",
              "INSERT INTO T_ESTADO VALUES ('SP', 'S')",
              "INSERT INTO T_ESTADO VALUES ('0012', 'N')"}) {
            db().execute(sql);
        }
        banco_ = std::make_unique<db::Provider>(db(), "T_BANCO");
        // The select filters by the whole primary key, so the dataset holds one record or none; a
        // step has to work out the neighbouring code and open that.
        banco_->setSql(
            "SELECT EMPRESA, CADASTRO, NOME FROM T_BANCO WHERE EMPRESA = :EMPRESA AND CADASTRO = "
            ":CADASTRO");
        cds_.setProvider(banco_.get());
        estado_ = std::make_unique<db::Provider>(db(), "T_ESTADO");
        estado_->setSql("SELECT ESTADO, NOME FROM T_ESTADO WHERE ESTADO = :ESTADO");
        cdsestado_.setProvider(estado_.get());
    }
    void TearDown() override {
        // The datasets are closed while the database they read from is still there, before the
        // base class takes its own things down.
        cds_.close();
        cdsestado_.close();
        EmptyDatabaseTest::TearDown();
    }
    int atual() { return cds_.fieldByName("CADASTRO").asInteger(); }

    // Declared ahead of the datasets, which keep plain pointers to these providers, so that the
    // datasets are destroyed first.
    std::unique_ptr<db::Provider> banco_, estado_;
    db::ClientDataSet cds_, cdsestado_;
};

TEST_F(NavegacaoTest, StepsWithinTheCompany) {
    ASSERT_TRUE(navega_registro(db(), QString(), 1, QStringLiteral("10"), cds_));
    EXPECT_EQ(atual(), 10);
    ASSERT_TRUE(navega_registro(db(), QStringLiteral("Próximo"), 1, QStringLiteral("10"), cds_));
    EXPECT_EQ(atual(), 30);  // 20 belongs to company 2
    // There is nothing after 30 in company 1: the step says false and the open record stays, so a
    // screen keeps showing it.
    EXPECT_FALSE(navega_registro(db(), QStringLiteral("Próximo"), 1, QStringLiteral("30"), cds_));
    EXPECT_EQ(atual(), 30);  // stays where it was
    ASSERT_TRUE(navega_registro(db(), QStringLiteral("Anterior"), 1, QStringLiteral("30"), cds_));
    EXPECT_EQ(atual(), 10);
    EXPECT_FALSE(navega_registro(db(), QStringLiteral("Anterior"), 1, QStringLiteral("5"), cds_));
    // A code asked for directly that does not exist is different from a failed step: the dataset
    // ends up empty.
    EXPECT_FALSE(navega_registro(db(), QString(), 1, QStringLiteral("25"), cds_));
    EXPECT_TRUE(cds_.isEmpty());
}

TEST_F(NavegacaoTest, TextKeysStepInTextOrder) {
    // The keys sort as text: 0012, PR, SP.
    ASSERT_TRUE(
        navega_registro(db(), QStringLiteral("Próximo"), 1, QStringLiteral("PR"), cdsestado_));
    EXPECT_EQ(cdsestado_.fieldByName("ESTADO").asString(), QStringLiteral("SP"));
    // "0012" is a text key: it must not be read as the number 12.
    ASSERT_TRUE(navega_registro(db(), QString(), 1, QStringLiteral("0012"), cdsestado_));
    EXPECT_EQ(cdsestado_.fieldByName("NOME").asString(), QStringLiteral("N"));
    ASSERT_TRUE(navega_registro_texto(db(), QStringLiteral("Anterior"), 1, QStringLiteral("SP"),
                                      cdsestado_));
    EXPECT_EQ(cdsestado_.fieldByName("ESTADO").asString(), QStringLiteral("PR"));
}

TEST_F(NavegacaoTest, KeyColumnCompanyColumnAndNextCode) {
    // A marker value, to show below that a table without a primary key leaves the caller's
    // variable as it was.
    QString chave = QStringLiteral("antes");
    EXPECT_TRUE(busca_campo_chave_tabela(db(), QStringLiteral("T_BANCO"), chave));
    // The key has two columns; the company is passed over and the record's own code is named.
    EXPECT_EQ(chave, QStringLiteral("CADASTRO"));
    EXPECT_TRUE(verifica_campo_empresa_tabela(db(), QStringLiteral("T_BANCO")));
    EXPECT_FALSE(verifica_campo_empresa_tabela(db(), QStringLiteral("T_ESTADO")));
    // Highest code plus one, over all companies: 41 belongs to company 2 and gives 42. An empty
    // table starts at 1.
    EXPECT_EQ(calcula_proximo_codigo_tabela(db(), QStringLiteral("T_BANCO")), 42);  // any company
    db().execute("DELETE FROM T_BANCO");
    EXPECT_EQ(calcula_proximo_codigo_tabela(db(), QStringLiteral("T_BANCO")), 1);
    db().execute("CREATE TABLE T_SEM_CHAVE (CODIGO INTEGER)");
    chave = QStringLiteral("antes");
    EXPECT_FALSE(busca_campo_chave_tabela(db(), QStringLiteral("T_SEM_CHAVE"), chave));
    EXPECT_EQ(chave, QStringLiteral("antes"));
}

TEST_F(NavegacaoTest, LockingLeavesKeyFieldsAlone) {
    ASSERT_TRUE(navega_registro(db(), QString(), 1, QStringLiteral("10"), cds_));
    db::Field& empresa = cds_.fieldByName("EMPRESA");
    db::Field& cadastro = cds_.fieldByName("CADASTRO");
    // pfInKey is what marks a field as part of the key for the two routines below. The fields
    // start with opposite readOnly values, so a change in either direction would show.
    empresa.setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    cadastro.setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    cadastro.readOnly = false;
    empresa.readOnly = true;
    bloqueia_campos_edicao(cds_);
    EXPECT_TRUE(cds_.fieldByName("NOME").readOnly);
    EXPECT_FALSE(cadastro.readOnly);
    EXPECT_TRUE(empresa.readOnly);
    libera_campos_edicao(cds_);
    EXPECT_FALSE(cds_.fieldByName("NOME").readOnly);
    // Releasing passes over the key as well: a key field that was read-only before stays so.
    EXPECT_TRUE(empresa.readOnly);
}

}  // namespace
}  // namespace zx
