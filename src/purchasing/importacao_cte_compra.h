#pragma once
// A carrier's CT-e file read into the purchase invoice window as a freight bill (kind
// "Conhecimento de Frete", model 57): carrier, number, series, key, date, the cities of the
// service, freight value and its ICMS, PIS and COFINS credit, the NF-e it carried as the
// referenced document, and a copy of the file in the purchase XML folder. Nothing reaches the
// database until the user saves. Also the CT-e start and end city fields with their lookups.

#include <QByteArray>
#include <QString>

namespace zx {

class Tfrmmov_nota_fiscal_compra;

// The whole import of `arquivo` (empty: the file dialog). False when it did not start (the
// window holds a stored invoice, the dialog was cancelled); a check that fails after it started
// shows its message, clears the window when the failure calls for it and aborts the running
// action (zx::Abort); true once the bill is in the window.
bool importa_xml_cte(Tfrmmov_nota_fiscal_compra& janela, const QString& arquivo);

// The access key of the first NF-e the CT-e document carries, cut to 44 characters; empty when
// the document cannot be read, a group is missing or the key is blank.
QString le_chave_nfe_transportada_cte(const QByteArray& xml);

// The origin and destination city fields of the freight bill's box: lookup (button or F4),
// registration (F3) and a typed code. Once, at the window's construction.
void liga_cidades_cte_compra(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
