#pragma once

namespace zx {

// The purchasing windows the menu and other windows open by name.
void registra_telas_compras();

}  // namespace zx
