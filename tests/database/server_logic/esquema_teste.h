#pragma once
// Columns that later update steps add and the server objects read, added by the test fixtures
// where the base schema lacks them.

#include <span>

namespace zx::db {
class Connection;
}

namespace zx::test {

struct ColunaTeste {
    const char* tabela;
    const char* coluna;
    const char* tipo;
};

// Adds each column its table does not have yet.
void adiciona_colunas_ausentes(db::Connection& db, std::span<const ColunaTeste> colunas);

}  // namespace zx::test
