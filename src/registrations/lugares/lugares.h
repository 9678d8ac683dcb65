#pragma once
// Places every address points to: countries and cities (IBGE municipality codes).

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::lugares {

catalogos::Membro membro_pais();
catalogos::Membro membro_cidade();

// Both members, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::lugares
