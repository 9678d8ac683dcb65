#include "transport/telas_transporte.h"

namespace zx {

void registra_telas_transporte() {
}

}  // namespace zx
