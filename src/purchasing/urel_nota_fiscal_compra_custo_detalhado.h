#pragma once
// The purchase invoices item by item with their unit value, total, the last and the new sale
// price and the margin the price calculation stored; plain or grouped by supplier.

namespace zx {

void registra_tela_relatorio_custo_detalhado();

}  // namespace zx
