// 2.4.1 to 2.4.3: PIS\/COFINS, discount shares and ICMS codes of fiscal coupons

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_cupom_fiscal() {}

}  // namespace zx::admin::suporte
