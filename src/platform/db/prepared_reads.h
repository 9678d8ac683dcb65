#pragma once
// Reads kept prepared on their attachment between uses, for code that runs the same read
// again and again (preparing a read of a wide row costs more than running it). What is kept
// is forgotten when DDL runs.

#include <memory>
#include <string>

namespace zx::db {

class Connection;
class Statement;
class Transaction;

// The read of that text in that transaction handed back earlier, or a new one.
std::unique_ptr<Statement> takePreparedRead(Connection& connection, const std::string& sql,
                                            Transaction* transaction);
// Closes it and keeps it for the next take of the same text and transaction.
void keepPreparedRead(Connection& connection, const std::string& sql, Transaction* transaction,
                      std::unique_ptr<Statement> statement);

}  // namespace zx::db
