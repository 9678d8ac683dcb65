#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_venda_tributo_icms() {}

}  // namespace zx::relatorios_vendas
