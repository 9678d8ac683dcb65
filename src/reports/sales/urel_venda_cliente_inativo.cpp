#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_venda_cliente_inativo() {}

}  // namespace zx::relatorios_vendas
