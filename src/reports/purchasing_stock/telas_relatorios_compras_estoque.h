#pragma once
// The purchase, stock and product report windows, each registered under its screen name.

namespace zx::relatorios_compras_estoque {

// Every window of this library; the program calls it once at start-up.
void registra_telas_relatorios_compras_estoque();

void registra_estoque_produto_por_fornecedor();
// The stock movements by reason, detailed and summed up.
void registra_movimentacao_estoque_produto();
// The loading sheet of the stock.
void registra_estoque_produto_carregamento();
void registra_estoque_produto_retroativo();
void registra_estoque_produto_por_grade();
void registra_estoque_produto_ponto_reposicao();
void registra_tributacao_produto();
// The purchase orders, summed up and item by item.
void registra_pedido_compra();
// The purchase invoices, summed up and item by item.
void registra_nota_fiscal_compra();
// The ABC curves of sales and purchases, by product and by product group.
void registra_curva_abc_produto();
void registra_pedido_venda_resumido();
// The sales invoices, summed up and item by item.
void registra_nota_fiscal_venda();

}  // namespace zx::relatorios_compras_estoque
