#pragma once
// "Desconto do Cupom Fiscal" and "Acréscimo do Cupom Fiscal": the payment screen hands the
// coupon's base amount (`valor_total_documento`) and the current percent and value in, and reads
// them back only when `confirmado` is set. A discount above the company's (or the customer's) limit
// needs an administrator's password.

#include "pos/dialogos/janela_frente_caixa.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace zx {

// The family of the coupon's amount dialogs: a percent and a value of the base amount
// (`valor_total_documento`), the read-only total and the buttons "OK" and "Sair". A member names
// the record's percent and value it works on and adds its own recomputations and checks.
class JanelaValorCupom : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    QLineEdit* edtpercentual;
    QLineEdit* edtvalor;
    QLineEdit* edttotal;
    QPushButton* btnok;
    QPushButton* btnsair;

    void FormShow();
    virtual void edtpercentualExit() = 0;
    // The percent follows the value typed, and the total.
    void edtvalorExit();
    virtual void btnokClick() = 0;

    // The number in the field, 0 when blank or unreadable.
    static double le(QLineEdit* campo);

protected:
    JanelaValorCupom(const QString& nome_form, const QString& titulo,
                     const QString& rotuloPercentual, const QString& rotuloValor,
                     TrocaPagamento troca, double TrocaPagamento::*percentual,
                     double TrocaPagamento::*valor, double sinal, QWidget* pai);
    // The base amount with the value shown taken off (a discount) or added (a surcharge).
    void mostra_total();
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    // Hands the percent and value back with the answer and closes.
    void devolve(double percentual, double valor);

private:
    double TrocaPagamento::*percentual_;
    double TrocaPagamento::*valor_;
    double sinal_;
};

// The administrator's consent for a discount above the limit: the till's own administrators
// while the server is out of reach, else the main window.
bool autoriza_desconto_frente_caixa();

// Whether a receipt discount percent may be given to the customer: within the company's limit
// (or the customer's own, when the company uses it and the customer has one), or above it with
// an administrator's consent after the message that the limit was reached.
bool desconto_permitido_frente_caixa(double percentual, int cliente);

// Refuses a discount of the whole amount `base` (100 % or more, or a value above 0 that takes it
// all): the focus goes to `campo`, the message is said and the action stops. With nothing left to
// pay, no discount is no whole discount.
void recusa_desconto_integral(double percentual, double desconto, double base, QWidget* campo);

class Tfrmmov_cupom_fiscal_desconto : public JanelaValorCupom {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_desconto(TrocaPagamento troca, QWidget* pai = nullptr);

    void edtpercentualExit() override;
    void btnokClick() override;
};

}  // namespace zx
