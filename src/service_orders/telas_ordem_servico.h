#pragma once

namespace zx {

// The service-order windows the menu and other windows open by name.
void registra_telas_ordem_servico();

}  // namespace zx
