#include "finance/payables/telas_pagar.h"

namespace zx {

void registra_telas_pagar() {
}

}  // namespace zx
