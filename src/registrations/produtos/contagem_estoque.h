#pragma once
// "Contagem de Estoque": the products of a line, group or subgroup listed with their stock,
// each stock the user changes written to the product (with its audit row and row hash).

namespace zx::produtos {

void registra_tela_contagem_estoque();

}  // namespace zx::produtos
