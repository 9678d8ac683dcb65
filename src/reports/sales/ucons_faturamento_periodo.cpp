#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_faturamento_periodo() {}

}  // namespace zx::relatorios_vendas
