#include "service_orders/faturamento_ordem_servico.h"

namespace zx::ordem_servico {

void btnnota_fiscalClick(BaixaOrdemServico&) {}

}  // namespace zx::ordem_servico
