/*
 * It gives the screen registration a body that registers nothing.
 */
#include "admin/telas_admin.h"

namespace zx::admin {

void registra_tela_mov_exportacao_cadastro() {}

}  // namespace zx::admin
