#pragma once
// The reference data a fresh database carries, for databases made before it came with them.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void inclui_dados_referencia(MotorAtualizacao& m);
void registra_passo_dados_referencia(RegistroAtualizacao& registro);

}  // namespace zx
