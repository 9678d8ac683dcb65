#pragma once
// Every payment received on receivable titles, day by day, in three sections by the kind of
// sale (cash sales, sales with a down payment, instalment receipts), each line with the
// title's current balance and late interest to today.

namespace zx::bancario {

void registra_tela_relatorio_contas_receber_diario_detalhado();

}  // namespace zx::bancario
