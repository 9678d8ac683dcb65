#pragma once
// "Funções Administrativas Cappta": a past card sale made through the Cappta client, found by its
// control number, has its vouchers reprinted on the fiscal printer (recorded as a "CC" document
// of the till) or its card transaction cancelled with the administrative password. The issued
// receipts view opens it on a voucher's control number.

#include "platform/ui/janela.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zx {

class Tfrmfuncoes_administrativas_cappta : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmfuncoes_administrativas_cappta(QWidget* pai = nullptr);

    void btnokClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void rbreimpressaoClick();
    void rbcancelamentoClick();
    void reimprime_transacao();
    void cancela_transacao();
    // The control number typed, trimmed; refuses a blank one with the focus on it.
    QString numero_controle();

    QLineEdit* edtnumero_controle_ = nullptr;
    QGroupBox* gbfuncao_ = nullptr;
    QRadioButton* rbreimpressao_ = nullptr;
    QRadioButton* rbcancelamento_ = nullptr;
    QGroupBox* gbvias_reimprimir_ = nullptr;
    QCheckBox* cbreimprimir_loja_ = nullptr;
    QCheckBox* cbreimprimir_cliente_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btnSair_ = nullptr;
};

}  // namespace zx
