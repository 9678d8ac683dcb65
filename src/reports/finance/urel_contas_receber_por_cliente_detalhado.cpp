#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_contas_receber_por_cliente_detalhado() {}

}  // namespace zx::relatorios_financeiros
