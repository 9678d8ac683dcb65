// Sales and purchase order repairs: shares, numbers, statuses, labels and instalments

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_pedidos() {}

}  // namespace zx::admin::suporte
