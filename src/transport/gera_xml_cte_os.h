#pragma once
// A stored CT-e OS (passengers, valuables, excess baggage: model 67) turned into its signed
// document by the data module's CT-e OS component, the file's text kept on the row with the
// status "CTE Gerada" and its sending batch.

#include <QString>

namespace zx::db {
class Transaction;
}

namespace zx::transporte {

// The batch a CT-e OS generated now joins: the highest batch of the company's CT-e OS still
// waiting in "CTE Gerada"; when none waits, one above the company's highest batch.
int proximo_lote_cte_os(int empresa, db::Transaction* transacao = nullptr);

// Generates the CT-e OS (empresa, serie, numero) as stored and keeps it on the row, with its
// audit row stored together with it; gives the access key. Only a CT-e OS "CTE Pendente" or
// "CTE Gerada" is generated: another status, or a row that is not there (also when that is so
// by the time it is written), is refused with its message. Errors of the component (signature,
// schema) or of the database are raised with their own message; a row the database refused at
// the write was already told to the user and ends in Abort. On any failure the row keeps its
// status and file columns.
QString GeraXMLCTeOS(int empresa, int serie, int numero);

}  // namespace zx::transporte
