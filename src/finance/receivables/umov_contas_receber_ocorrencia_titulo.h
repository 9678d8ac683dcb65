#pragma once
// The occurrences of one receivable instalment (a call, a protest, a notary fee): their values
// are the instalment's expenses and raise its balance, and the latest one may set its situation.
// Opened by name with the title's key in the login state; the opener reloads its list afterwards.

namespace zx::receber {

void registra_tela_ocorrencia_titulo();

}  // namespace zx::receber
