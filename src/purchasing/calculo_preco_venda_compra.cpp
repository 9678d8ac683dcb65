/*
 * Works out an item's landed unit cost and converts between cost, price and percentage without any
 * shared state, rounding each result once at the end and requiring a positive divisor before
 * dividing by a cost or a former price.
 */
#include "purchasing/calculo_preco_venda_compra.h"

#include "app/tributos_item_nota.h"

namespace zx::compras {

double custo_item_compra(const ItemCustoCompra& i) {
    // A discounted line of no quantity has no unit value to speak of.
    const double base =
        i.valor_desconto > 0 ? (i.quantidade != 0 ? i.total / i.quantidade : 0.0) : i.valor;
    return arredonda_valor(base + i.frete + i.conhec_frete + i.despesa + i.ipi + i.substituicao -
                               i.desconto_produto - i.desconto_nota,
                           3);
}

double preco_pelo_lucro_compra(double lucro, double custo) {
    // A cost of 80 with 25 % gives 25 / 100 * 80 + 80 = 100, which lucro_sobre_custo() turns back
    // into 25.
    return lucro > 0 ? arredonda_valor(lucro / 100 * custo + custo, 2) : 0.0;
}

double preco_pelo_reajuste_compra(double reajuste, double anterior, double preco_atual) {
    // The current price is a gate here and takes no part in the amount.
    return preco_atual > 0 && reajuste > 0
               ? arredonda_valor(reajuste / 100 * anterior + anterior, 2)
               : 0.0;
}

double lucro_sobre_custo(double preco, double custo) {
    return preco > 0 && custo > 0 ? arredonda_valor((preco - custo) / custo * 100, 2) : 0.0;
}

double reajuste_sobre_anterior(double preco, double anterior) {
    return preco > 0 && anterior > 0 ? arredonda_valor((preco - anterior) / anterior * 100, 2)
                                     : 0.0;
}

double lucro_nota_compra(double total_custo, double total_venda) {
    return total_custo > 0 && total_venda > 0
               ? arredonda_valor((total_venda - total_custo) / total_custo * 100, 3)
               : 0.0;
}

}  // namespace zx::compras
