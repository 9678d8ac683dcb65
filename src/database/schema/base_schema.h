#pragma once

namespace zx::db {
class Connection;
struct ConnectionParams;
}  // namespace zx::db

namespace zx::schema {

// The system's three databases.
enum class Banco { Dados, HistoricoSistema, FrenteCaixa };

// Creates the database file (WIN1252, dialect 3) and writes its base schema into it.
void criaBancoDados(const db::ConnectionParams& params, Banco banco);

// The schema every later update step starts from.
void criaEsquemaBase(db::Connection& db, Banco banco);

}  // namespace zx::schema
