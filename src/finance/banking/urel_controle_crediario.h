#pragma once
// Day by day, what came in on instalment sales (principal, interest and discounts of the
// instalment titles' payments) beside the interest added at the till to the receipts issued.

namespace zx::bancario {

void registra_tela_relatorio_controle_crediario();

}  // namespace zx::bancario
