// Product catalogue repairs: NCM codes, photos, site texts and committed stock

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_catalogo() {}

}  // namespace zx::admin::suporte
