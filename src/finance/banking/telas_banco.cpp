#include "finance/banking/telas_banco.h"

namespace zx {

void registra_telas_banco() {
}

}  // namespace zx
