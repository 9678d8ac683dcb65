#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_ordem_servico_oficina_mecanica() {}

}  // namespace zx::relatorios_vendas
