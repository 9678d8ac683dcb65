#pragma once
// "Desconto do Cupom Fiscal" and "Acréscimo do Cupom Fiscal": the payment screen hands the
// coupon's base amount (`valor_total_documento`) and the current percent and value in, and reads
// them back only when `confirmado` is set. A discount above the company's (or the customer's) limit
// needs an administrator's password.

#include "pos/dialogos/janela_frente_caixa.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace zx {

namespace desconto_cupom {
// The controls the discount and surcharge dialogs share: percent, value, the read-only total
// and the buttons, laid out on the window; "OK" and "Sair" wired to `ok` and reject.
struct Campos {
    QLineEdit* percentual;
    QLineEdit* valor;
    QLineEdit* total;
    QPushButton* ok;
    QPushButton* sair;
};
Campos monta(JanelaFrenteCaixa& janela, const QString& rotuloPercentual, const QString& rotuloValor,
             std::function<void()> ok);
// The number in the field, 0 when blank or unreadable.
double le(QLineEdit* campo);
}  // namespace desconto_cupom

// The administrator's consent for a discount above the limit: the till's own administrators
// while the server is out of reach, else the main window.
bool autoriza_desconto_frente_caixa();

class Tfrmmov_cupom_fiscal_desconto : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_desconto(TrocaPagamento troca, QWidget* pai = nullptr);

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
    // Whether the percent is within the limit, or an administrator consents.
    bool desconto_permitido(double percentual);
    bool preparada_ = false;
};

}  // namespace zx
