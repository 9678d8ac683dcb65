#pragma once

#include <initializer_list>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}  // namespace db

// The save every window follows: post the row, apply the change log on the main connection
// (in its transaction, started when none is open) allowing no error, commit, then apply and
// commit the audit rows the change produced. A refused row rolls back both and the queued
// audit rows are dropped; a failure of the audit database after the main commit is shown and
// its rows stay queued for the next save. True when the main changes were committed.
bool salva_alteracoes(db::Connection& principal, db::ClientDataSet& dataset);
// The same over a header and its rows: each dataset's changes applied in turn in one
// transaction; a refusal in any of them undoes all.
bool salva_alteracoes(db::Connection& principal, std::initializer_list<db::ClientDataSet*> datasets);

// The usual reaction to a refused row: the database's message in an error box, and an entry
// in the error log under the dataset's provider name.
void registra_tratamento_erro(db::ClientDataSet& dataset);

}  // namespace zx
