// Company 1 copied into a new company, in one transaction

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_empresa() {}

}  // namespace zx::admin::suporte
