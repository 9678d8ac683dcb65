#pragma once
// Databases that declared the server functions through the legacy interface get them as the
// module's external routines, where the engine loads those.

namespace zx {

class RegistroAtualizacao;

void registra_passo_rotinas_udr(RegistroAtualizacao& registro);

}  // namespace zx
