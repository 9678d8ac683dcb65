#pragma once

namespace zx {

// The banking windows the menu and other windows open by name.
void registra_telas_banco();

}  // namespace zx
