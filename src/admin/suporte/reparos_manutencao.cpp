// 2.4.4, 2.9.1, 2.3.4 and the "Teste" loader

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_manutencao() {}

}  // namespace zx::admin::suporte
