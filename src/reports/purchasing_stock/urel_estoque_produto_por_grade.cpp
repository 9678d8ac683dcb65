#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

namespace zx::relatorios_compras_estoque {

void registra_estoque_produto_por_grade() {}

}  // namespace zx::relatorios_compras_estoque
