#pragma once
// "Pagamento em Dinheiro": the amount paid in cash, an optional receipt discount within the
// company's (or the customer's) limit, and the seller. Cash alone may exceed the coupon total
// (the excess is change); beside other payment forms it may not exceed what is left to pay.

#include "pos/dialogos/pagamento_valor_frente_caixa.h"

namespace zx {

class Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro : public JanelaPagamentoValorFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro(TrocaPagamento troca,
                                                           QWidget* pai = nullptr);

    void FormShow() override;
    void btnokClick() override;

private:
    // The coupon being paid: its customer, and whether loyalty points were redeemed on it as a
    // discount (then the discount is the redemption's, neither shown nor limited here).
    struct CupomPago {
        int cliente = 0;
        bool resgate_com_desconto = false;
    };
    static CupomPago le_cupom();

    CupomPago cupom_;
};

}  // namespace zx
