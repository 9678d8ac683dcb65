#pragma once
// The financial and registration report windows, each registered under its screen name.

namespace zx::relatorios_financeiros {

// Every window of this library; the program calls it once at start-up.
void registra_telas_relatorios_financeiros();

void registra_plano_contas();
void registra_subgrupo_produto();
void registra_cliente();
void registra_fornecedor();
void registra_tabela_preco_venda_produto();
void registra_receita_detalhado();
void registra_receita_resumido();
void registra_despesa_detalhado();
void registra_despesa_resumido();
void registra_estoque_produto();
void registra_contas_receber_por_cliente_detalhado();
void registra_contas_receber_por_convenio_detalhado();
void registra_contas_pagar_retroativo_por_fornecedor_detalhado();
void registra_contas_receber_retroativo_por_cliente_detalhado();
void registra_titulo_cliente_enviado_spc();
void registra_titulo_cliente_retirado_spc();
void registra_cartao_fidelidade_resumido();
void registra_contas_pagar_por_fornecedor_detalhado();
void registra_cheque_recebido();
void registra_cheque_emitido();
void registra_extrato_financeiro_detalhado();
void registra_extrato_financeiro_resumido();
void registra_balancete_financeiro_mensal_resumido();

}  // namespace zx::relatorios_financeiros
