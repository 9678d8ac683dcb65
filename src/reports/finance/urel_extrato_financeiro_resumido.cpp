#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_extrato_financeiro_resumido() {}

}  // namespace zx::relatorios_financeiros
