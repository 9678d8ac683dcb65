#pragma once
// The bulk price changes of the products: the items of one sales price table repriced at once
// (and their labels printed), and the markup of every product of a line, group or subgroup.

namespace zx::produtos {

// The rules of the price-table change: 0 a profit over the cost, 1 an adjustment over the
// table's price, 2 one price for all.
enum RegraReajuste { kReajusteLucro = 0, kReajustePercentual = 1, kReajustePreco = 2 };

// The new price of an item by the rule, `valor` being what was typed; two decimals.
double novo_preco_reajuste(int regra, double custo, double atual, double valor);
// The profit of a price over the cost, two decimals; 0 when the cost is 0.
double lucro_reajuste(double preco, double custo);
// The price a profit gives over the cost, two decimals.
double preco_pelo_lucro_reajuste(double custo, double lucro);

void registra_telas_reajuste();

}  // namespace zx::produtos
