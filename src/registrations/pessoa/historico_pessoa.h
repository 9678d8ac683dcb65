#pragma once
// The person history: everything one person moved in the company in use, with the receivables'
// interest up to today, totals and month-by-month summaries.

namespace zx::pessoa {

void registra_historico_pessoa();

}  // namespace zx::pessoa
