#pragma once
// The product catalogues kept here: groups, subgroups, the service list and tyre sizes.

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::produtos {

catalogos::Membro membro_grupo_produto();
catalogos::Membro membro_subgrupo_produto();
catalogos::Membro membro_lista_servico();
catalogos::Membro membro_pneu_tamanho();

// Every product member, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::produtos
