#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_plano_contas() {}

}  // namespace zx::relatorios_financeiros
