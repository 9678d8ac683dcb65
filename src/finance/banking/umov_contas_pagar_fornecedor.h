#pragma once
// One supplier's payables ("frmmov_contas_pagar_fornecedor", caption "Contas a Pagar"): the
// person chosen on opening and on F11, every title and company cheque of that person pending,
// paid or all, the six totals of the whole supplier, the actions on one title, the three bulk
// settlements of the payables desk and the due date of the listed titles moved at once.

namespace zx::bancario {

void registra_tela_contas_pagar_fornecedor();

}  // namespace zx::bancario
