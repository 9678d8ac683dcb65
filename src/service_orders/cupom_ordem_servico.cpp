#include "service_orders/cupom_ordem_servico.h"

namespace zx::ordem_servico {

void btncupom_fiscalClick(BaixaOrdemServico&) {}
void btncancelarClick(BaixaOrdemServico&) {}

}  // namespace zx::ordem_servico
