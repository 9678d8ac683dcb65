#pragma once

namespace zx {

// The receivables windows the menu and other windows open by name.
void registra_telas_receber();

}  // namespace zx
