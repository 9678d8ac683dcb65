#pragma once
// The financial catalogues: payment forms, payment conditions with their instalments, the
// chart of accounts and the money accounts.

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::financeiro {

catalogos::Membro membro_forma_pagamento();
catalogos::Membro membro_condicao_pagamento();
catalogos::Membro membro_plano_contas();
catalogos::Membro membro_conta();

// Every financial member, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::financeiro
