#include "stock/telas_estoque.h"

#include "stock/umov_inventario_opcao_impressao.h"

namespace zx {

void registra_telas_estoque() {
    registra_tela_inventario_opcao_impressao();
}

}  // namespace zx
