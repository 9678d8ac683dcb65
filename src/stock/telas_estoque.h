#pragma once

namespace zx {

// The stock windows the menu and other windows open by name.
void registra_telas_estoque();

}  // namespace zx
