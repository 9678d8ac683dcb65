// A database whose server functions are legacy declarations, with triggers and procedures that
// call them: the update declares them as the module's external routines, and every caller goes
// on working with the same digests.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/hash_registro.h"
#include "common/verificacao_firebird.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_rotinas_udr {

constexpr test::Marco kPasso{2019, 9, 102};

class RotinasUdrTest : public test::CadeiaAtualizacaoTest {
protected:
    RotinasUdrTest() : CadeiaAtualizacaoTest(kPasso) {}

    QString interfaces() {
        return linhas(QStringLiteral(
                          "SELECT TRIM(COALESCE(RDB$ENGINE_NAME, 'legacy')), COUNT(*) FROM RDB$FUNCTIONS "
                          "WHERE RDB$FUNCTION_NAME STARTING WITH 'UDF_' GROUP BY 1 ORDER BY 1"))
            .join(',');
    }
    QString hash_de(int id) {
        return valor(QStringLiteral("SELECT HASH_MD5 FROM TST_LINHA WHERE ID = %1").arg(id));
    }
};

TEST_F(RotinasUdrTest, LegacyDeclarationsBecomeExternalRoutinesAndTheirCallersKeepTheirDigests) {
    ASSERT_EQ(interfaces(), QStringLiteral("legacy|10"));
    executa(QStringLiteral("CREATE TABLE TST_LINHA (ID INTEGER, TEXTO VARCHAR(40), "
                           "HASH_MD5 VARCHAR(32) CHARACTER SET OCTETS)"));
    executa(QStringLiteral("CREATE TRIGGER TST_LINHA_01 FOR TST_LINHA BEFORE INSERT AS BEGIN "
                           "NEW.HASH_MD5 = UDF_GERA_HASH_MD5('%1', NEW.ID || ' ' || NEW.TEXTO); END")
                .arg(QString::fromLatin1(chave_hash_registro())));
    executa(QStringLiteral("INSERT INTO TST_LINHA (ID, TEXTO) VALUES (1, 'PRODUTO A')"));
    const QString antes = hash_de(1);
    ASSERT_FALSE(antes.isEmpty());

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    EXPECT_EQ(interfaces(), QStringLiteral("UDR|10"));
    EXPECT_FALSE(verifica_atualizacao_udf(db(), {}));
    // The triggers and procedures that call the functions stand valid.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 "
                                   "AND RDB$VALID_BLR = 0")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 "
                                   "AND RDB$VALID_BLR = 0")),
              QStringLiteral("0"));
    executa(QStringLiteral("INSERT INTO TST_LINHA (ID, TEXTO) VALUES (2, 'PRODUTO A')"));
    executa(QStringLiteral("INSERT INTO TST_LINHA (ID, TEXTO) VALUES (1, 'PRODUTO A')"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(DISTINCT HASH_MD5) FROM TST_LINHA WHERE ID = 1")),
              QStringList{"1"});
    EXPECT_EQ(QByteArray::fromStdString(
                  [&] {
                      db::Statement st(db(), "SELECT HASH_MD5 FROM TST_LINHA WHERE ID = 2");
                      st.execute();
                      return st.next() ? st.field(0).asBytes() : std::string();
                  }()),
              gera_hash_registro("2 PRODUTO A"));

    // Every update looks again: nothing is declared twice.
    const QStringList retrato = this->retrato();
    const QString segundo = roda(kPasso, kPasso);
    EXPECT_FALSE(segundo.contains(QStringLiteral("CREATE OR ALTER FUNCTION"))) << segundo.toStdString();
    EXPECT_EQ(this->retrato(), retrato);
}

// Another attachment may hold triggers compiled against the legacy declarations: the update
// leaves them until it runs alone.
TEST_F(RotinasUdrTest, WhileAnotherAttachmentIsOpenTheDeclarationsWaitForTheNextUpdate) {
    {
        db::Connection outra(db().params());
        outra.connect();
        EXPECT_TRUE(test::falhas(roda(kPasso, kPasso)).empty());
        EXPECT_EQ(interfaces(), QStringLiteral("legacy|10"));
    }
    EXPECT_TRUE(test::falhas(roda(kPasso, kPasso)).empty());
    EXPECT_EQ(interfaces(), QStringLiteral("UDR|10"));
}

}  // namespace teste_rotinas_udr
}  // namespace zx
