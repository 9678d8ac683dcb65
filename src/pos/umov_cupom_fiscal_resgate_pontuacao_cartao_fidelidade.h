#pragma once
// "Resgate da Pontuação (Cartão Fidelidade)": the payment screen hands the coupon's customer
// (`cliente_selecionado`), the sale amount V before any discount (`valor_total_documento`) and the
// current discount (`valor_desconto_item`) in; OK hands back the points redeemed as the discount
// and as a percent of V. The points live on the server, so the dialog refuses to open off-line.

#include "pos/dialogos/janela_frente_caixa.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace zx {

class Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade(TrocaPagamento troca,
                                                                      QWidget* pai = nullptr);

    QLineEdit* edtpontos_bloqueados;
    QLineEdit* edtpontos_disponiveis;
    QLineEdit* edtvalor_resgate;
    QLineEdit* edtsaldo_pontos;
    QLineEdit* edttotal_venda;
    QPushButton* btnok;
    QPushButton* btnsair;

    void FormShow();
    void edtvalor_resgateExit();
    void btnokClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Refuses with the message, the focus back on the value.
    void recusa(const QString& mensagem);

    double disponivel_ = 0;
    // What the read-only fields show; empty when the value typed cannot be read.
    std::optional<double> saldo_pontos_;
    std::optional<double> total_venda_;
    bool preparada_ = false;
    bool recusada_ = false;
};

}  // namespace zx
