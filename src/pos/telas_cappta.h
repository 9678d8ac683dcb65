#pragma once
// The Cappta card client's administrative window, opened by name from the issued receipts view.

namespace zx {

void registra_telas_cappta();

}  // namespace zx
