#pragma once

namespace zx::db {
class Connection;
struct ConnectionParams;
}  // namespace zx::db

namespace zx::schema {

// The system's three databases.
enum class Banco { Dados, HistoricoSistema, FrenteCaixa };

// Page size of every database the system creates.
constexpr int tamanhoPagina = 8192;

// Creates the database file (WIN1252, dialect 3, forced writes on) and writes its base schema
// into it.
void criaBancoDados(const db::ConnectionParams& params, Banco banco);
// The same through a closed connection, which ends attached to the new database: what the
// caller does next needs no attachment of its own. Forced writes are as its params say.
void criaBancoDados(db::Connection& db, Banco banco);

// The schema every later update step starts from: the tables of the base-schema data file and
// the rows every installation needs (GENERATORS, the parameter row, modules and routines).
// Everything runs in one transaction: either all of it is there or nothing.
void criaEsquemaBase(db::Connection& db, Banco banco);

}  // namespace zx::schema
