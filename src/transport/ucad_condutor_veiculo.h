#pragma once
// The registration of the drivers of the carriers' vehicles, one list for every company: name,
// CPF and the carrier that employs each. The manifests name their drivers from here.

#include "registrations/catalogs/catalogos.h"

namespace zx::transporte {

catalogos::Membro membro_condutor_veiculo();

}  // namespace zx::transporte
