#pragma once
// The vehicle models of the company: a description and the brand it belongs to. The workshop's
// and the company's vehicles name their model from here.

#include "registrations/catalogs/catalogos.h"

namespace zx::ordem_servico {

// The registration window as a member of the registration family (its lookup is the
// workshop's model lookup, registered on its own).
catalogos::Membro membro_modelo_veiculo();

void registra_tela_modelo_veiculo();

}  // namespace zx::ordem_servico
