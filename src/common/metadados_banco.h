#pragma once
// Questions to the Firebird catalogue: does a table, column, index or generator exist, what
// size and type has a column, what are a table's key constraints called. The cash-register
// database is asked the same way, through its own connection.

#include <QString>

namespace zx {
namespace db {
class Connection;
}

// The name is compared as given: a lower-case name finds nothing.
bool verifica_tabela_existe(db::Connection& db, const QString& tabela);
// These upper-case their names first.
bool verifica_campo_existe(db::Connection& db, const QString& tabela, const QString& campo);
bool verifica_indice_existe(db::Connection& db, const QString& tabela, const QString& indice);
bool verifica_gerador_existe(db::Connection& db, const QString& gerador);
// Length in bytes; 0 when the column does not exist. Note the order: column, then table.
int obtem_tamanho_campo(db::Connection& db, const QString& campo, const QString& tabela);
// "String", "Integer", "Double Precision", "Blob", "Date", or the catalogue's own type name
// (SHORT, INT64, TEXT, TIMESTAMP ...); empty when the column does not exist.
QString obtem_tipo_campo(db::Connection& db, const QString& tabela, const QString& campo);
// Name of the primary-key constraint; empty when none. The table name is compared as given.
QString obtem_chave_primaria_tabela(db::Connection& db, const QString& tabela);
QString busca_chave_primaria_tabela(db::Connection& db, const QString& tabela);
// Name of the first foreign key of `origem` that references `destino`; empty when none.
QString obtem_chave_estrangeira_tabela(db::Connection& db, const QString& origem,
                                       const QString& destino);

}  // namespace zx
