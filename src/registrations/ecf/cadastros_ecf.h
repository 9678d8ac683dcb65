#pragma once
// The fiscal printer catalogues the support tools keep (printer brands, printer models and the
// national identification codes of ECF types) and the software house's one row that fiscal
// outputs carry.

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::cadastros_ecf {

// The brands, the models and the ECF codes, each with its registration and its lookup.
std::vector<catalogos::Membro> membros();

// The software house's registration over its one row (no lookup of its own).
forms::DeclaracaoCadastro declaracao_software_house();
void registra_telas();

}  // namespace zx::cadastros_ecf
