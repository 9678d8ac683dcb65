#pragma once
// "Informações do Cheque": what the till's two cheque dialogs share. The holder block on top,
// the seller, the dialog's own cheque fields, "Gravar", "Limpar" and "Sair". The payment screen
// makes each dialog once and shows it again for every cheque payment: closing only hides it,
// and every showing starts from the record handed in. Nothing is written to the database.

#include "pos/dialogos/janela_frente_caixa.h"

#include <QDate>
#include <QString>

class QBoxLayout;
class QPushButton;

namespace zx {

class CampoVendedorFrenteCaixa;
class TitularChequeFrenteCaixa;

class DialogoChequeFrenteCaixa : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    // Shows the dialog modally on a copy of `troca`: the record it confirmed, or `troca`
    // unchanged with `confirmado` cleared when it was closed without "Gravar".
    TrocaPagamento mostra(const TrocaPagamento& troca);

    TitularChequeFrenteCaixa* titular;
    CampoVendedorFrenteCaixa* vendedor;
    QPushButton* btngravar;
    QPushButton* btnlimpar;
    QPushButton* btnsair;

    // "Limpar", also run at every showing.
    void limpa();

protected:
    DialogoChequeFrenteCaixa(const QString& nome_form, TrocaPagamento troca, QWidget* pai);

    // Lays the window out: the holder block, the seller, `cheques` and the buttons (made here,
    // after the dialog's own fields).
    void monta(QBoxLayout* cheques);

    // The dialog's own part of clearing and of "Gravar".
    virtual void limpa_cheques() = 0;
    virtual void gravar() = 0;
    // Where Enter in "Cliente" goes with a code typed.
    virtual QWidget* apos_cliente() = 0;
    // The dialog's own F3 / F4; true when handled.
    virtual bool tecla_propria(int tecla) = 0;

    // The coupon's emission date, base of due dates and days.
    QDate emissao() const;
    // The bank's name in CAD_BANCO, read where the till reads; empty when not found.
    static QString nome_banco(int banco);
    // A bank lookup or registration (on-line only) from the dialog; the code chosen, 0 if none.
    int consulta_banco(const QString& nome);
    void cadastra_banco();
    // The refusal of a cheque met twice.
    QString mensagem_cheque_repetido(int banco, const QString& nome_banco, const QString& agencia,
                                     const QString& conta, const QString& cheque) const;
    // Cheques beside another payment form may not pass the coupon's balance; told and ended.
    void confere_saldo(double total, QWidget* foco);
    // The holder checks and the seller of "Gravar".
    void confere_titular_vendedor();
    // The customer's financial situation, when the company asks it and the server answers;
    // anything but "ok" ends "Gravar" silently.
    void confere_situacao_financeira(double total, bool analisa_cheque);
    // The holder, the seller and the total handed back.
    void devolve_titular(double total);
    // `linhas` become the payment's cheques, and the dialog closes with the answer.
    void entrega(const LinhasTroca& linhas);

    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void enter();
    int vendedor_ = 0;
};

}  // namespace zx
