#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_estoque_produto() {}

}  // namespace zx::relatorios_financeiros
