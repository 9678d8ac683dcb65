#pragma once
// The filter dialog of a customer's title lists ("frmmov_contas_receber_filtro"): hands back in
// `filtro_relatorio` an expression on the list's own date columns, blank when left without one.

class QString;

namespace zx {

// The same dialog for another title list (the supplier's payables), under its own screen.
void registra_filtro_periodo_titulos(const QString& tela, const QString& titulo);

void registra_filtro_contas_receber();

}  // namespace zx
