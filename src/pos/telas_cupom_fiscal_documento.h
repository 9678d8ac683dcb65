#pragma once

namespace zx {

// Fills emite_cupom_fiscal_documento (sales/cupom_fiscal_documento.h) with the receipt generator;
// the program calls it once at start-up.
void registra_cupom_fiscal_documento();

}  // namespace zx
