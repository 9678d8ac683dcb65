#pragma once
// "Selecione a Forma de Pagamento no Cartão...": the card kind (credit, debit, meal voucher,
// SCCARD card), each offered when the company has its payment condition (4 to 7). Choosing one
// opens the card dialog; its answer comes back with the kind's payment form and the printer's
// description of it.

#include "pos/dialogos/janela_frente_caixa.h"

class QPushButton;

namespace zx {

class Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao(TrocaPagamento troca,
                                                                   QWidget* pai = nullptr);

    QPushButton* btncartao_credito;
    QPushButton* btncartao_debito;
    QPushButton* btnvale_alimentacao;
    QPushButton* btncartao_sccard;
    QPushButton* btnvoltar;

    void FormShow();
    // One of the kinds of the table, by its condition code (4 to 7).
    void seleciona(int condicao);
};

}  // namespace zx
