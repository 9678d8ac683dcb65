/*
 * Runs the connection, transaction and statement classes against a real Firebird engine and checks
 * what comes back. The StatementTest cases share one pattern: they write to table T through
 * parameters or through SQL text, then read back with a fresh Statement or with selectOne. A
 * Statement made without a Transaction leaves its changes visible to the statements that follow,
 * while one bound to a Transaction keeps them pending until that is committed or rolled back.
 * Tests about locks, dropped attachments and late attaching open further connections to the same
 * database. The remaining cases cover failed attachments, sharing a file with another process,
 * objects that outlive their connection, and the engine's use of ICU.
 */
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <QFileInfo>
#include <QProcess>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace zx::db {
namespace {

// Creates T before each test, so the database handed over by the base fixture must not hold a
// table of that name. Tests are free to alter T or to add procedures and triggers to it.
class StatementTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        // Must come first: the CREATE TABLE below needs the connection that the base fixture
        // provides.
        DatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(3), "
            "VALOR NUMERIC(15,2), TAXA DOUBLE PRECISION, GRANDE BIGINT, DATA DATE, HORA TIME, "
            "MOMENTO TIMESTAMP, TEXTO BLOB SUB_TYPE TEXT, DADOS BLOB SUB_TYPE BINARY)");
    }

    // Returns the first column of the first row; later rows are not looked at, so the query should
    // yield a single value. The check is an EXPECT because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    Value selectOne(const std::string& sql) {
        Statement st(db(), sql);
        st.execute();
        EXPECT_TRUE(st.next());
        return st.field(0);
    }
};

TEST_F(StatementTest, RoundTripsEveryColumnType) {
    Statement ins(db(),
                  "INSERT INTO T (ID, NOME, SIGLA, VALOR, TAXA, GRANDE, DATA, HORA, MOMENTO, TEXTO, "
                  "DADOS) VALUES (:ID, :NOME, :SIGLA, :VALOR, :TAXA, :GRANDE, :DATA, :HORA, "
                  ":MOMENTO, :TEXTO, :DADOS)");
    // The explicit length keeps the leading zero byte: five escaped bytes plus the five characters
    // of " zero" make 10. Built from the literal alone, the string would end at that zero byte and
    // be empty.
    const std::string binary("\x00\x01\xFF\x81\x8D zero", 10);
    ins.param("ID") = 1;
    ins.param("NOME") = QStringLiteral("Ação çé");
    ins.param("SIGLA") = QStringLiteral("SP");
    // Unscaled digits and a power of ten: 267 * 10^-2 is 2.67. Both the text and the scale of -2
    // are checked on the way back.
    ins.param("VALOR") = Value::decimal(267, -2);
    ins.param("TAXA") = 0.1;
    // Too large for 32 bits, so any narrowing on the way in or out would change it.
    ins.param("GRANDE") = std::int64_t{9'000'000'000'000};
    ins.param("DATA") = QDate(2026, 12, 14);
    ins.param("HORA") = QTime(23, 59, 58, 123);
    ins.param("MOMENTO") = QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 600));
    // 70000 characters do not fit a 16-bit length, so the blob has to be written and read in more
    // than one piece wherever such a limit applies.
    ins.param("TEXTO") = QString(70000, QChar(u'ã'));
    ins.param("DADOS") = Value::blob(binary);
    ins.execute();

    Statement sel(db(), "SELECT * FROM T");
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.fieldByName("NOME").asString(), QStringLiteral("Ação çé"));
    EXPECT_EQ(sel.fieldByName("SIGLA").asString(), QStringLiteral("SP "));  // CHAR keeps its width
    EXPECT_EQ(sel.fieldByName("VALOR").numberText(), "2.67");
    EXPECT_EQ(sel.fieldByName("VALOR").scale(), -2);
    EXPECT_DOUBLE_EQ(sel.fieldByName("TAXA").asDouble(), 0.1);
    EXPECT_EQ(sel.fieldByName("GRANDE").asInt64(), 9'000'000'000'000);
    EXPECT_EQ(sel.fieldByName("DATA").asDate(), QDate(2026, 12, 14));
    EXPECT_EQ(sel.fieldByName("HORA").asTime(), QTime(23, 59, 58, 123));
    EXPECT_EQ(sel.fieldByName("MOMENTO").asDateTime(), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 600)));
    EXPECT_EQ(sel.fieldByName("TEXTO").asString(), QString(70000, QChar(u'ã')));
    EXPECT_EQ(sel.fieldByName("DADOS").asBytes(), binary);
    EXPECT_FALSE(sel.next());
}

TEST_F(StatementTest, NumbersAreRoundedHalfAwayFromZeroIntoScaledColumns) {
    // 10.125 is an exact half and tells the rules apart: half to even would give 10.12. The two
    // doubles both lie slightly below the decimals written, yet differ in result: 2.675 * 100
    // comes out as 267.5 in double arithmetic and goes up to 268, while 1.005 * 100 stays at
    // 100.49999999999999 and goes down to 100.
    struct Case {
        Value in;
        const char* stored;
    } const cases[] = {
        {Value::decimal(2675, -3), "2.68"}, {Value::decimal(-2675, -3), "-2.68"},
        {Value(2.675), "2.68"},             {Value(1.005), "1.00"},  // binary 1.00499...
        {Value(QStringLiteral("10.125")), "10.13"}, {Value(7), "7.00"},
    };
    Statement ins(db(), "INSERT INTO T (ID, VALOR) VALUES (:ID, :VALOR)");
    int id = 0;
    for (const auto& c : cases) {
        // IDs count up from 1 in the order of the cases, so ORDER BY ID below pairs each stored
        // row with its case.
        ins.param("ID") = ++id;
        ins.param("VALOR") = c.in;
        ins.execute();
    }
    Statement sel(db(), "SELECT VALOR FROM T ORDER BY ID");
    sel.execute();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.field(0).numberText(), c.stored);
    }
}

// Rows 1 to 3 are written through parameters and rows 4 to 6 through SQL text, with the same three
// texts in the same order. The literal for odd is split because B and C are hex digits and would
// otherwise be read as part of the escape before them.
TEST_F(StatementTest, Win1252BytesSurviveParametersAndLiterals) {
    // 0x81 and 0x8D are undefined in WIN1252: as U+0081/U+008D they still pass unchanged.
    const std::string odd = "A\x81" "B\x8D" "C";
    Statement ins(db(), "INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)");
    ins.param("ID") = 1;
    ins.param("NOME") = QStringLiteral("Inclusão");
    ins.execute();
    ins.param("ID") = 2;
    ins.param("NOME") = QStringLiteral("Não");
    ins.execute();
    ins.param("ID") = 3;
    // Value::bytes hands over the bytes as they are, since odd is not valid UTF-8 text.
    ins.param("NOME") = Value::bytes(odd);
    ins.execute();
    // SQL text is UTF-8 and reaches the engine as the same WIN1252 bytes as the parameters.
    db().execute("INSERT INTO T (ID, NOME) VALUES (4, 'Inclusão')");
    db().execute("INSERT INTO T (ID, NOME) VALUES (5, 'Não')");
    db().execute("INSERT INTO T (ID, NOME) VALUES (6, 'A\u0081B\u008DC')");

    Statement sel(db(), "SELECT NOME, OCTET_LENGTH(NOME) FROM T ORDER BY ID");
    sel.execute();
    // One byte per character is expected: "Inclusão" must have an octet length of 8, where UTF-8
    // would give 9.
    const std::string expected[] = {"Inclus\xE3o", "N\xE3o", odd, "Inclus\xE3o", "N\xE3o", odd};
    for (const auto& e : expected) {
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.field(0).asBytes(), e);
        EXPECT_EQ(sel.field(1).asInteger(), static_cast<int>(e.size()));
    }
    // Matches row 2, written by parameter, and row 5, written by literal. The same check with odd
    // below finds rows 3 and 6.
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T WHERE NOME = 'Não'").asInteger(), 2);
    Statement byParam(db(), "SELECT COUNT(*) FROM T WHERE NOME = :N");
    byParam.param("N") = Value::bytes(odd);
    byParam.execute();
    ASSERT_TRUE(byParam.next());
    EXPECT_EQ(byParam.field(0).asInteger(), 2);
}

// Accented text written in code (literals, defaults, PSQL bodies) means what it says to the
// engine: it matches rows written through parameters and reads back as written.
TEST_F(StatementTest, AccentedSqlTextMeetsParameterText) {
    Statement ins(db(), "INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)");
    ins.param("ID") = 1;
    ins.param("NOME") = QStringLiteral("Devolução");
    ins.execute();
    db().execute("INSERT INTO T (ID, NOME) VALUES (2, 'Remessa ‘€’ Œ')");
    db().execute("ALTER TABLE T ADD SITUACAO VARCHAR(20) DEFAULT 'Não emitida'");
    // Leaves SITUACAO out so that the row takes the accented default, which is read back in the
    // cases below.
    db().execute("INSERT INTO T (ID) VALUES (3)");
    db().execute(
        "CREATE PROCEDURE FINALIDADE (ID_ INTEGER) RETURNS (TEXTO VARCHAR(40)) AS BEGIN "
        "TEXTO = IIF(ID_ = 1, 'Devolução', 'Ajuste ' || 'ç'); SUSPEND; END");

    // Numeric results are compared as text too, so one table serves all queries. CHAR_LENGTH shows
    // that the engine sees characters: "Devolução" has 9, but would count as 11 if its UTF-8 bytes
    // were taken one by one.
    struct Case {
        const char* sql;  // reads one value
        QString expected;
    } const cases[] = {
        {"SELECT ID FROM T WHERE NOME = 'Devolução'", QStringLiteral("1")},
        {"SELECT COUNT(*) FROM T WHERE NOME LIKE '%ução'", QStringLiteral("1")},
        {"SELECT CHAR_LENGTH('Devolução') FROM RDB$DATABASE", QStringLiteral("9")},
        {"SELECT 'Descrição' AS \"Descrição\" FROM RDB$DATABASE", QStringLiteral("Descrição")},
        {"SELECT SITUACAO FROM T WHERE ID = 3", QStringLiteral("Não emitida")},
        {"SELECT TEXTO FROM FINALIDADE(1)", QStringLiteral("Devolução")},
        {"SELECT TEXTO FROM FINALIDADE(2)", QStringLiteral("Ajuste ç")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selectOne(c.sql).asString(), c.expected) << c.sql;
    }
    // Column names are decoded as well, not just the data.
    Statement alias(db(), "SELECT 1 AS \"Descrição\" FROM RDB$DATABASE");
    EXPECT_EQ(alias.fieldName(0), "Descrição");

    Statement byParam(db(), "SELECT NOME FROM T WHERE ID = :ID");
    // Row 1 was written by parameter and row 2 by literal; both must read back alike. The quotes,
    // the euro sign and Œ have WIN1252 bytes that differ from their Unicode numbers, so copying
    // the low byte of each character would not be enough.
    for (const auto& [id, text] : {std::pair{1, QStringLiteral("Devolução")},
                                   std::pair{2, QStringLiteral("Remessa ‘€’ Œ")}}) {
        byParam.param("ID") = id;
        byParam.execute();
        ASSERT_TRUE(byParam.next());
        EXPECT_EQ(byParam.field(0).asString(), text);
        // The result was not read to its end, so the cursor is closed before the next round
        // executes the same statement again.
        byParam.close();
    }
    // The opposite direction of the first case: a parameter has to find a row written as literal
    // text.
    Statement same(db(), "SELECT COUNT(*) FROM T WHERE NOME = :N");
    same.param("N") = QStringLiteral("Remessa ‘€’ Œ");
    same.execute();
    ASSERT_TRUE(same.next());
    EXPECT_EQ(same.field(0).asInteger(), 1);
}

// Text the character set cannot hold is refused, like such a parameter, rather than sent as
// '?' or as stray bytes; nothing of the statement runs.
TEST_F(StatementTest, SqlTextWin1252CannotHoldIsRefused) {
    // The messages must name the full code point, as in U+1F600, not one half of its surrogate
    // pair. In the third case the byte E3 opens a three-byte UTF-8 sequence, but a plain "o"
    // follows, so the text is malformed.
    struct Case {
        std::string sql;
        const char* message;
    } const cases[] = {
        {"INSERT INTO T (ID, NOME) VALUES (1, 'Olá 😀')", "U+1F600"},
        {"INSERT INTO T (ID, NOME) VALUES (1, 'Ωmega')", "U+03A9"},
        {"INSERT INTO T (ID, NOME) VALUES (1, 'Inclus\xE3o')", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        try {
            db().execute(c.sql);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases,
            // where FAIL would leave the test.
            ADD_FAILURE() << "accepted " << c.sql;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The same text is tried on the second way of running SQL, which must refuse it too.
        EXPECT_THROW(db().executeImmediate(c.sql), Error) << c.sql;
    }
    // Still zero rows after two attempts per case, so no refused text was stored in an altered
    // form.
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T").asInteger(), 0);
}

TEST_F(StatementTest, TextLongerThanTheColumnFailsWithTheServersTruncationError) {
    Statement ins(db(), "INSERT INTO T (ID, SIGLA) VALUES (1, :S)");
    ins.param("S") = QStringLiteral("ABCD");
    try {
        // Assigning four characters is accepted; the error appears at execution, when the engine
        // applies the column's width.
        ins.execute();
        FAIL() << "accepted four characters into CHAR(3)";
    } catch (const Error& e) {
        EXPECT_TRUE(e.hasCode(335544321L)) << e.what();  // arithmetic exception/truncation
    }
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T").asInteger(), 0);
}

TEST_F(StatementTest, TextIsConvertedByTheServerForOtherColumnTypes) {
    Statement ins(db(), "INSERT INTO T (ID, DATA) VALUES (:ID, :DATA)");
    ins.param("ID") = QStringLiteral("12");
    ins.param("DATA") = QStringLiteral("2026-02-03");
    ins.execute();
    EXPECT_EQ(selectOne("SELECT DATA FROM T WHERE ID = 12").asDate(), QDate(2026, 2, 3));
    // Text that is no number can be assigned to the parameter without an error; the failure comes
    // from execute, which tries the conversion to INTEGER.
    ins.param("ID") = QStringLiteral("doze");
    EXPECT_THROW(ins.execute(), Error);
}

TEST_F(StatementTest, ARepeatedNameFeedsEveryPlaceItStands) {
    db().execute("INSERT INTO T (ID, NOME) VALUES (1, 'um')");
    db().execute("INSERT INTO T (ID, NOME) VALUES (2, 'dois')");
    Statement sel(db(), "SELECT COUNT(*) FROM T WHERE ID = :X OR ID = :X + 1");
    // One assignment fills both places: the condition becomes ID = 1 OR ID = 1 + 1 and finds both
    // rows. A name that does not occur in the SQL throws as soon as it is asked for.
    sel.param("X") = 1;
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.field(0).asInteger(), 2);
    EXPECT_THROW(sel.param("Y"), Error);
}

TEST_F(StatementTest, NullsGoBothWays) {
    Statement ins(db(), "INSERT INTO T (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    // NOME and VALOR are left unassigned on purpose: a parameter without a value is sent as null.
    ins.param("ID") = 1;
    ins.execute();
    // IS NOT DISTINCT FROM treats two nulls as equal. With a plain "=" the null parameter would
    // match no row.
    Statement sel(db(), "SELECT NOME, VALOR FROM T WHERE NOME IS NOT DISTINCT FROM :N");
    sel.param("N") = Value();
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_TRUE(sel.field(0).isNull());
    EXPECT_TRUE(sel.field(1).isNull());
}

TEST_F(StatementTest, PsqlBodiesReachTheServerUnparsed) {
    // In these bodies :X, :A and :B are PSQL variables. Connection::execute has to pass them on
    // untouched, whereas a Statement treats such names as parameters to be filled in.
    db().execute(
        "CREATE PROCEDURE DOBRO (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = :X * 2; SUSPEND; END");
    db().execute(
        "CREATE OR ALTER TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.NOME = UPPER(NEW.NOME); END");
    db().execute(
        "CREATE PROCEDURE SOMA (A INTEGER, B INTEGER) RETURNS (S INTEGER) AS BEGIN S = :A + :B; END");

    // EXECUTE PROCEDURE gives its output values as exactly one row, so they are read with next()
    // like a query and the second next() returns false.
    Statement exec(db(), "EXECUTE PROCEDURE SOMA(:A, :B)");
    exec.param("A") = 2;
    exec.param("B") = 40;
    exec.execute();
    ASSERT_TRUE(exec.next());
    EXPECT_EQ(exec.fieldByName("S").asInteger(), 42);
    EXPECT_FALSE(exec.next());

    // DOBRO can be selected from because its body calls SUSPEND, which emits the row.
    Statement selectable(db(), "SELECT Y FROM DOBRO(:X)");
    selectable.param("X") = 21;
    selectable.execute();
    ASSERT_TRUE(selectable.next());
    EXPECT_EQ(selectable.field(0).asInteger(), 42);

    db().execute("INSERT INTO T (ID, NOME) VALUES (1, 'baixa')");
    EXPECT_EQ(selectOne("SELECT NOME FROM T").asString(), QStringLiteral("BAIXA"));

    // :N is the block's own local variable, so the inserted ID is 5 and no parameter value is
    // needed.
    db().execute("EXECUTE BLOCK AS DECLARE N INTEGER = 5; BEGIN INSERT INTO T (ID) VALUES (:N); END");
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T WHERE ID = 5").asInteger(), 1);
}

TEST_F(StatementTest, ExplicitTransactionsCommitRetainAndRollBack) {
    Transaction tx(db());
    Statement ins(db(), "INSERT INTO T (ID) VALUES (:ID)", &tx);
    ins.param("ID") = 1;
    ins.execute();  // starts tx
    EXPECT_TRUE(tx.active());
    // Commits row 1 but keeps the transaction open, so the next insert runs in it without a new
    // start. The rollback then undoes row 2 only, which leaves a count of 1.
    tx.commitRetaining();
    EXPECT_TRUE(tx.active());
    ins.param("ID") = 2;
    ins.execute();
    tx.rollback();
    EXPECT_FALSE(tx.active());
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T").asInteger(), 1);

    // The main transaction of the connection, as the data module uses it.
    Transaction& main = db().defaultTransaction();
    EXPECT_FALSE(db().inTransaction());
    // Called twice because the second call must do nothing, rather than fail or start another
    // transaction.
    main.startIfNone();
    main.startIfNone();
    EXPECT_TRUE(db().inTransaction());
    Statement del(db(), "DELETE FROM T", &main);
    del.execute();
    // Only row 1 survived the rollback above, so one row is deleted.
    EXPECT_EQ(del.rowsAffected(), 1);
    main.commit();
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T").asInteger(), 0);
}

TEST_F(StatementTest, AFailedStatementOutsideATransactionLeavesNothingBehind) {
    db().execute("INSERT INTO T (ID) VALUES (1)");
    try {
        db().execute("INSERT INTO T (ID) VALUES (1)");
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
        EXPECT_EQ(e.sqlcode(), -803);
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Shows that the connection is still usable after the failure. Together with the first insert
    // this makes two rows; the duplicate left none.
    db().execute("INSERT INTO T (ID) VALUES (2)");
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T").asInteger(), 2);
}

TEST_F(StatementTest, ARowHeldWithLockStopsAnotherAttachmentAtOnce) {
    db().execute("INSERT INTO T (ID, NOME) VALUES (1, 'livre')");
    auto other = database().connect();

    Transaction holder(db());
    Statement lock(db(), "SELECT ID FROM T WHERE ID = :ID WITH LOCK", &holder);
    lock.param("ID") = 1;
    lock.execute();
    // The fetch is needed, not just the execute: Firebird locks a row under WITH LOCK when it is
    // fetched.
    ASSERT_TRUE(lock.next());

    Transaction writer(*other);  // read committed, no wait
    Statement upd(*other, "UPDATE T SET NOME = 'outro' WHERE ID = 1", &writer);
    try {
        upd.execute();
        FAIL() << "the update did not see the lock";
    } catch (const Error& e) {
        // Firebird reports a no-wait row conflict as a deadlock over an update conflict.
        EXPECT_TRUE(e.isLockConflict()) << e.what();
        EXPECT_EQ(e.gdscode(), gds::deadlock);
        EXPECT_TRUE(e.hasCode(gds::update_conflict));
        EXPECT_EQ(e.sqlcode(), -913);
    }
    // Ends the failed attempt, so that upd can later run in a new transaction of the same writer
    // object.
    writer.rollback();

    // A second pessimistic lock fails the same way.
    Transaction second(*other);
    Statement lock2(*other, "SELECT ID FROM T WHERE ID = 1 WITH LOCK", &second);
    // Opening the cursor succeeds even though the row is locked; the conflict shows up at next().
    lock2.execute();
    // The inner handler checks the kind of error and rethrows it, so EXPECT_THROW still sees it
    // and also fails if nothing is thrown.
    EXPECT_THROW(
        {
            try {
                lock2.next();
            } catch (const Error& e) {
                EXPECT_TRUE(e.isLockConflict());
                throw;
            }
        },
        Error);
    second.rollback();

    // The lock lasts until holder ends. The cursor is closed first, then the commit frees the row
    // and the same UPDATE that failed before goes through.
    lock.close();
    holder.commit();
    upd.execute();
    EXPECT_EQ(upd.rowsAffected(), 1);
    writer.commit();
    EXPECT_EQ(selectOne("SELECT NOME FROM T").asString(), QStringLiteral("outro"));
}

TEST_F(StatementTest, DisconnectEndsOpenWorkAndAReconnectCarriesOn) {
    Transaction tx(db());
    Statement ins(db(), "INSERT INTO T (ID) VALUES (1)", &tx);
    ins.execute();
    // The insert is still uncommitted here, so disconnecting discards it; the count of 0 after
    // reconnecting confirms that.
    db().disconnect();
    EXPECT_FALSE(db().connected());
    EXPECT_FALSE(tx.active());
    // Executed before the reconnect: a statement left over from the closed attachment must throw.
    EXPECT_THROW(ins.execute(), Error);
    db().connect();
    EXPECT_EQ(selectOne("SELECT COUNT(*) FROM T").asInteger(), 0);
}

// Answers only on a live attachment made with the parameters now set: not before one is made, not
// once the server ended it, not while other parameters are set.
TEST_F(StatementTest, AConnectionAnswersOnlyOnALiveAttachmentOfItsParameters) {
    Connection c(database().params());
    EXPECT_FALSE(c.answers());
    // A connection waiting for its first use has no attachment yet, so answers() stays false and
    // does not cause one to be made.
    c.connectOnFirstUse();
    EXPECT_FALSE(c.answers());
    c.connect();
    EXPECT_TRUE(c.answers());

    ConnectionParams outra = database().params();
    outra.database = test::tempDir() + "/nao_existe/DADOS.FDB";
    // Changing the parameters does not close the attachment: once the former ones are set again,
    // answers() is true without a new connect().
    c.setParams(outra);
    EXPECT_FALSE(c.answers());
    c.setParams(database().params());
    EXPECT_TRUE(c.answers());

    std::int64_t id = 0;
    {
        // CURRENT_CONNECTION is the engine's number for this attachment. The block destroys the
        // statement before the attachment is ended.
        Statement st(c, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        st.execute();
        ASSERT_TRUE(st.next());
        id = st.field(0).asInt64();
    }
    // Deleting a row of MON$ATTACHMENTS makes Firebird end that attachment; it is done from the
    // main connection, so c learns of it only when it next talks to the server.
    db().execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
    EXPECT_FALSE(c.answers());
    c.disconnect();
    c.connect();
    EXPECT_TRUE(c.answers());
}

// A cursor being read when the server ends its attachment: the fetch that fails, whatever the
// engine names (its "Cursor is not open" among them), is a lost connection.
TEST_F(StatementTest, AFetchOnADroppedAttachmentIsALostConnection) {
    // Over the network, rows arrive in batches. A small table could be wholly on the client after
    // the first next(), and reading would then finish without ever meeting the dropped attachment.
    for (int i = 1; i <= 3000; ++i) {
        db().execute("INSERT INTO T (ID, NOME) VALUES (" + std::to_string(i) + ", 'linha')");
    }
    Connection c(database().params());
    c.connect();
    std::int64_t id = 0;
    {
        Statement st(c, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        st.execute();
        ASSERT_TRUE(st.next());
        id = st.field(0).asInt64();
    }
    Statement lista(c, "SELECT ID, NOME FROM T ORDER BY ID");
    lista.execute();
    ASSERT_TRUE(lista.next());
    db().execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
    try {
        // Starts at 1 for the row read before the attachment was ended.
        int lidas = 1;
        while (lista.next()) {
            ++lidas;
        }
        ADD_FAILURE() << "read " << lidas << " rows of a dropped attachment";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.what();
    }
}

// Counted as connected at once; the attachment is made by the first statement or transaction,
// and never when the connection closes unused.
TEST_F(StatementTest, AConnectionOpenedOnFirstUseAttachesOnlyWhenFirstUsed) {
    db().execute("INSERT INTO T (ID, NOME) VALUES (1, 'um')");
    // The baseline for the counts below. The main connection is already attached, so its later
    // statements do not add to the number.
    const long antes = attachmentsMade();
    Connection porLeitura(database().params());
    porLeitura.connectOnFirstUse();
    EXPECT_TRUE(porLeitura.connected());
    EXPECT_EQ(attachmentsMade(), antes);
    {
        Statement st(porLeitura, "SELECT NOME FROM T WHERE ID = 1");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.field(0).asString(), QStringLiteral("um"));
    }
    EXPECT_EQ(attachmentsMade(), antes + 1);
    // Uses the attachment made by the SELECT, so the count does not move.
    porLeitura.execute("UPDATE T SET NOME = 'dois' WHERE ID = 1");
    EXPECT_EQ(attachmentsMade(), antes + 1);
    EXPECT_EQ(selectOne("SELECT NOME FROM T").asString(), QStringLiteral("dois"));

    Connection porTransacao(database().params());
    porTransacao.connectOnFirstUse();
    Transaction tx(porTransacao);
    // Starting a transaction is a first use as well, even with no statement.
    tx.start();
    EXPECT_EQ(attachmentsMade(), antes + 2);
    tx.rollback();

    Connection semUso(database().params());
    semUso.connectOnFirstUse();
    semUso.disconnect();
    EXPECT_FALSE(semUso.connected());
    // After disconnect() the wish to attach on first use is gone: a Statement throws instead of
    // attaching, and the count stays at two.
    EXPECT_THROW(Statement(semUso, "SELECT 1 FROM RDB$DATABASE"), Error);
    EXPECT_EQ(attachmentsMade(), antes + 2);

    // A database that cannot be attached fails at the first use, with the server's message.
    Connection ausente(test::paramsFor(test::tempDir() + "/nao_existe/DADOS.FDB"));
    // Does not fail although the path does not exist, because nothing is opened yet. Creating the
    // Statement below already attaches: if it did not throw, FAIL() would be reached.
    ausente.connectOnFirstUse();
    try {
        Statement st(ausente, "SELECT 1 FROM RDB$DATABASE");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("nao_existe/DADOS.FDB"), std::string::npos) << e.what();
    }
}

// Has no database of its own, so each test begins with the failing connection and makes a working
// one only afterwards.
class ConnectionFailureTest : public ::testing::Test {};

TEST_F(ConnectionFailureTest, AMissingDatabaseGivesTheServersMessage) {
    Connection c(test::paramsFor(test::tempDir() + "/nao_existe/DADOS.FDB"));
    try {
        c.connect();
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("nao_existe/DADOS.FDB"), std::string::npos) << e.what();
        // The engine's own error code must be kept along with its text.
        EXPECT_NE(e.gdscode(), 0);
    }
    EXPECT_FALSE(c.connected());
    // The process goes on working.
    test::TestDatabase ok;
    auto good = ok.connect();
    EXPECT_TRUE(good->connected());
}

TEST_F(ConnectionFailureTest, ARefusedServerGivesTheServersMessage) {
    const int port = test::portaLivre();
    ASSERT_GT(port, 0);
    ConnectionParams p;
    // Firebird's host/port:path form. The port is meant to have no listener, so the attempt ends
    // at the network step and neither the file nor the login matters.
    p.database = "127.0.0.1/" + std::to_string(port) + ":/tmp/x.fdb";
    p.user = "SYSDBA";
    p.password = "x";
    Connection c(p);
    try {
        c.connect();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.hasCode(gds::network_error)) << e.what();
        EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos) << e.what();
    }
    test::TestDatabase ok;
    EXPECT_TRUE(ok.connect()->connected());
}

TEST(EmbeddedSharing, TheProgramAndIsqlOpenTheSameDatabaseAtOnce) {
    // With a separate server the file would be opened by that server alone, and there would be no
    // sharing between processes to test.
    if (test::testServer()) {
        GTEST_SKIP() << "embedded sharing only";
    }
    test::TestDatabase database;
    auto c = database.connect();
    c->execute("CREATE TABLE PARTILHA (ID INTEGER)");
    c->execute("INSERT INTO PARTILHA VALUES (7)");

    QProcess isql;
    auto env = QProcessEnvironment::systemEnvironment();
    // Points isql at the Firebird root directory that this program uses.
    env.insert(QStringLiteral("FIREBIRD"), QString::fromStdString(firebirdRoot()));
    isql.setProcessEnvironment(env);
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                QString::fromStdString(database.file())});
    ASSERT_TRUE(test::aguardaInicio(isql));
    isql.write("SELECT 'VALOR=' || ID FROM PARTILHA;\nINSERT INTO PARTILHA VALUES (8);\nCOMMIT;\n");
    // The end of input is what makes isql quit; without it the wait below would not see the
    // process finish.
    isql.closeWriteChannel();
    ASSERT_TRUE(test::aguardaFim(isql));
    // Error output is included so that a failure message shows why isql gave no result.
    const QString out = QString::fromLocal8Bit(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_TRUE(out.contains(QStringLiteral("VALOR=7"))) << out.toStdString();
    EXPECT_TRUE(c->connected());

    Statement st(*c, "SELECT SUM(ID) FROM PARTILHA");
    st.execute();
    ASSERT_TRUE(st.next());
    // 7 from this program plus 8 from isql, whose COMMIT is needed for the row to be visible here.
    EXPECT_EQ(st.field(0).asInteger(), 15);
}

}  // namespace
}  // namespace zx::db

namespace zx::db {
namespace {

TEST(ConnectionLifetime, StatementsAndTransactionsMayOutliveTheirConnection) {
    test::TestDatabase database;
    auto c = database.connect();
    auto tx = std::make_unique<Transaction>(*c);
    auto st = std::make_unique<Statement>(*c, "SELECT 1 FROM RDB$DATABASE", tx.get());
    st->execute();
    // Destroys the connection while both objects still refer to it. From here on, using them must
    // throw an Error, and destroying them must not touch the connection.
    c.reset();
    EXPECT_THROW(st->execute(), Error);
    EXPECT_THROW(tx->start(), Error);
    // The statement goes first because it was given a pointer to the transaction.
    st.reset();
    tx.reset();
}

}  // namespace
}  // namespace zx::db

namespace zx::db {
namespace {

// The engine's search for ICU goes through the programs' own dlopen (busca_icu.cpp): a version
// that is not loaded is looked for in the loaded ICU's folder only, and the engine still ends
// up with the loaded one, which its Unicode collations need.
TEST_F(StatementTest, TheEngineFindsIcuBesideTheLoadedOneAndItsCollationsWork) {
    // The first query holds only if case is ignored. The second needs a linguistic order: by byte
    // value "b" (0x62) comes after "C" (0x43). Running them first also makes the engine load ICU
    // before the process map is read below.
    for (const char* sql : {"SELECT CASE WHEN _UTF8 'ACAO' COLLATE UNICODE_CI = _UTF8 'acao' "
                            "THEN 1 ELSE 0 END FROM RDB$DATABASE",
                            "SELECT CASE WHEN _UTF8 'b' COLLATE UNICODE < _UTF8 'C' COLLATE UNICODE "
                            "THEN 1 ELSE 0 END FROM RDB$DATABASE"}) {
        EXPECT_EQ(selectOne(sql).asInteger(), 1) << sql;
    }
    const QString loaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
        // A map line has no slash before its file path, so the text from the first slash up to the
        // library name is the folder: "/usr/lib/libicuuc.so.N" gives "/usr/lib".
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const int at = line.indexOf("/libicuuc.so.");
            if (at > 0) {
                return QString::fromUtf8(line.mid(line.indexOf('/'), at - line.indexOf('/')));
            }
        }
        return QString();
    }();
    ASSERT_FALSE(loaded.isEmpty()) << "no ICU in the process";
    // A version this machine lacks: one lookup in that folder, not the loader's whole search.
    EXPECT_EQ(dlopen("libicuuc.so.4_19", RTLD_LAZY), nullptr);
    // dlerror() describes the latest failure and is cleared by reading it, so it is fetched right
    // after the dlopen. The loader's message starts with the path it tried, followed by ": ".
    const QString error = QString::fromUtf8(dlerror());
    const QString tried = error.left(error.indexOf(QStringLiteral(": ")));
    // Both folders are made canonical first, since one directory may be reached by two names
    // through symbolic links, such as /lib and /usr/lib.
    EXPECT_TRUE(tried.endsWith(QStringLiteral("/libicuuc.so.4_19")) &&
                QDir(QFileInfo(tried).path()).canonicalPath() == QDir(loaded).canonicalPath())
        << error.toStdString() << " / " << loaded.toStdString();
}

}  // namespace
}  // namespace zx::db
