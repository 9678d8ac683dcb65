// SPED data of purchase-invoice items filled with the invoice triggers held off

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_fiscais() {}

}  // namespace zx::admin::suporte
