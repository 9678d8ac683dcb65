#pragma once
// "Desconto do Cupom Fiscal" and "Acréscimo do Cupom Fiscal": the payment screen hands the
// coupon's base amount and the current percent and value in, and reads them back only when
// `confirmado` is set. A discount above the company's (or the customer's) limit needs an
// administrator's password.

#include "platform/ui/janela.h"

#include <functional>

class QKeyEvent;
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
Campos monta(ui::Janela& janela, const QString& rotuloPercentual, const QString& rotuloValor,
             std::function<void()> ok);
// An amount field takes digits, the comma and the editing keys; "." is typed as ",". True when
// the key was handled here (dropped with a beep, or replaced).
bool filtra_tecla_valor(QLineEdit* campo, QKeyEvent* tecla);
// The number in the field, 0 when blank or unreadable.
double le(QLineEdit* campo);
}  // namespace desconto_cupom

// What the caller and the dialog exchange.
struct TrocaDescontoCupom {
    double valor_total_documento = 0;  // the base amount
    double percentual = 0;             // in and out
    double valor = 0;                  // in and out
    int cliente = 0;                   // the coupon's customer (its own discount limit)
    bool confirmado = false;
};

// The administrator's consent for a discount above the limit: the till's own administrators
// while the server is out of reach, else the main window.
bool autoriza_desconto_frente_caixa();

class Tfrmmov_cupom_fiscal_desconto : public ui::Janela {
    Q_OBJECT

public:
    Tfrmmov_cupom_fiscal_desconto(TrocaDescontoCupom& troca, QWidget* pai = nullptr);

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
    TrocaDescontoCupom& troca_;
    bool preparada_ = false;
};

}  // namespace zx
