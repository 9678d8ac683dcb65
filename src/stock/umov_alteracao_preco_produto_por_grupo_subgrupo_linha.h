#pragma once
// "Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha" (screen
// "frmmov_alteracao_preco_produto_por_grupo_subgrupo_linha"): the sale price of every product of
// a line, group, subgroup or family by a profit over cost, an adjustment or one price, reviewed
// in a grid and written product by product under the product registration's audit.

namespace zx::estoque {

void registra_alteracao_preco_grupo();

}  // namespace zx::estoque
