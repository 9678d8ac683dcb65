#pragma once
// The daily financial balance: for each day of a period, by issue or due date, the receivable
// titles (revenue) against the payable titles (expense) and their difference, shown in a grid
// and printed.

namespace zx::bancario {

void registra_tela_balancete_financeiro_diario_resumido();

}  // namespace zx::bancario
