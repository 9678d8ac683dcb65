#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

namespace zx::relatorios_compras_estoque {

void registra_curva_abc_produto() {}

}  // namespace zx::relatorios_compras_estoque
