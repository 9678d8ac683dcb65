#include "finance/receivables/telas_receber.h"

#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"

namespace zx {

void registra_telas_receber() {
    registra_telas_titulos_cliente();
}

}  // namespace zx
