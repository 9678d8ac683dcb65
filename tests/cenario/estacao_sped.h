#pragma once
// The manager's stock file for the accountant: the day's inventory generated and saved through
// the inventory window while the others sell and buy, then its SPED Fiscal file written through
// the window's own "Gerar Arq.TXT", each left in the scenario's folder for the checks to read.

#include "cenario/estacao.h"

namespace zx::test::cenario {

// The employee the inventories are signed by.
inline constexpr int kEstoquistaSped = 761;

// The company's and products' fiscal data the file asks for, the employee and the screens'
// rights (the scenario's seed); keeps the products' stock for the checks.
void semeiaSped();

// One inventory and its file: "sped <inventory> <file path>" when both were written.
Passo passoSped();

}  // namespace zx::test::cenario
