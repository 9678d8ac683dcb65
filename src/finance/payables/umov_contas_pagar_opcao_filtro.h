#pragma once
// The option filter of the payables desk ("frmmov_contas_pagar_opcao_filtro") and the period
// filter of a supplier's payables ("frmmov_contas_pagar_filtro"): each leaves in
// `filtro_relatorio` an expression over the grid's columns, blank when left without one.

namespace zx::pagar {

void registra_filtros_contas_pagar();

}  // namespace zx::pagar
