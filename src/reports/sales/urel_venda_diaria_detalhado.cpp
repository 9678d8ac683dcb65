#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_venda_diaria_detalhado() {}

}  // namespace zx::relatorios_vendas
