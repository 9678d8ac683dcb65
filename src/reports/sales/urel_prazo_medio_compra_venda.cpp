#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_prazo_medio_compra_venda() {}

}  // namespace zx::relatorios_vendas
