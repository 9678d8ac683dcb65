#pragma once
// "Informações do Cliente" / "Informações do Cartão Fidelidade": the buyer of the coupon by
// customer code or loyalty card, the seller and an observation. It writes nothing; the payment
// screen copies what comes back onto the coupon.

#include "pos/dialogos/janela_frente_caixa.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace zx {

class AniversarioFrenteCaixa;
class CampoVendedorFrenteCaixa;

class Tfrmmov_cupom_fiscal_cliente : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_cliente(TrocaPagamento troca, QWidget* pai = nullptr);

    QLineEdit* edtcliente;  // the customer code, or the card number
    QToolButton* sbcliente;
    QLineEdit* edtnome;
    QLineEdit* edtendereco;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtestado;
    QLineEdit* edtcnpj_cpf;
    QLineEdit* edtie_rg;
    QLineEdit* edtfone;
    QLineEdit* edtconsulta_spc;  // date of the last credit-bureau check
    QPlainTextEdit* memobservacoes;
    CampoVendedorFrenteCaixa* campo_vendedor;
    QLineEdit* edtobservacao;
    QLabel* lblaniversario;
    // Blinks the birthday notice every 500 ms; a test drives its ticks.
    QTimer* Timer1;
    QPushButton* btnok;
    QPushButton* btnsair;

    // One tick of the birthday timer: the notice shows or hides.
    void Timer1Timer();
    void FormShow();
    void edtclienteExit();
    // Answers the customer chosen and loaded, 0 for none.
    int consulta_cliente();
    void btnokClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The buyer by the code typed (customer code or card number): answers whether a row came;
    // `cliente` is the customer's code, `tipo` its TIPO_CLIENTE and `inativo` the card's state.
    struct Comprador {
        bool achado = false;
        int cliente = 0;
        QString nome, tipo, inativo, nascimento;
    };
    Comprador le(const QString& codigo);
    void limpa();
    AniversarioFrenteCaixa* aniversario_ = nullptr;
    QLabel* lblobservacoes_ = nullptr;
    bool modo_cartao_ = false;
    QString texto_entrada_;
};

}  // namespace zx
