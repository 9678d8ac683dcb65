#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_carga_por_rota() {}

}  // namespace zx::relatorios_vendas
