#pragma once
// The access-control catalogue: modules, routines and screens that every rights check reads,
// each with its registration and lookup window (members of the two window families).

#include "registrations/catalogs/catalogos.h"

#include <string>
#include <vector>

namespace zx::admin {

// The six windows as family members (modules, routines, screens).
const std::vector<catalogos::Membro>& membros_catalogo();

// The screen lookup's caller conditions it accepts (fragments of our own), by what the caller
// put in filtro_relatorio; empty for any other text.
std::string condicao_chamador_tela(const QString& filtro);

}  // namespace zx::admin
