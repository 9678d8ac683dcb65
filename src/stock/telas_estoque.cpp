#include "stock/telas_estoque.h"

#include "stock/acerto_cadastro.h"

namespace zx {

void registra_telas_estoque() {
    estoque::registra_telas_acerto();
}

}  // namespace zx
