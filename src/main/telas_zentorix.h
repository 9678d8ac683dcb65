#pragma once
// Every screen the program opens, registered by name. The program calls it at start-up and the
// tests that walk the menu call the same list, so a module left out shows in both.

namespace zx {

void registra_telas_zentorix();

}  // namespace zx
