#pragma once
// The purchase, stock and product report windows, each registered under its screen name.

namespace zx::relatorios_compras_estoque {

// Every window of this library; the program calls it once at start-up.
void registra_telas_relatorios_compras_estoque();

}  // namespace zx::relatorios_compras_estoque
