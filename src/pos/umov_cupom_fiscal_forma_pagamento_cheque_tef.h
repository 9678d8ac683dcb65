#pragma once
// "Informações do Cheque" for a cheque checked through TEF: the holder and one cheque with the
// check digits of agency, account and number, as the TEF query will need them. Shown again, it
// shows the cheque it handed back before.

#include "pos/dialogos/dialogo_cheque_frente_caixa.h"

#include <map>

class QLineEdit;

namespace zx {

class Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef : public DialogoChequeFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef(TrocaPagamento troca = {},
                                                             QWidget* pai = nullptr);

    QLineEdit* edtbanco;
    QLineEdit* edtnome_banco;
    QLineEdit* edtagencia;
    QLineEdit* edtagencia_digito;
    QLineEdit* edtconta;
    QLineEdit* edtconta_digito;
    QLineEdit* edtcheque;
    QLineEdit* edtcheque_digito;
    QLineEdit* edtvencimento;
    QLineEdit* edtdias;
    QLineEdit* edtvalor;
    QLineEdit* edttitular;

    void edtbancoExit();
    void edtvencimentoExit();
    void edtdiasExit();

protected:
    void limpa_cheques() override;
    void gravar() override;
    QWidget* apos_cliente() override;
    bool tecla_propria(int tecla) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    [[noreturn]] void recusa(const QString& mensagem, QWidget* foco);
    void exige(QLineEdit* campo, const QString& legenda);

    LinhasTroca cheque_;
    // The characters a field takes besides the editing keys.
    std::map<QObject*, QString> aceitos_;
};

}  // namespace zx
