#pragma once
// Reading a test database the way the tests compare it.

#include <QString>
#include <QStringList>

namespace zx::db {
class Connection;
}

namespace zx::test {

// Every row of a query, its columns joined by '|' (NULL as "<null>"); the text goes as WIN1252.
QStringList linhas_consulta(db::Connection& c, const QString& sql);

// Columns with type, length and NOT NULL, generators, and triggers with their state: what a
// repeated update must leave as it was.
QStringList retrato_catalogo(db::Connection& c);

// An update log (WIN1252), removed once read.
QString le_log_atualizacao(const QString& caminho);

}  // namespace zx::test
