#pragma once
// "Cupom" and "Cancelar" of a service order's closing window: the order settled on a fiscal coupon
// of this till through the receipt generator, and the order cancelled with its coupon while that
// is still the till's last one.

namespace zx::ordem_servico {

class BaixaOrdemServico;

void btncupom_fiscalClick(BaixaOrdemServico& janela);
void btncancelarClick(BaixaOrdemServico& janela);

}  // namespace zx::ordem_servico
