#pragma once
// "Pagamento com Cartão": the amount paid with the card kind chosen, an optional receipt
// discount (no limit, no password), the number of instalments when the company asks it, and
// the seller. The card may exceed what is left to pay by up to R$ 10,00 (change).

#include "pos/dialogos/pagamento_valor_frente_caixa.h"

class QLabel;
class QLineEdit;

namespace zx {

class Tfrmmov_cupom_fiscal_forma_pagamento_cartao : public JanelaPagamentoValorFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_cartao(TrocaPagamento troca,
                                                         QWidget* pai = nullptr);

    QLabel* lblquantidade_parcelas;
    QLineEdit* edtquantidade_parcelas;

    void FormShow() override;
    void btnokClick() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // DIGITA_QUANTIDADE_PARCELAS_TEF "2".
    bool digita_parcelas_ = false;
};

}  // namespace zx
