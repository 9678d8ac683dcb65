#pragma once
// The customer's financial situation, opened by name before sales on credit.

namespace zx {

void registra_telas_situacao_financeira();

}  // namespace zx
