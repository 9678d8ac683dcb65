#pragma once
// The deletion of a renegotiation gives its titles back, as the closing's does.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void instala_renegociacao_receber(MotorAtualizacao& m);
void registra_passo_renegociacao_receber(RegistroAtualizacao& registro);

}  // namespace zx
