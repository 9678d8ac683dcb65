#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_nota_fiscal_venda_serie_d() {}

}  // namespace zx::relatorios_vendas
