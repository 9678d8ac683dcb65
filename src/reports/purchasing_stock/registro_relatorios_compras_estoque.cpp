#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

namespace zx::relatorios_compras_estoque {

void registra_telas_relatorios_compras_estoque() {
    // The stock and purchase report windows register here as they come.
}

}  // namespace zx::relatorios_compras_estoque
