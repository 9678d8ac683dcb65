/*
 * Runs the registration functions of the finance report screens one after another, from a single
 * entry point.
 */
#include "reports/finance/telas_relatorios_financeiros.h"

namespace zx::relatorios_financeiros {

// The calls take no arguments and hand nothing back here, so this list is the only thing that
// decides which screens this function registers. A new screen needs its own line; declaring its
// function in the header does not get it called from here.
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
    registra_contas_receber_por_cliente_detalhado();
    registra_contas_receber_por_convenio_detalhado();
    registra_contas_pagar_retroativo_por_fornecedor_detalhado();
    registra_contas_receber_retroativo_por_cliente_detalhado();
    registra_titulo_cliente_enviado_spc();
    registra_titulo_cliente_retirado_spc();
    registra_cartao_fidelidade_resumido();
    registra_contas_pagar_por_fornecedor_detalhado();
    registra_cheque_recebido();
    registra_cheque_emitido();
    registra_extrato_financeiro_detalhado();
    registra_extrato_financeiro_resumido();
    registra_balancete_financeiro_mensal_resumido();
}

}  // namespace zx::relatorios_financeiros
