#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_cheque_emitido() {}

}  // namespace zx::relatorios_financeiros
