#pragma once
// The arithmetic of the sale-price calculation on a purchase invoice: the landed unit cost of
// an item and the three linked entries (price, margin over cost, adjustment over the last
// price). Amounts are rounded as their "0.00" (costs "0.000") text says.

namespace zx::compras {

struct ItemCustoCompra {
    double valor = 0, quantidade = 0, total = 0, valor_desconto = 0;
    // Per-unit shares the invoice stores on the item.
    double frete = 0, conhec_frete = 0, despesa = 0, ipi = 0, substituicao = 0;
    double desconto_produto = 0, desconto_nota = 0;
};

// Unit value (a discounted line: its total over its quantity, 0 without a quantity) plus the
// shares of freight, freight bill, expenses, IPI and ST, less the two discount shares.
double custo_item_compra(const ItemCustoCompra& item);
// The price a margin over the cost gives; 0 when the margin is not positive.
double preco_pelo_lucro_compra(double lucro, double custo);
// The price an adjustment over the last price gives; 0 while the price is 0 or the adjustment
// is not positive.
double preco_pelo_reajuste_compra(double reajuste, double anterior, double preco_atual);
// Margin over cost and adjustment over the last price, 0 when either side is not positive.
double lucro_sobre_custo(double preco, double custo);
double reajuste_sobre_anterior(double preco, double anterior);
// The invoice's margin from its two totals (three decimals).
double lucro_nota_compra(double total_custo, double total_venda);

}  // namespace zx::compras
