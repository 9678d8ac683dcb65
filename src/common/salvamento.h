#pragma once

#include <QString>

#include <vector>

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
// The same over several datasets applied in order in one transaction (header, then its
// lines...): any refused row rolls back all of them and every change stays pending in every
// dataset, so the user can correct and save again.
bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets);

// The usual reaction to a refused row: the system's message naming the record, and the
// engine's text in the error log under the table written (`tabela`, else the provider's).
void registra_tratamento_erro(db::ClientDataSet& dataset, const QString& tabela = {});

}  // namespace zx
