#pragma once
// The 2017-07 batch of promotions, sales values, mirror tables, re-dispatch carriers, operation
// nature conversion, CEST and CENQ, loading control and freight-bill checks.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2017_07_promocao_cest_carregamento(MotorAtualizacao& m);

// Registers it at its place in the 2017-07 group.
void registra_passo_2017_07_promocao_cest_carregamento(RegistroAtualizacao& registro);

}  // namespace zx
