#pragma once
// A stored cargo manifest (MDF-e, model 58) turned into its signed document by the data module's
// MDF-e component, the file's text kept on the row with the status "MDFE Gerado" and its
// sending batch.

#include <QString>

namespace zx::db {
class Transaction;
}

namespace zx::transporte {

// The batch a manifest generated now joins: the highest batch of the company's manifests still
// waiting in "MDFE Gerado"; when none waits, one above the company's highest batch.
int obtem_numero_lote(int empresa, db::Transaction* transacao = nullptr);

// The plate as the layout takes it: its letters and digits, in capitals ("ABC-1234" gives
// "ABC1234", "ABC1D23" stays).
QString placa_mdfe(const QString& placa);

// Generates the manifest (empresa, serie, numero) as stored (header, documents, drivers and
// loading cities) and keeps it on the row, with its audit row stored together with it; shows
// "Arquivo XML Gerado com Sucesso." once that is committed and gives the access key. Only a
// manifest "MDFE Pendente" or "MDFE Gerado" is generated: another status, or a row that is not
// there (also when that is so by the time it is written), is refused with its message. Errors of
// the component (certificate, signature, schema) or of the database are raised with their own
// message; a row the database refused at the write was already told to the user and ends in
// Abort. On any failure the row keeps its status and file columns.
QString gera_arquivo_xml(int empresa, int serie, int numero);

}  // namespace zx::transporte
