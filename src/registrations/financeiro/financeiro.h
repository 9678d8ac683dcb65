#pragma once
// The financial catalogues: payment forms and payment conditions with their instalments.

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::financeiro {

catalogos::Membro membro_forma_pagamento();
catalogos::Membro membro_condicao_pagamento();

// Every financial member, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::financeiro
