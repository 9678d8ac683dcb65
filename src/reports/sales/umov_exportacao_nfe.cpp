#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_exportacao_nfe() {}

}  // namespace zx::relatorios_vendas
