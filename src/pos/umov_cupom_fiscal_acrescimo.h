#pragma once
// "Acréscimo do Cupom Fiscal": a surcharge on the coupon, any non-negative percent.

#include "pos/umov_cupom_fiscal_desconto.h"

namespace zx {

class Tfrmmov_cupom_fiscal_acrescimo : public JanelaValorCupom {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_acrescimo(TrocaPagamento troca, QWidget* pai = nullptr);

    void edtpercentualExit() override;
    void btnokClick() override;
};

}  // namespace zx
