#pragma once
// The catalogue registrations' screens, registered with the screen registry at start-up.

namespace zx {

void registra_telas_cadastros();

}  // namespace zx
