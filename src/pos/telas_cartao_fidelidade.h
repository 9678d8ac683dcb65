#pragma once
// The loyalty card lookup, opened by name from the main menu.

namespace zx {

void registra_telas_cartao_fidelidade();

}  // namespace zx
