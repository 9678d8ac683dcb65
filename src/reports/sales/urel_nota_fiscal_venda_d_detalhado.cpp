#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_nota_fiscal_venda_d_detalhado() {}

}  // namespace zx::relatorios_vendas
