#include "finance/receivables/telas_receber.h"

#include "finance/receivables/umov_cheque_recebido.h"

namespace zx {

void registra_telas_receber() {
    receber::registra_telas_cheque_recebido();
}

}  // namespace zx
