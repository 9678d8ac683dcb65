// Provisional definitions of the window's parts, each removed when its own file comes in.
#include "forms/janela_movimento.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

namespace zx {



}  // namespace zx
