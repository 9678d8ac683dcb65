#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_titulo_cliente_retirado_spc() {}

}  // namespace zx::relatorios_financeiros
