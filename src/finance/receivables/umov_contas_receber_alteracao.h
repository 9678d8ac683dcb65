#pragma once
// The correction of one receivable instalment: dates, references, boleto data and, while
// nothing was paid on it, its value and customer. Opened by name with the title's key in the
// login state; the opener reloads its list afterwards.

namespace zx::receber {

void registra_tela_alteracao_titulo();

}  // namespace zx::receber
