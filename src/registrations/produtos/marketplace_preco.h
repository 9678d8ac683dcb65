#pragma once
// The cost, sale and promotion prices of the products offered on marketplaces, changed in one
// list by supplier, line, group, subgroup or family, and the marketplaces' price files.

namespace zx::produtos {

// The new price a margin gives over a cost, three decimals; 0 when it cannot be computed.
double preco_pela_margem_marketplace(double custo, double margem);

void registra_tela_marketplace_preco();

}  // namespace zx::produtos
