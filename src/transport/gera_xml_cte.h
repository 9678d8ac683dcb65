#pragma once
// A stored freight bill turned into its CT-e: the model of the data module's CT-e component
// filled from the row, signed, validated and saved by the component, and the file's text kept on
// the row with the status "CTE Gerada" and its sending batch.

#include <QString>

namespace zx::db {
class Transaction;
}

namespace zx::transporte {

// The taker word the company setting offers ("Outros") is the window's "Outro": a party of its
// own in the TOMADOR columns. Any other text comes back as it is.
QString normaliza_tipo_tomador(const QString& tipo);

// The batch a CT-e generated now joins: the highest batch of the company's CT-e still waiting
// in "CTE Gerada"; when none waits, one above the company's highest batch.
int ProximoLote(int empresa, db::Transaction* transacao = nullptr);

// Generates the CT-e (empresa, serie, numero) as stored, then keeps it on the row; gives the
// access key. Only a CT-e "CTE Pendente" or "CTE Gerada" is generated: another status, or a row
// that is not there (also when that is so by the time it is written), is refused with its
// message. Errors of the component (signature, schema) or of the database are raised with their
// own message. On any failure the row keeps its status and file columns.
QString GeraXMLCTe(int empresa, int serie, int numero);

}  // namespace zx::transporte
