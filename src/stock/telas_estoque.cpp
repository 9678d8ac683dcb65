#include "stock/telas_estoque.h"

#include "stock/ucons_inventario_produto.h"
#include "stock/umov_inventario_alteracao.h"
#include "stock/umov_inventario_opcao_impressao.h"

namespace zx {

void registra_telas_estoque() {
    registra_tela_inventario_opcao_impressao();
    registra_tela_inventario_alteracao();
    registra_consulta_inventario_produto();
}

}  // namespace zx
