#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zx::db {
namespace {

using ConnectionTest = test::DatabaseTest;

TEST_F(ConnectionTest, RunsStatementsWithNamedParameters) {
    db().execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))");
    Statement ins(db(), "INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)");
    ins.param("ID") = 1;
    ins.param("nome") = QStringLiteral("Inclusão");
    ins.execute();
    EXPECT_EQ(ins.rowsAffected(), 1);

    Statement sel(db(), "SELECT ID, NOME FROM T WHERE ID = :ID");
    sel.param("ID") = 1;
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.fieldByName("nome").asString(), QStringLiteral("Inclusão"));
    EXPECT_FALSE(sel.next());
}

}  // namespace
}  // namespace zx::db
