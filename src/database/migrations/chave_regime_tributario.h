#pragma once
// The company's sales-invoice tax regime points to its regime row on every database whose
// column is an integer.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void adiciona_chave_regime_tributario(MotorAtualizacao& m);
void registra_passo_chave_regime_tributario(RegistroAtualizacao& registro);

}  // namespace zx
