#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_balancete_financeiro_mensal_resumido() {}

}  // namespace zx::relatorios_financeiros
