#pragma once
// "Relatório da Movimentação do Caixa": one account's statement lines over a period, day by day,
// each day with the balance before it, the day's sales by payment condition, the receivables
// taken at this workstation's till and the day's debit and credit totals. On a till the account
// proposed is the one its configuration names.

namespace zx::bancario {

void registra_tela_movimentacao_caixa();

}  // namespace zx::bancario
