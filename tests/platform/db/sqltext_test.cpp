/*
 * Feeds literal SQL to translateParams and carriesPsqlBody and compares the answers, with no
 * database opened. A table of cases drives the first; the second is asked directly.
 */
#include "platform/db/sqltext.h"

#include <gtest/gtest.h>

namespace zx::db {
namespace {

struct Case {
    const char* sql;
    const char* translated;
    // One entry for each ? that stands for a parameter, in order. A repeated name is repeated
    // here, and a ? already in the SQL holds its place with an empty name: "X = ? AND Y = :Y"
    // gives {"", "Y"}.
    std::vector<std::string> names;
};

const Case kCases[] = {
    {"SELECT * FROM T WHERE A = :a AND B = :B_2", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "B_2"}},
    {"UPDATE T SET X = ':NAO' WHERE Y = :Y", "UPDATE T SET X = ':NAO' WHERE Y = ?", {"Y"}},
    {"SELECT \"A:B\" FROM T -- :comment\nWHERE C = :C /* :x */", "SELECT \"A:B\" FROM T -- :comment\nWHERE C = ? /* :x */", {"C"}},
    {"INSERT INTO T VALUES (:A, :A, 'it''s :no')", "INSERT INTO T VALUES (?, ?, 'it''s :no')", {"A", "A"}},
    {"SELECT 1 FROM T WHERE X = ? AND Y = :Y", "SELECT 1 FROM T WHERE X = ? AND Y = ?", {"", "Y"}},
    {"SELECT '?' FROM T", "SELECT '?' FROM T", {}},
};

TEST(SqlText, TranslatesNamedParametersOutsideQuotesAndComments) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sql);
        const auto t = translateParams(c.sql);
        EXPECT_EQ(t.sql, c.translated);
        EXPECT_EQ(t.names, c.names);
    }
}

TEST(SqlText, RecognisesStatementsWithPsqlBodies) {
    EXPECT_TRUE(carriesPsqlBody("CREATE OR ALTER TRIGGER X FOR T AS BEGIN END"));
    EXPECT_TRUE(carriesPsqlBody("  /* c */ create procedure P AS BEGIN END"));
    EXPECT_TRUE(carriesPsqlBody("RECREATE TRIGGER X"));
    // The :x belongs to the block's own variable x, so it must not pass for a parameter.
    EXPECT_TRUE(carriesPsqlBody("execute block as declare x int; begin x = :x; end"));
    EXPECT_TRUE(carriesPsqlBody("ALTER PROCEDURE P AS BEGIN END"));
    EXPECT_FALSE(carriesPsqlBody("CREATE TABLE T (A INTEGER)"));
    // EXECUTE alone does not decide: this is a call, and its :A is a real parameter.
    EXPECT_FALSE(carriesPsqlBody("EXECUTE PROCEDURE P(:A)"));
    EXPECT_FALSE(carriesPsqlBody("SELECT * FROM PROCEDURE_LIST"));
}

}  // namespace
}  // namespace zx::db
