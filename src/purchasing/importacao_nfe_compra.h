#pragma once
// A supplier's authorised NF-e file filling a new purchase invoice of the window: header,
// supplier and recipient registered or corrected, each line matched to an own product (the
// match remembered per supplier code), the supplier's tax codes turned into entry codes and
// the file kept in the purchase XML folder. Nothing is saved: the user saves with "Gravar".

#include <QString>

namespace zx {

class Tfrmmov_nota_fiscal_compra;

// True only when the document was imported without a problem to report. An empty path asks
// for the file (nothing happens when the user gives none).
bool importa_xml_nfe(Tfrmmov_nota_fiscal_compra& janela, const QString& arquivo);

// The file the opener handed over (arquivo_xml_importacao): model 55 through its rule, then
// the import.
void importa_xml_nfe_abertura(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
