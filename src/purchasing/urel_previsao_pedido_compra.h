#pragma once
// The report of the purchase forecasts' instalments, by due date or grouped by supplier.

namespace zx {

void registra_tela_relatorio_previsao_pedido_compra();

}  // namespace zx
