#include "stock/telas_estoque.h"

#include "stock/ucons_inventario.h"
#include "stock/umov_inventario.h"

namespace zx {

void registra_telas_estoque() {
    registra_tela_inventario();
    registra_consulta_inventario();
}

}  // namespace zx
