#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

void registra_telas_relatorios_vendas() {
    registra_venda_diaria_resumido();
    registra_venda_diaria_detalhado();
    registra_venda_vendedor_sintetico();
    registra_venda_vendedor_detalhado();
    registra_venda_financeiro();
    registra_prazo_medio_compra_venda();
    registra_faturamento_periodo();
}

}  // namespace zx::relatorios_vendas
