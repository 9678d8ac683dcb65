// What the database cannot hold as given: texts of any length, characters outside WIN1252. Each
// value is stored exactly or refused with a message naming it, and nothing of a refused row is
// written.

#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zx::db {
namespace {

// Bytes that change along the text, so a cut or a shifted copy does not compare equal.
std::string texto(std::size_t n) {
    // 7 shares no factor with 26, so each run of 26 bytes holds every letter once, and i / 26
    // starts the next run one letter later: byte 0 is 'a', byte 1 'h', byte 26 'b'. Only ASCII
    // letters come out, so bytes and characters count the same.
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    }
    return s;
}

// The sizes sit on both sides of the VARCHAR limit and of 65536, where a length kept in 16 bits
// would wrap: 65536 to 0, 65540 to 4. Size 0 checks that an empty text is not stored as null.
constexpr std::size_t kTamanhos[] = {0, 1, 32765, 32766, 65535, 65536, 65540, 1 << 20};
// Must equal the declared length of LONGO in SetUp, since the tests use it to choose between
// stored and refused.
constexpr std::size_t kMaxVarchar = 32765;

// Each test starts with its own table T. Only ID is required, so a row can be written without the
// other columns, and a test can later tell an untouched column by its null.
class LimitesDadosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, CURTO VARCHAR(40), "
            "LONGO VARCHAR(32765), TEXTO BLOB SUB_TYPE TEXT)");
    }

    // The condition is pasted into the SQL, so it must be complete SQL text. COUNT(*) without
    // grouping gives one row even when nothing matches, so next() needs no check.
    int count(const std::string& where) {
        Statement st(db(), "SELECT COUNT(*) FROM T WHERE " + where);
        st.execute();
        st.next();
        return st.field(0).asInteger();
    }
    // The stored value and its length as the server counts it.
    std::pair<std::string, int> stored(int id, const char* column) {
        // A column name cannot be a parameter, so it is pasted in, while the id is bound. The
        // server's own count tells a text cut when stored from one cut when read back.
        Statement st(db(), std::string("SELECT ") + column + ", OCTET_LENGTH(" + column +
                               ") FROM T WHERE ID = ?");
        st.param(0) = id;
        st.execute();
        if (!st.next()) {
            return {"<no row>", -1};
        }
        // Null gives "<null>" and -1, whereas an empty text gives "" and 0, so the two cannot be
        // confused.
        return {st.field(0).isNull() ? "<null>" : st.field(0).asBytes(),
                st.field(1).isNull() ? -1 : st.field(1).asInteger()};
    }
};

TEST_F(LimitesDadosTest, EveryTextLengthThroughParametersIsStoredExactlyOrRefused) {
    Statement ins(db(), "INSERT INTO T (ID, LONGO, TEXTO) VALUES (:ID, :LONGO, :TEXTO)");
    Statement soTexto(db(), "INSERT INTO T (ID, TEXTO) VALUES (:ID, :TEXTO)");
    int id = 0;
    for (const std::size_t n : kTamanhos) {
        SCOPED_TRACE(n);
        const std::string v = texto(n);
        // Moves on for refused sizes too, so each size has its own row: 32765 is row 3, 32766 row
        // 4.
        ++id;
        ins.param("ID") = id;
        ins.param("LONGO") = Value::bytes(v);
        ins.param("TEXTO") = Value::bytes(v);
        if (n <= kMaxVarchar) {
            ins.execute();
            const auto longo = stored(id, "LONGO");
            EXPECT_EQ(longo.second, static_cast<int>(n));
            EXPECT_TRUE(longo.first == v);
        } else {
            // The blob alone would fit, but it travels in the same INSERT as the too long LONGO,
            // so the row as a whole must be missing. That leaves the id free for soTexto below.
            try {
                ins.execute();
                ADD_FAILURE() << "a VARCHAR(32765) took " << n << " bytes";
            } catch (const Error& e) {
                EXPECT_TRUE(e.hasCode(335544321L)) << e.what();  // string truncation
            }
            EXPECT_EQ(count("ID = " + std::to_string(id)), 0);
            soTexto.param("ID") = id;
            // Goes in as a QString instead of bytes, so the blob is also tried through the
            // character conversion.
            soTexto.param("TEXTO") = QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
            soTexto.execute();
        }
        // Both branches have left a row with this id, written by ins or by soTexto.
        const auto blob = stored(id, "TEXTO");
        EXPECT_EQ(blob.second, static_cast<int>(n));
        EXPECT_TRUE(blob.first == v);
    }
}

TEST_F(LimitesDadosTest, ALongerSearchTextNeverMatchesItsPrefix) {
    db().execute("INSERT INTO T (ID, CURTO, LONGO) VALUES (1, 'X', 'X')");
    Statement curto(db(), "SELECT COUNT(*) FROM T WHERE CURTO = ?");
    Statement longo(db(), "SELECT COUNT(*) FROM T WHERE LONGO = ?");
    for (const std::size_t n : {std::size_t{40}, std::size_t{32766}, std::size_t{65536},
                                std::size_t{65540}, std::size_t{1} << 20}) {
        SCOPED_TRACE(n);
        for (Statement* st : {&curto, &longo}) {
            // The searched text is n + 1 bytes long. For n = 65536 that is 65537, which a 16-bit
            // length would wrap to 1, leaving just "X" and a false match with the stored row.
            st->param(0) = Value::bytes("X" + texto(n));
            try {
                st->execute();
                ASSERT_TRUE(st->next());
                EXPECT_EQ(st->field(0).asInteger(), 0);
                st->close();
            } catch (const Error& e) {
                EXPECT_TRUE(e.hasCode(335544321L)) << e.what();  // or refused as too long
            }
        }
    }
}

TEST_F(LimitesDadosTest, TheProviderSavesEveryLengthExactlyOrRefusesNamingTheColumn) {
    Provider p(db(), "T");
    p.setSql("SELECT * FROM T");
    ClientDataSet ds;
    ds.setProvider(&p);
    ds.open();
    std::vector<std::string> refused;
    // Called during applyUpdates; the messages gathered here are what the checks below read.
    ds.onReconcileError = [&](ClientDataSet&, const Error& e, UpdateKind) {
        refused.push_back(e.what());
    };
    int id = 0;
    for (const std::size_t n : kTamanhos) {
        SCOPED_TRACE(n);
        const std::string v = texto(n);
        ++id;
        ds.append();
        ds.fieldByName("ID") = id;
        ds.fieldByName("TEXTO") = Value::bytes(v);
        ds.post();
        // This first save leaves CURTO and LONGO null, which the check after a refusal relies on.
        ASSERT_EQ(ds.applyUpdates(0), 0);
        const auto blob = stored(id, "TEXTO");
        EXPECT_EQ(blob.second, static_cast<int>(n));
        EXPECT_TRUE(blob.first == v);

        // Into the VARCHAR: as it is, or refused before anything of the row is written.
        ds.edit();
        ds.fieldByName("LONGO") = Value::bytes(v);
        // Changed along with LONGO so that a partly written update would show in a column whose
        // own value is fine.
        ds.fieldByName("CURTO") = QStringLiteral("alterado");
        ds.post();
        refused.clear();
        const int errors = ds.applyUpdates(0);
        if (n <= kMaxVarchar) {
            EXPECT_EQ(errors, 0);
            const auto longo = stored(id, "LONGO");
            EXPECT_EQ(longo.second, static_cast<int>(n));
            EXPECT_TRUE(longo.first == v);
        } else {
            EXPECT_EQ(errors, 1);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_NE(refused[0].find("LONGO"), std::string::npos) << refused[0];
            EXPECT_EQ(count("ID = " + std::to_string(id) + " AND CURTO IS NULL AND LONGO IS NULL"), 1);
            // Drops the refused edit, which would otherwise still be pending when the next size is
            // saved and expected to give no error.
            ds.cancelUpdates();
        }
    }
}

TEST(Win1252Value, RemembersTheFirstCharacterTheDatabaseCannotHold) {
    struct Case {
        QString text;
        char32_t unmapped;
    } const cases[] = {
        {QStringLiteral("Ação € “aspas” — ¿?"), 0},
        {QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 e \xE4\xB8\xAD"), 0x1F600},
        {QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), 0x4E2D},
        {QString::fromUtf8("\xC4\x80"), 0x100},
    };
    // An unmapped() of 0 means every character fits. The second text has two that do not, and the
    // first, U+1F600, is the one kept. It takes two UTF-16 units in a QString, so they must be
    // joined to give this value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Value v(c.text);
        EXPECT_EQ(v.unmapped(), c.unmapped);
        EXPECT_EQ(v.asString().size(), c.unmapped ? v.asString().size() : c.text.size());
    }
    // The same bytes, one from a text that lost a character: not the same value.
    EXPECT_FALSE(Value(QString::fromUtf8("\xF0\x9F\x98\x80")) == Value(QStringLiteral("?")));
}

TEST_F(LimitesDadosTest, CharactersOutsideWin1252AreRefusedWithTheirNameAndNothingIsWritten) {
    const QString emoji = QString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x98\x80");
    const QString cjk = QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87");
    Statement ins(db(), "INSERT INTO T (ID, CURTO) VALUES (:ID, :CURTO)");
    ins.param("ID") = 1;
    ins.param("CURTO") = emoji;
    try {
        ins.execute();
        FAIL() << "stored an emoji";
    } catch (const Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("CURTO"), std::string::npos) << m;
        EXPECT_NE(m.find("U+1F600"), std::string::npos) << m;
    }
    EXPECT_EQ(count("1 = 1"), 0);

    // Two keys that differ only in characters WIN1252 lacks: neither reaches the table, so
    // they can never collide as one "?".
    Provider p(db(), "T");
    p.setSql("SELECT * FROM T");
    ClientDataSet ds;
    ds.setProvider(&p);
    ds.open();
    std::vector<std::string> refused;
    ds.onReconcileError = [&](ClientDataSet&, const Error& e, UpdateKind) {
        refused.push_back(e.what());
    };
    int id = 0;
    for (const QString& v : {cjk, QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), emoji}) {
        ds.append();
        ds.fieldByName("ID") = ++id;
        ds.fieldByName("CURTO") = v;
        ds.post();
    }
    // With -1 the save goes on past a refused row, so all three are tried and reported.
    EXPECT_EQ(ds.applyUpdates(-1), 3);
    ASSERT_EQ(refused.size(), 3u);
    // Messages come in the order the rows were appended, each naming the first character that does
    // not fit. In the last text the é does fit, so U+1F600 is named.
    for (const auto& [m, code] : {std::pair{refused[0], "U+4E2D"}, std::pair{refused[1], "U+65E5"},
                                  std::pair{refused[2], "U+1F600"}}) {
        EXPECT_NE(m.find("Field CURTO"), std::string::npos) << m;
        EXPECT_NE(m.find(code), std::string::npos) << m;
    }
    EXPECT_EQ(count("1 = 1"), 0);

    // A search for such a text is refused too, rather than finding a stored "?".
    db().execute("INSERT INTO T (ID, CURTO) VALUES (9, '?')");
    Statement sel(db(), "SELECT COUNT(*) FROM T WHERE CURTO = :CURTO");
    sel.param("CURTO") = cjk;
    EXPECT_THROW(sel.execute(), Error);
    // The same statement must still work after the refusal, and a real "?" must find its row.
    sel.param("CURTO") = QStringLiteral("?");
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.field(0).asInteger(), 1);
}

}  // namespace
}  // namespace zx::db
