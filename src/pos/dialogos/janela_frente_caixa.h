#pragma once
// The point-of-sale dialogs' common window: every key passes the window first (Enter moves on
// and is consumed, Esc closes without an answer, Up and Down move between controls), amount
// fields take only digits, the comma and the editing keys (a "." typed becomes ","; anything
// else beeps), the background picture comes by the form name from picture/ecf beside the
// program, and the dialog frees itself when it closes.

#include "platform/ui/janela.h"
#include "pos/dialogos/troca_pagamento.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace zx {

class JanelaFrenteCaixa : public ui::Janela {
    Q_OBJECT

public:
    // `nome_form` is the window's object name, which also picks its background picture.
    explicit JanelaFrenteCaixa(const QString& nome_form, QWidget* parent = nullptr);
    ~JanelaFrenteCaixa() override;

    // The background picture, under every other control.
    QLabel* Image1 = nullptr;

    // Makes `campo` an amount field.
    void campo_valor(QLineEdit* campo);
    // A field for a figure, named for the tests, at the right; a read-only one takes no focus.
    QLineEdit* campo_numero(const char* nome, bool leitura = false);
    // "OK" (btnok), running `ok` as an action of the window, and "Sair" (btnsair), closing it
    // without an answer; neither is a default button, Enter belongs to the fields.
    std::pair<QPushButton*, QPushButton*> cria_ok_sair(std::function<void()> ok);

    // What a refused key sounds; the system beep unless replaced.
    std::function<void()> aviso_tecla_recusada;

    // A typed amount: "," is the decimal separator and the text is read with a "0" in front, so
    // an empty field reads as 0. A text that is no number stops the action with the error.
    static double le_valor(const QString& texto);
    // An amount as the dialogs show it: ",0.00".
    static QString mostra_valor(double valor);

protected:
    // On a workstation with no till database (no till, or one not attached) says so, closes the
    // window once it shows and answers true: a till window must not run there.
    bool recusa_fora_do_caixa();
    // `preparo` runs as an action of the window the first time it shows, once the background
    // picture was sought; with `pede_fundo`, not when the picture the form names could not be
    // shown (that was said): the dialog stops there.
    void ao_mostrar(std::function<void()> preparo, bool pede_fundo = false);
    // The picture the form names could not be shown.
    bool fundo_ausente() const;

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool filtraValor(QLineEdit* campo, QEvent* evento);
    bool fundo_carregado_ = false;
    std::function<void()> preparo_;
    bool pede_fundo_ = false;
};

// A focus event that moves between controls of a window: another window opening over it (a
// lookup, a message) and closing again neither leaves a field nor enters it.
bool troca_de_controle_frente_caixa(const QEvent* evento);

// The layout of a till window: `corpo` above a row of `botoes` at the right.
void monta_janela_frente_caixa(QWidget* janela, QLayout* corpo,
                               std::initializer_list<QPushButton*> botoes);
// Rows of `grade` from `linha` on, `por_linha` fields a row: each caption with its field beside
// it. Returns the row after them.
int poe_linhas_frente_caixa(QGridLayout* grade, int linha,
                            std::initializer_list<std::pair<QString, QWidget*>> linhas,
                            int por_linha = 1);

// A dialog of the payment screen: it works on its own copy of the exchange record, with
// `confirmado` cleared, and hands it back through troca() once it closes.
class JanelaPagamentoFrenteCaixa : public JanelaFrenteCaixa {
    Q_OBJECT

public:
    JanelaPagamentoFrenteCaixa(const QString& nome_form, TrocaPagamento troca,
                               QWidget* parent = nullptr);

    const TrocaPagamento& troca() const { return troca_; }

    // Where the record goes when the dialog closes (the dialog frees itself on close).
    void devolve_em(TrocaPagamento* destino) { destino_ = destino; }

protected:
    void done(int resultado) override;

    // Ends the dialog with an answer: sets `confirmado` and closes.
    void confirma();

    TrocaPagamento troca_;

private:
    TrocaPagamento* destino_ = nullptr;
};

// Shows a payment dialog modally on a copy of `troca`; returns the record it confirmed, or
// `troca` unchanged with `confirmado` cleared when it closed without an answer.
template <class Dialogo, class... Argumentos>
TrocaPagamento mostra_dialogo_pagamento(const TrocaPagamento& troca, Argumentos&&... argumentos) {
    TrocaPagamento retorno = troca;
    retorno.confirmado = false;
    auto* dialogo = new Dialogo(troca, std::forward<Argumentos>(argumentos)...);
    dialogo->devolve_em(&retorno);
    dialogo->exec();
    if (!retorno.confirmado) {
        retorno = troca;
        retorno.confirmado = false;
    }
    return retorno;
}

}  // namespace zx
