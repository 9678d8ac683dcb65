#include "stock/telas_estoque.h"

namespace zx {

void registra_telas_estoque() {
}

}  // namespace zx
