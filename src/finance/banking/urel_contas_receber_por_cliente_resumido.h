#pragma once
// "Relatório das Contas a Receber por Cliente Resumido": one line per customer with the value
// of the open (or all) titles, the late interest up to today and the current balance; or, with
// "Títulos Pagos", what each customer paid with its interest and discounts.

namespace zx::bancario {

void registra_tela_relatorio_contas_receber_por_cliente_resumido();

}  // namespace zx::bancario
