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

}  // namespace zx::relatorios_financeiros
