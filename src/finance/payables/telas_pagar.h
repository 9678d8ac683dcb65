#pragma once

namespace zx {

// The payables windows the menu and other windows open by name.
void registra_telas_pagar();

}  // namespace zx
