/*
 * Passes prepared reads between callers and the connection: a take that finds none builds a new
 * Statement, and a keep hands the statement over with its text, its transaction and the current
 * catalogRun.
 */
#include "platform/db/prepared_reads.h"

#include "platform/db/connection_impl.h"
#include "platform/db/statement.h"

namespace zx::db {

std::unique_ptr<Statement> takePreparedRead(Connection& connection, const std::string& sql,
                                            Transaction* transaction) {
    auto st = connection.impl().takeRead(sql, transaction);
    return st ? std::move(st) : std::make_unique<Statement>(connection, sql, transaction);
}

void keepPreparedRead(Connection& connection, const std::string& sql, Transaction* transaction,
                      std::unique_ptr<Statement> statement) {
    auto& c = connection.impl();
    c.keepRead(sql, transaction, c.catalogRun, std::move(statement));
}

}  // namespace zx::db
