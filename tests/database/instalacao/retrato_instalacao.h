#pragma once
// Two installations compared line by line: the whole catalogue and every row of a database, and
// the update log entry by entry.

#include <QString>
#include <QStringList>

#include <memory>

namespace zx {
namespace db {
class Connection;
}
namespace test {

// The catalogue (tables, views, columns, domains, indexes, constraints, triggers, procedures,
// functions, dependencies, generators with their values, exceptions, grants, roles) and every
// row of every table, blobs by length and hash; the administrator's salted hash left out.
QStringList retrato(db::Connection& c);
// An attachment of its own to a database of an installation.
std::unique_ptr<db::Connection> abre_banco(const QString& caminho);
// The update log's entries without their header line (the database's path and the time of the
// entry): statement, error when it failed.
QStringList entradas_log(const QString& caminho);

}  // namespace test
}  // namespace zx
