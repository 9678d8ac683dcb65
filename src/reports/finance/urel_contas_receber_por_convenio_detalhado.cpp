#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_contas_receber_por_convenio_detalhado() {}

}  // namespace zx::relatorios_financeiros
