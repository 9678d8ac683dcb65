#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_pedido_venda_resumido_mensal() {}

}  // namespace zx::relatorios_vendas
