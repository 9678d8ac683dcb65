#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_contas_pagar_por_fornecedor_detalhado() {}

}  // namespace zx::relatorios_financeiros
