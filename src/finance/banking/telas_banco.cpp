#include "finance/banking/telas_banco.h"

#include "finance/banking/ciclo_cheque.h"

namespace zx {

void registra_telas_banco() {
    bancario::registra_telas_ciclo_cheque();
}

}  // namespace zx
