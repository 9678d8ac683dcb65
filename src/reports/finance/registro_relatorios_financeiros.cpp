#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

void registra_telas_relatorios_financeiros() {
    registra_plano_contas();
    registra_subgrupo_produto();
    registra_cliente();
    registra_fornecedor();
    registra_tabela_preco_venda_produto();
    registra_receita_detalhado();
    registra_receita_resumido();
    registra_despesa_detalhado();
    registra_despesa_resumido();
    registra_estoque_produto();
}

}  // namespace zx::relatorios_financeiros
