#pragma once
// The totals of a purchase invoice as the user types them in the tax box and the freight-bill
// box: each column's text rule (its message, the apportion flag it raises, the ICMS value it
// derives), the freight bill's PIS and COFINS, a service invoice's net value kept as its other
// boxes change, the key filters, and the per-unit shares of the header's freight, expenses,
// discounts, IPI and substitution that the save spreads over the lines.

#include <utility>
#include <vector>

namespace zx {

class Tfrmmov_nota_fiscal_compra;

// Labels and binds the tax box for the header's kind: "Serviço" shows its gross value,
// withholdings and net value in the boxes of the bases and taxes. Runs by itself whenever the
// header shows another row or its kind changes; the kind's own routine may call it as well.
void caixa_imposto_por_tipo_compra(Tfrmmov_nota_fiscal_compra& janela);

// `valor` shared among lines of (total, quantity) in proportion to their totals, per unit with
// six places; the last line that bears a share takes what rounding left. Lines without a
// quantity get 0.
std::vector<double> partes_por_unidade_compra(double valor,
                                              const std::vector<std::pair<double, double>>& linhas);

}  // namespace zx
