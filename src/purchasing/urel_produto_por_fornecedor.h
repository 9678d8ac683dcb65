#pragma once
// The registered products grouped by supplier (the main supplier, or the product's supplier
// list when the company keeps one), with unit, available stock, cost and sale price.

namespace zx {

void registra_tela_relatorio_produto_por_fornecedor();

}  // namespace zx
