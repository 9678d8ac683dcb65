#pragma once
// The fiscal printer's programming dialogs, opened by name from the technical support window.

namespace zx {

void registra_telas_impressora_fiscal();

}  // namespace zx
