#pragma once
// The indexes the lookups page through, created on every update where they are missing.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void cria_indices_consultas(MotorAtualizacao& m);
void registra_passo_indices_consultas(RegistroAtualizacao& registro);

}  // namespace zx
