#pragma once
// The customer service log window (S.A.C.).

namespace zx::pessoa {

void registra_atendimento_cliente();

}  // namespace zx::pessoa
