#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_curva_abc_compra_por_fornecedor() {}

}  // namespace zx::relatorios_vendas
