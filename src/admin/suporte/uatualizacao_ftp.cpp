#include "admin/telas_admin.h"

namespace zx::admin {

void registra_tela_atualizacao_ftp() {}

}  // namespace zx::admin
