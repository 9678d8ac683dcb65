// PIS/COFINS of a period's purchases and sales recomputed from the operation natures, with the
// invoice triggers held off

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_piscofins() {}

}  // namespace zx::admin::suporte
