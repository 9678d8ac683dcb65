#pragma once
// The purchase, stock and product report windows, each registered under its screen name.

namespace zx::relatorios_compras_estoque {

// Every window of this library; the program calls it once at start-up.
void registra_telas_relatorios_compras_estoque();

void registra_estoque_produto_por_fornecedor();
// The stock movements by reason, detailed and summed up.
void registra_movimentacao_estoque_produto();

}  // namespace zx::relatorios_compras_estoque
