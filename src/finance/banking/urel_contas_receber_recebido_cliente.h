#pragma once
// How much each customer paid in the 12 months, 6 months, 3 months and 30 days up to a reference
// date, beside the customer's open net balance: one line per customer that paid or owes.

namespace zx::bancario {

void registra_tela_contas_receber_recebido_cliente();

}  // namespace zx::bancario
