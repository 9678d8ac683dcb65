#pragma once
// The totals of a purchase invoice as the user types them in the tax box and the freight-bill
// box: each column's text rule (its message, the apportion flag it raises, the ICMS value it
// derives), the freight bill's PIS and COFINS, a service invoice's net value kept as its other
// boxes change, the key filters, and the per-unit shares of the header's freight, expenses,
// discounts, IPI and substitution that the save spreads over the lines.

#include <utility>
#include <vector>

namespace zx {

namespace db {
class ClientDataSet;
}

class Tfrmmov_nota_fiscal_compra;

// A header total typed in the window: a text that is not a number shows `mensagem` and stores
// 0; a value stored raises `rateio` (null: none); `icms` recomputes the ICMS value.
struct TotalDigitadoCompra {
    const char* coluna;
    const char* mensagem;
    const char* rateio;
    bool icms;
};
const std::vector<TotalDigitadoCompra>& totais_digitados_compra();

// The text rules on the header's fields (put again whenever the header opens).
void instala_textos_totais_compra(db::ClientDataSet& nota);

// Labels and binds the tax box for the header's kind: "Serviço" shows its gross value,
// withholdings and net value in the boxes of the bases and taxes. Runs by itself whenever the
// header shows another row or its kind changes; the kind's own routine may call it as well.
void caixa_imposto_por_tipo_compra(Tfrmmov_nota_fiscal_compra& janela);

// `valor` shared among lines of (total, quantity) in proportion to their totals, per unit with
// six places; the last line with a quantity takes what rounding left. Lines without a quantity
// get 0.
std::vector<double> partes_por_unidade_compra(double valor,
                                              const std::vector<std::pair<double, double>>& linhas);

}  // namespace zx
