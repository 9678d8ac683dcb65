/*
 * Checks that the pending SQL scripts of the server folder are applied whole or not at all. The
 * fixture puts an empty CAD_CENQ table and a folder Upgrade/SQL in place, and holds the engine's
 * clock at one day. The test writes a script file, lets the engine run what is pending, then looks
 * at both the rows in CAD_CENQ and the place of the file, because the two have to agree.
 */
#include "database/updater/motor_atualizacao.h"

#include "common/uglobal.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace zx {
namespace {

const QDateTime kHoje(QDate(2020, 3, 10), QTime(8, 0, 0));

class ScriptsPendentesTest : public test::EmptyDatabaseTest {
protected:
    void SetUp() override {
        EmptyDatabaseTest::SetUp();
        empresa_atual = 1;
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/scripts_pendentes_") +
                 QString::number(++contador_);
        sql_ = pasta_ + QStringLiteral("/Upgrade/SQL");
        QDir().mkpath(sql_);
        diretorio_servidor = pasta_;
        db().execute("CREATE TABLE CAD_EMPRESA (CADASTRO INTEGER NOT NULL PRIMARY KEY, "
                     "BANCO_EM_USO VARCHAR(1))");
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO, BANCO_EM_USO) VALUES (1, '1')");
        db().execute("CREATE TABLE CAD_CENQ (CODIGO VARCHAR(3))");
        motor_ = std::make_unique<MotorAtualizacao>(db(), registro_);
        motor_->define_relogio([] { return kHoje; });
        motor_->abre_log_atualizacao();
    }
    void TearDown() override {
        motor_.reset();
        EmptyDatabaseTest::TearDown();
    }
    void escreve(const QString& nome, const QByteArray& texto) {
        QFile f(sql_ + "/" + nome);
        // A failed ASSERT leaves only this helper, not the test that called it. WriteOnly empties
        // an existing file, so a second call under the same name replaces the script.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    int linhas_cenq() {
        db::Statement st(db(), "SELECT COUNT(*) FROM CAD_CENQ");
        st.execute();
        EXPECT_TRUE(st.next());
        return st.field(0).asInteger();
    }

    static inline int contador_ = 0;
    QString pasta_;
    QString sql_;
    RegistroAtualizacao registro_;
    std::unique_ptr<MotorAtualizacao> motor_;
};

// A script that fails half-way stays pending; what it did before the failure must not be
// kept, or every later update applies its first statements once more.
TEST_F(ScriptsPendentesTest, AScriptFailingHalfWayLeavesNothingBehindAndRunsWholeOnceMended) {
    escreve("CAD_CENQ_INSERT.sql",
            "INSERT INTO CAD_CENQ VALUES ('001');\nINSERT INTO CAD_CENQ VALUES ('002');\n"
            "UPDATE TABELA_AUSENTE SET X = 1;\n");
    // Two runs over the same broken file: rows kept from the two good INSERTs would show as 2
    // after the first run and 4 after the second.
    for (int vez = 0; vez < 2; ++vez) {
        motor_->executa_scripts_sql_pendentes();
        ASSERT_TRUE(db().connected());
        EXPECT_TRUE(QFile::exists(sql_ + "/CAD_CENQ_INSERT.sql"));
        EXPECT_EQ(linhas_cenq(), 0) << "run " << vez + 1;
    }
    escreve("CAD_CENQ_INSERT.sql",
            "INSERT INTO CAD_CENQ VALUES ('001');\nINSERT INTO CAD_CENQ VALUES ('002');\n");
    motor_->executa_scripts_sql_pendentes();
    EXPECT_EQ(linhas_cenq(), 2);
    EXPECT_FALSE(QFile::exists(sql_ + "/CAD_CENQ_INSERT.sql"));
    // The date in the new name is the engine's: kHoje, 10 March 2020, gives 10032020.
    EXPECT_TRUE(QFile::exists(sql_ + "/Atualizado/CAD_CENQ_INSERT_10032020.sql"));
}

}  // namespace
}  // namespace zx
