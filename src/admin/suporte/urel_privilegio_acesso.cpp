#include "admin/telas_admin.h"

namespace zx::admin {

void registra_tela_rel_privilegio_acesso() {}

}  // namespace zx::admin
