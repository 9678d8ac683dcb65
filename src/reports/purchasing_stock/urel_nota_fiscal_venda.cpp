#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

namespace zx::relatorios_compras_estoque {

void registra_nota_fiscal_venda() {}

}  // namespace zx::relatorios_compras_estoque
