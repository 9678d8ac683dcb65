#pragma once

#include <string>
#include <vector>

namespace zx::db {
class Connection;
}

namespace zx::schema {

enum class Banco;

// Compares the attached database with the base-schema data file of its kind: every listed
// table and column must exist with the listed type and nullability. Returns one line per
// difference ("CAD_PESSOA.NOME: VARCHAR(50) expected, VARCHAR(40) found"); empty when all match.
std::vector<std::string> verificaEsquemaBase(db::Connection& db, Banco banco);

// The type of a column as the database declares it, written like the data files write it.
std::string tipoDeclarado(int tipo, int subtipo, int tamanho, int precisao, int escala);

}  // namespace zx::schema
