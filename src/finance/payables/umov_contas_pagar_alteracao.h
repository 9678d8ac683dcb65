#pragma once
// The correction of one payable instalment ("frmmov_contas_pagar_alteracao"): dates, chart,
// cost centre, instruction, reference and, while nothing was paid on it, its value and creditor.
// Opened by name with the instalment's key in the login state; the opener reloads its list.

#include "forms/codigos_cabecalho.h"

#include <optional>

namespace zx::pagar {

void registra_alteracao_contas_pagar();

}  // namespace zx::pagar
