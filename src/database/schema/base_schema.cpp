#include "database/schema/base_schema.h"

#include "platform/db/connection.h"

namespace zx::schema {
namespace {

// GENERATORS has exactly one row: "SELECT GEN_ID(g, 1) ... FROM GENERATORS" takes one value.
void criaTabelaGenerators(db::Connection& db) {
    db.execute("CREATE TABLE GENERATORS (ID INTEGER NOT NULL PRIMARY KEY)");
    db.execute("INSERT INTO GENERATORS (ID) VALUES (1)");
}

}  // namespace

void criaBancoDados(const db::ConnectionParams& params, Banco banco) {
    db::Connection::createDatabase(params);
    db::Connection db(params);
    db.connect();
    criaEsquemaBase(db, banco);
}

void criaEsquemaBase(db::Connection& db, Banco) {
    criaTabelaGenerators(db);
}

}  // namespace zx::schema
