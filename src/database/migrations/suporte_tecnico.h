#pragma once
// What the support window's repairs need of databases made before them.

namespace zx {

class RegistroAtualizacao;

void registra_passo_suporte_tecnico(RegistroAtualizacao& registro);

}  // namespace zx
