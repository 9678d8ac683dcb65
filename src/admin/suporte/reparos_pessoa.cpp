// 2.3.1 to 2.3.3: CNPJ\/CPF, telephone masks and capital letters of persons

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_pessoa() {}

}  // namespace zx::admin::suporte
