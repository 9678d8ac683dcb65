#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zx::schema {

enum class Banco;

// One column of a base-schema table, as its data file lists it.
struct Coluna {
    std::string nome;
    std::string tipo;  // Firebird type as written in DDL, e.g. "VARCHAR(50)"
    bool notNull = false;
    std::string padrao;    // DEFAULT clause value as SQL text (UTF-8), empty for none
    int posicaoChave = 0;  // position in the primary key, 0 when not part of it
    std::string origem;    // where the column comes from, in words
};

// A non-unique index of a base-schema table.
struct Indice {
    std::string nome;
    std::vector<std::string> colunas;
    bool descendente = false;  // Firebird reads an index backwards only when it is descending
};

struct Tabela {
    std::string nome;
    std::vector<Coluna> colunas;
    std::vector<std::string> chavePrimaria;
    std::vector<std::vector<std::string>> chavesUnicas;
    std::vector<Indice> indices;
};

// Parses a base-schema data file (tab-separated; '#' starts a comment line).
// Throws std::runtime_error naming the line of a malformed entry.
std::vector<Tabela> leDefinicao(std::string_view texto);

// The base schema of one database, read from its compiled-in data file.
const std::vector<Tabela>& definicaoBanco(Banco banco);

// CREATE TABLE statement of a table, in WIN1252 bytes.
std::string ddlCriaTabela(const Tabela& tabela);

// CREATE INDEX statements of a table's indexes, in the order they are listed.
std::vector<std::string> ddlCriaIndices(const Tabela& tabela);

}  // namespace zx::schema
