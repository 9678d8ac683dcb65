#pragma once
// The purchase forecast: a supplier, the emission and expected invoicing dates and the
// instalments expected to be paid, kept for cash planning.

namespace zx {

void registra_tela_previsao_pedido_compra();

}  // namespace zx
