#pragma once
// The vehicle models of the company: a description and the brand it belongs to. The workshop's
// and the company's vehicles name their model from here.

#include "registrations/catalogs/catalogos.h"

namespace zx::ordem_servico {

// The registration window and its lookup as a member of the registration family (the lookup is
// registered with the other service-order lookups).
catalogos::Membro membro_modelo_veiculo();

void registra_tela_modelo_veiculo();

}  // namespace zx::ordem_servico
