#pragma once
// "Alteração do Preço do Produto": the sale price, cost and promotion of one product changed
// without opening its registration.

namespace zx::estoque {

void registra_alteracao_preco_produto();

}  // namespace zx::estoque
