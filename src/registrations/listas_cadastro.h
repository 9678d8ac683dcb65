#pragma once
// What the lists kept with a master record (a person's lists, a product's grids) share while
// a row is posted: refusing it, dropping it, reading another table's row, and finding the
// same values on another row of the list.

#include <QString>

#include <string>
#include <vector>

namespace zx::db {
class ClientDataSet;
class Value;
}  // namespace zx::db

namespace zx::cadastros {

[[noreturn]] void descarta_linha(db::ClientDataSet& ds);  // the row's edits go, the post stops
[[noreturn]] void recusa_linha(const QString& mensagem);  // the message, the post stops
// The first row of a query on the main database with parameters :P, :P2, :P3 ... (empty: none).
std::vector<db::Value> le_primeira(const std::string& sql, const std::vector<db::Value>& ps, int colunas);
// Whether another row of the list (another value in `seq`) holds the same values in `campos`.
bool repete_na_lista(db::ClientDataSet& ds, const char* seq, const std::vector<const char*>& campos);

}  // namespace zx::cadastros
