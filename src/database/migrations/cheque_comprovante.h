#pragma once
// What the giving back of a customer's cheque took from each point-of-sale receipt, kept for its
// reversal, on databases made before it.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void cria_cheque_comprovante(MotorAtualizacao& m);
void registra_passo_cheque_comprovante(RegistroAtualizacao& registro);

}  // namespace zx
