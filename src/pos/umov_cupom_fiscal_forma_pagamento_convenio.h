#pragma once
// "Informações do Convênio": the part of a coupon charged to the customer's agreement, never
// more than the coupon still lacks and, on-line, within the customer's agreement limit (no
// password releases it). Hands back the agreement and the due date of its charge.

#include "pos/dialogos/janela_credito_cliente.h"

namespace zx {

class Tfrmmov_cupom_fiscal_forma_pagamento_convenio : public JanelaCreditoCliente {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_convenio(TrocaPagamento troca,
                                                           QWidget* parent = nullptr);

    QLineEdit* edtconvenio;
    QLineEdit* edtnome_convenio;

protected:
    double limite_cliente() const override;
    double divida_cliente() override;
    void preenche_cliente() override;
    void btnokClick() override;
};

}  // namespace zx
