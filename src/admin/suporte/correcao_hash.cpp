// 2.8: the row hashes of each family recomputed

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_hash() {}

}  // namespace zx::admin::suporte
