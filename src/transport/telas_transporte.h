#pragma once

namespace zx {

// The transport windows the menu and other windows open by name.
void registra_telas_transporte();

}  // namespace zx
