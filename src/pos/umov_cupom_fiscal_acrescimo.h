#pragma once
// "Acréscimo do Cupom Fiscal": a surcharge on the coupon, any non-negative percent.

#include "pos/umov_cupom_fiscal_desconto.h"

namespace zx {

class Tfrmmov_cupom_fiscal_acrescimo : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_acrescimo(TrocaPagamento troca, QWidget* pai = nullptr);

    QLineEdit* edtpercentual;
    QLineEdit* edtvalor;
    QLineEdit* edttotal;
    QPushButton* btnok;
    QPushButton* btnsair;

    void FormShow();
    void edtpercentualExit();
    void edtvalorExit();
    void btnokClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool preparada_ = false;
};

}  // namespace zx
