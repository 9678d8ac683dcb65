/*
 * Gathers the registration of the purchase, stock and product report windows in one call. A new
 * window needs its own function declared in the header and called here, or this entry point will
 * not register it.
 */
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

namespace zx::relatorios_compras_estoque {

void registra_telas_relatorios_compras_estoque() {
    registra_estoque_produto_por_fornecedor();
    registra_movimentacao_estoque_produto();
    registra_estoque_produto_carregamento();
    registra_estoque_produto_retroativo();
    registra_estoque_produto_por_grade();
    registra_estoque_produto_ponto_reposicao();
    registra_tributacao_produto();
    registra_pedido_compra();
    registra_nota_fiscal_compra();
    registra_curva_abc_produto();
    registra_pedido_venda_resumido();
    registra_nota_fiscal_venda();
}

}  // namespace zx::relatorios_compras_estoque
