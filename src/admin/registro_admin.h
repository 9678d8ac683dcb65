#pragma once
// The administration screens (access-control catalogue, privileges, companies, the user's own
// settings), registered with the screen registry at start-up.

namespace zx {

void registra_telas_admin();

}  // namespace zx
