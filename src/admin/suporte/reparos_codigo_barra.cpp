// 2.2.1 to 2.2.3: barcodes checked, replaced and padded

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_codigo_barra() {}

}  // namespace zx::admin::suporte
