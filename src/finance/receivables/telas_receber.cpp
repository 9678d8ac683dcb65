#include "finance/receivables/telas_receber.h"

namespace zx {

void registra_telas_receber() {
}

}  // namespace zx
