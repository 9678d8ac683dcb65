#pragma once

namespace zx {

// Every window of the till that the program opens by name.
void registra_telas_frente_caixa();

}  // namespace zx
