#include "finance/payables/telas_pagar.h"

#include "finance/payables/umov_cheque_emitido.h"

namespace zx {

void registra_telas_pagar() {
    pagar::registra_telas_cheque_emitido();
}

}  // namespace zx
