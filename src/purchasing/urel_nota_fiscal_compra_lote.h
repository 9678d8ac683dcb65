#pragma once
// The goods of purchase invoices the company sent back on its own sales invoices: per purchase
// line the quantity received, each returning sales invoice with its quantity, and what is left
// to return; optionally of one batch.

namespace zx {

void registra_tela_relatorio_nota_compra_lote();

}  // namespace zx
