#pragma once
// The family of the payment dialogs that take an amount with an optional receipt discount
// (cash and card): "Desconto %" and "Desconto R$" of the amount proposed V
// (`valor_total_documento` as received), "Valor", "OK", "Sair" and the seller. A discount field
// recomputes the other and "Valor" only when, on leaving, its value changed to the cent; the
// operator may then overwrite "Valor" freely. A member adds its own fields and checks.

#include "pos/dialogos/janela_frente_caixa.h"

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {

class CampoVendedorFrenteCaixa;

class JanelaPagamentoValorFrenteCaixa : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    QLabel* lblpercentual_desconto;
    QLineEdit* edtpercentual_desconto;
    QLabel* lblvalor_desconto;
    QLineEdit* edtvalor_desconto;
    QLabel* lblvalor;
    QLineEdit* edtvalor;
    QPushButton* btnok;
    QPushButton* btnsair;
    CampoVendedorFrenteCaixa* vendedor;

    virtual void FormShow() = 0;
    virtual void btnokClick() = 0;
    void edtpercentual_descontoExit();
    void edtvalor_descontoExit();

protected:
    struct Rotulos {
        QString percentual, valor_desconto, valor;
    };
    // `vendedor_primeiro`: the seller comes first in the tab order (the card), else last (cash).
    JanelaPagamentoValorFrenteCaixa(const QString& nome_form, const QString& titulo,
                                    const Rotulos& rotulos, bool vendedor_primeiro,
                                    TrocaPagamento troca, QWidget* pai);

    // The rows of the fields; a member adds its own below `proxima_linha()` before showing.
    QGridLayout* grade() const { return grade_; }
    int proxima_linha() const;

    // The amount proposed, as received.
    double base() const { return base_; }
    // The discount fields and "Valor" as typed (empty reads as 0). A text that is no number
    // stops the action with the error.
    double percentual_digitado() const;
    double desconto_digitado() const;
    // "Valor" read, or nothing when it is no number.
    std::optional<double> valor_digitado() const;
    // Shows the discount fields and "Valor".
    void mostra_desconto(double percentual, double valor_desconto);
    // The field with the focus, when it is a discount field, runs its exit first: an OK reached
    // without leaving it sees what it would have computed.
    void sai_do_campo_focado();
    // Hands back the amount, the percent and the discount with the answer, and closes.
    void devolve(double valor);

    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void mostra_valor_liquido();

    double base_ = 0;
    QGridLayout* grade_ = nullptr;
    double entrada_percentual_ = 0;
    double entrada_desconto_ = 0;
};

}  // namespace zx
