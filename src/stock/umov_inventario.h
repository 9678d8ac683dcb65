#pragma once
// The physical and financial inventory window (screen "frmmov_inventario"): generates a
// period's items from the products' balances, saves, deletes and browses inventories, and
// hands a stored one to its book and SPED file screens.

namespace zx {

void registra_tela_inventario();

}  // namespace zx
