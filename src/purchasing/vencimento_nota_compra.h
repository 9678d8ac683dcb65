#pragma once
// "Etiquetas" and "Vencimento" of the purchase invoice window, and the cheque check its
// deletion waits for: each hands the invoice to a window of the labels or the payables,
// opened by name (until one is installed, the step says it is not available).

#include "purchasing/partes_nota_compra.h"

namespace zx {

// What the label and payment-condition windows read besides the shared document globals.
inline int numero_nota_compra_etiqueta = 0;  // the purchase entry whose items become labels

// The invoice `numero` of the company makes payable titles: a "Compra" when one of its stored
// lines has a nature that makes them, any other kind by the nature of its header.
bool nota_compra_gera_titulos(int empresa, int numero, const QString& tipo_nota, const QString& natureza);

}  // namespace zx
