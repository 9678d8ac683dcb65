#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_cartao_fidelidade_cliente() {}

}  // namespace zx::relatorios_vendas
