#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_venda_margem_contribuicao_por_produto() {}

}  // namespace zx::relatorios_vendas
