#pragma once
// The stock movement reasons: their registration window (frmcad_movimentacao_estoque) and
// lookup (frmcons_movimentacao_estoque), members of the registration and lookup families.

#include "registrations/catalogs/catalogos.h"

namespace zx::estoque {

// Both windows, as the families declare them.
catalogos::Membro membro_movimentacao_estoque();

}  // namespace zx::estoque
