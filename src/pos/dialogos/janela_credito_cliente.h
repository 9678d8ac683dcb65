#pragma once
// The payment screen's dialogs that sell on the customer's credit (store credit, agreement):
// the customer's block, the balance still available under the customer's limit and the amount.
// Only a registered customer (code above 1, TIPO_CLIENTE "2") is accepted; any other closes the
// dialog at once after its message. A member gives its query, its limit and debt and its OK.

#include "platform/db/value.h"
#include "pos/dialogos/janela_frente_caixa.h"
#include "pos/dialogos/servidor_frente_caixa.h"

#include <QString>

#include <map>
#include <string>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {

class JanelaCreditoCliente : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    QLineEdit* edtcliente;
    QLineEdit* edtnome_cliente;
    QLineEdit* edtendereco;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtestado;
    QLabel* lblsaldo_disponivel;
    QLineEdit* edtsaldo_disponivel;
    QLineEdit* edtvalor;
    QPushButton* btnok;
    QPushButton* btnsair;

    // What the customer may still take under the limit (0 when hidden), as shown.
    double saldo_disponivel() const { return saldo_; }

protected:
    // `sql_cliente` selects the customer row by :CADASTRO; `recusa` is the message for a person
    // who cannot buy this way.
    JanelaCreditoCliente(const QString& nome_form, const QString& titulo, TrocaPagamento troca,
                         const char* sql_cliente, const QString& recusa, QWidget* parent);

    // The read-only rows and the amount: a member adds its own rows here.
    QFormLayout* formulario_;

    // A read-only row of the form at `linha` (-1: below the others).
    QLineEdit* linha_leitura(const char* nome, const QString& rotulo, int linha = -1);

    // A column of the customer row read when the dialog showed.
    QString texto_cliente(const char* coluna) const;
    double numero_cliente(const char* coluna) const;

    // The customer's limit, and the debt that counts against it (asked only on-line).
    virtual double limite_cliente() const = 0;
    virtual double divida_cliente() = 0;
    // Fills the member's own fields from the customer row.
    virtual void preenche_cliente() {}
    virtual void btnokClick() = 0;

    // "Valor  R$" as typed (empty is 0); a text that is no number says `invalido` and stops.
    double valor_digitado(const QString& invalido);
    // Says `mensagem`, puts the focus on `campo` and stops the action.
    [[noreturn]] void recusa(const QString& mensagem, QWidget* campo);

private:
    void mostra();
    void calcula_saldo_disponivel();

    const char* sql_cliente_;
    QString recusa_cliente_;
    std::map<std::string, db::Value> cliente_;
    double saldo_ = 0;
};

// From a sale of the coupon, asks the customer's financial situation window whether the customer
// may take `valor_crediario` on store credit and `valor_cheque` in cheques, each weighed against
// its block and limit when its analysis is asked; its analysis switches are cleared again
// afterwards.
bool situacao_financeira_permite_venda(int cliente, double valor_crediario, double valor_cheque,
                                       bool analisa_crediario, bool analisa_cheque,
                                       QWidget* chamador);
// The same, each value analysed when above 0.
inline bool situacao_financeira_permite_venda(int cliente, double valor_crediario,
                                              double valor_cheque, QWidget* chamador) {
    return situacao_financeira_permite_venda(cliente, valor_crediario, valor_cheque,
                                             valor_crediario > 0, valor_cheque > 0, chamador);
}

}  // namespace zx
