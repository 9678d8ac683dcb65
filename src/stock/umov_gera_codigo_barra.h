#pragma once
// "Gera Código de Barras": internal EAN-13 codes for the sizes of one reference and colour of a
// product, added to its barcode table.

namespace zx::estoque {

void registra_gera_codigo_barra();

}  // namespace zx::estoque
