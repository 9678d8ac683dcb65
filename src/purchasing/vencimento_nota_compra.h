#pragma once
// "Etiquetas" and "Vencimento" of the purchase invoice window, and the cheque check its
// deletion waits for: each hands the invoice to a window of the labels or the payables,
// opened by name (until one is installed, the step says it is not available).

#include "common/uglobal.h"
#include "purchasing/partes_nota_compra.h"

namespace zx {

// The invoice `numero` of the company makes payable titles: a "Compra" when one of its stored
// lines has a nature that makes them, any other kind by the nature of its header.
bool nota_compra_gera_titulos(int empresa, int numero, const QString& tipo_nota, const QString& natureza);

}  // namespace zx
