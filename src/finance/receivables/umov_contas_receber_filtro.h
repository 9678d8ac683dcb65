#pragma once
// The filter dialog of a customer's title lists ("frmmov_contas_receber_filtro"): hands back in
// `filtro_relatorio` an expression on the list's own date columns, blank when left without one.

namespace zx {

void registra_filtro_contas_receber();

}  // namespace zx
