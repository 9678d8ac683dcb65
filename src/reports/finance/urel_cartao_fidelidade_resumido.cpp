#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_cartao_fidelidade_resumido() {}

}  // namespace zx::relatorios_financeiros
