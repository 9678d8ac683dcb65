#pragma once
// The system's own registrations: users (and, later, e-mail accounts, phone book, parameters).

#include "registrations/catalogs/catalogos.h"

namespace zx::sistema {

const std::vector<catalogos::Membro>& membros();
void registra_telas();

catalogos::Membro membro_usuario_sistema();

}  // namespace zx::sistema
