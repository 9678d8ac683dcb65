/*
 * Exercises the row digests against a real table. A test fills the global registros_hash with
 * entries that name a table and a key, runs a write or a verification over that list, then reads
 * back the stored columns or the entry's own flag. A trigger on the table logs digest writes,
 * which tells a rewrite from a skipped one. The flag in position 0 carries state between calls:
 * verification can turn it to N, and the next write acts on it.
 */
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class HashRegistrosTest : public test::EmptyDatabaseTest {
protected:
    void SetUp() override {
        EmptyDatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE TST_PEDIDO (EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, CODIGO VARCHAR(10), "
            "VALOR DOUBLE PRECISION, DATA DATE, NOME VARCHAR(20), HASH_MD5 VARCHAR(32) CHARACTER SET OCTETS, "
            "HASH_MD5_QUANTIDADE INTEGER, ALIQUOTA_IMPOSTO DOUBLE PRECISION)");
        // Every write of a digest is counted apart from the row, whose text it would change.
        db().execute("CREATE TABLE TST_GRAVACAO (NUMERO INTEGER)");
        // IS DISTINCT FROM compares NULL as a value, so the first digest stored over a NULL counts
        // as a write, while an update of other columns, or one that stores the same digest, adds
        // no row.
        db().execute("CREATE TRIGGER TST_PEDIDO_CONTA FOR TST_PEDIDO AFTER UPDATE AS BEGIN "
                     "IF (NEW.HASH_MD5 IS DISTINCT FROM OLD.HASH_MD5 OR NEW.HASH_MD5_QUANTIDADE IS DISTINCT FROM "
                     "OLD.HASH_MD5_QUANTIDADE) THEN INSERT INTO TST_GRAVACAO VALUES (NEW.NUMERO); END");
        db().execute("INSERT INTO TST_PEDIDO (EMPRESA, NUMERO, CODIGO, VALOR, DATA, NOME, ALIQUOTA_IMPOSTO) "
                     "VALUES (1, 7, '0012', 1234.5, '2026-12-14', 'Pedido d''Ávila', 18)");
        // DATA, NOME and ALIQUOTA_IMPOSTO stay NULL in this row, yet its column count is still
        // expected to be 7.
        db().execute("INSERT INTO TST_PEDIDO (EMPRESA, NUMERO, CODIGO, VALOR) VALUES (1, 8, 'A1', 2)");
        registros_hash.clear();
    }
    // An entry holds the flag, the table, the number of key columns and then that many name and
    // value pairs; here 2 pairs, EMPRESA = 1 and NUMERO.
    static RegistroHash porNumero(const char* numero) {
        return {QStringLiteral("S"), QStringLiteral("TST_PEDIDO"), QStringLiteral("2"), QStringLiteral("EMPRESA"),
                QStringLiteral("1"), QStringLiteral("NUMERO"), QString::fromLatin1(numero)};
    }
    static RegistroHash porCodigo(const char* codigo) {
        return {QStringLiteral("S"), QStringLiteral("TST_PEDIDO"), QStringLiteral("1"), QStringLiteral("CODIGO"),
                QString::fromLatin1(codigo)};
    }
    struct Gravado {
        QByteArray hash;
        int quantidade;
        int gravacoes;
    };
    Gravado gravado(int numero) {
        db::Statement st(db(),
                         "SELECT HASH_MD5, HASH_MD5_QUANTIDADE, (SELECT COUNT(*) FROM TST_GRAVACAO G WHERE "
                         "G.NUMERO = P.NUMERO) FROM TST_PEDIDO P WHERE NUMERO = :N");
        st.param("N") = numero;
        st.execute();
        st.next();
        return {QByteArray::fromStdString(st.field(0).asBytes()), st.field(1).asInteger(), st.field(2).asInteger()};
    }
};

TEST_F(HashRegistrosTest, WritesTheDigestOfTheRowTextOnceAndKeysWorkAsNumbersOrTexts) {
    // The first two entries reach the same row through different keys. CODIGO is a text column, so
    // 0012 has to keep its zeros to match.
    registros_hash = {porNumero("7"), porCodigo("0012"), porCodigo("A1")};
    grava_hash_registros(db());
    // The text joins the seven columns with blanks: 1234.5 becomes 1.234,500, the date goes day
    // first, and Á is the single WIN1252 byte C1.
    const QByteArray esperado =
        gera_hash_registro(QByteArray("1 7 0012 1.234,500 14/12/2026 Pedido d'\xC1vila 18,000"));
    EXPECT_EQ(gravado(7).hash, esperado);
    EXPECT_EQ(gravado(7).quantidade, 7);
    EXPECT_EQ(gravado(7).gravacoes, 1);  // listed twice, written once: the second saw it match
    EXPECT_EQ(gravado(8).quantidade, 7);
    grava_hash_registros(db());
    EXPECT_EQ(gravado(7).gravacoes, 1);
}

TEST_F(HashRegistrosTest, VerifyMarksChangedRowsAndIgnoresColumnsAddedLater) {
    registros_hash = {porNumero("7"), porNumero("8"), porNumero("99")};
    grava_hash_registros(db());
    // The digest was stored with a count of 7, so a column added behind those seven stays out of
    // the comparison.
    db().execute("ALTER TABLE TST_PEDIDO ADD NOVA INTEGER");
    db().execute("UPDATE TST_PEDIDO SET NOVA = 5");
    verifica_hash_registros(db());
    EXPECT_EQ(registros_hash[0][0], QStringLiteral("S"));
    db().execute("UPDATE TST_PEDIDO SET VALOR = 1234.51 WHERE NUMERO = 8");
    verifica_hash_registros(db());
    EXPECT_EQ(registros_hash[0][0], QStringLiteral("S"));
    EXPECT_EQ(registros_hash[1][0], QStringLiteral("N"));
    EXPECT_EQ(registros_hash[2][0], QStringLiteral("S"));  // no row: left as it was

    // Row 8 is flagged N by now, so this write stores 0 in both columns instead of a new digest
    // that would make the changed row match again.
    grava_hash_registros(db());
    EXPECT_EQ(gravado(8).hash, QByteArray("0"));
    EXPECT_EQ(gravado(8).quantidade, 0);
}

TEST_F(HashRegistrosTest, TheCashRegisterLeavesTheTaxRateOut) {
    registros_hash = {porNumero("7")};
    grava_hash_registros_frente_caixa(db());
    const Gravado antes = gravado(7);
    // One less than the 7 of the ordinary write, because ALIQUOTA_IMPOSTO is not counted.
    EXPECT_EQ(antes.quantidade, 6);
    db().execute("UPDATE TST_PEDIDO SET ALIQUOTA_IMPOSTO = 12 WHERE NUMERO = 7");
    grava_hash_registros_frente_caixa(db());
    EXPECT_EQ(gravado(7).hash, antes.hash);
    EXPECT_EQ(gravado(7).gravacoes, antes.gravacoes);
}

TEST_F(HashRegistrosTest, NamesThatAreNotIdentifiersAreRefused) {
    // A table name cannot be bound as a parameter, so it has to be a plain identifier before it
    // may become part of a statement.
    registros_hash = {{QStringLiteral("S"), QStringLiteral("TST_PEDIDO; DROP TABLE X"), QStringLiteral("0")}};
    EXPECT_THROW(grava_hash_registros(db()), db::Error);
}

}  // namespace
}  // namespace zx
