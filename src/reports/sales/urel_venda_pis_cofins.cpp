#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_venda_pis_cofins() {}

}  // namespace zx::relatorios_vendas
