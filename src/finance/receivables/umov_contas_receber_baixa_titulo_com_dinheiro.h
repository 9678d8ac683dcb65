#pragma once
// The cash dialog of the receivables window ("frmmov_contas_receber_baixa_titulo_com_dinheiro"):
// asks account, payment form, date, amount and discount against `valor_saldo`, and hands them
// back in the login state; `valor_total_documento` stays 0 unless "Gravar" ran.

namespace zx {

void registra_tela_baixa_titulo_com_dinheiro();
// The same dialog for the payables desk ("frmmov_contas_pagar_baixa_titulo_com_dinheiro"):
// "Total à Pagar", the change past it, no percent.
void registra_tela_baixa_titulo_com_dinheiro_pagar();

}  // namespace zx
