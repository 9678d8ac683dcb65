#pragma once
// The registration of the CT-e value types (freight by weight, toll, insurance...), one list
// for every company, each type saying whether its lines add to the freight bill's total.

#include "registrations/catalogs/catalogos.h"

namespace zx::transporte {

catalogos::Membro membro_conhecimento_transporte_tipo_valor();

}  // namespace zx::transporte
