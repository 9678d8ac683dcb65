#pragma once
// The workshop clerk of the shared-server scenario: service orders opened in the opening window,
// then closed in the closing window with the counter's products as their parts, which bills
// them through the sales invoice window.

#include "cenario/estacao.h"

namespace zx::test::cenario {

// The customer whose vehicle comes in (the counter's customer, its registration complete for an
// invoice), the vehicle and the attendant.
inline constexpr int kClienteOficina = 1;
inline constexpr int kVeiculoOficina = 61;
inline constexpr int kAtendenteOficina = 62;

// What the workshop's windows need in the shared databases, written with the seed.
void semeiaOficina();
// The screens the workshop's windows open, once per workstation process.
void preparaOficina();

// Even steps open an order; odd ones close and bill the one this clerk opened last.
Passo passoOficina(int indice, std::mt19937& sorte);

}  // namespace zx::test::cenario
