#pragma once
// "Desconto do Produto": the quantity and discount of one coupon item. A product with a
// quantity-price table takes the table's percent and the discount cannot be typed; a percent
// above the company's limit needs an administrator, and without consent the dialog closes with
// no answer, so the coupon drops the item.

#include "pos/dialogos/janela_frente_caixa.h"

class QLineEdit;
class QPushButton;

namespace zx {

struct TrocaDescontoProduto {
    int produto_selecionado = 0;
    double valor_unitario = 0;   // the item's unit price
    double quantidade_item = 0;  // in and out
    double valor_desconto_item = 0;
    double percentual_desconto_item = 0;
    bool confirmado = false;
};

class Tfrmmov_cupom_fiscal_desconto_produto : public JanelaFrenteCaixa {
    Q_OBJECT

public:
    // The answer goes to `troca`, which must outlive the dialog.
    explicit Tfrmmov_cupom_fiscal_desconto_produto(TrocaDescontoProduto& troca,
                                                   QWidget* pai = nullptr);

    QLineEdit* edtquantidade;
    QLineEdit* edtvalor_unitario;
    QLineEdit* edtpercentual;
    QLineEdit* edtvalor;
    QLineEdit* edttotal;
    QPushButton* btnok;
    QPushButton* btnsair;

    void FormShow();
    void recalcula_percentual();
    void recalcula_valor();
    void btnokClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void recalcula_total();
    TrocaDescontoProduto& troca_;
    double valor_desconto_ = 0;  // unrounded
};

}  // namespace zx
