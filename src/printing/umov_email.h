#pragma once
// The e-mail queue's windows: composing and sending one message ("Envio de Email"), the
// send progress, and the management of what was sent and what was not.

#include "forms/janela_movimento.h"

#include <memory>

class QLabel;
class QPushButton;

namespace zx::printing {

class Tfrmmov_email : public forms::JanelaMovimento {
    Q_OBJECT

public:
    explicit Tfrmmov_email(QWidget* pai = nullptr);

    void btnenviarClick();
    // The message lookup from the shown number; the one chosen opened for change.
    void btnconsultaClick();
    // The queued message handed over (numero_documento, corpo_email) sent without the window
    // being seen, as batch and silent sending want; without the right to consult the screen
    // it stays queued.
    void envia_sem_mostrar();

protected:
    void novoRegistro() override;
    void valida() override;
    void showEvent(QShowEvent* e) override;

private:
    // F4 in the addresses: a customer from the person lookup, with the address it has.
    void consultaDestinatario();
    // The stored message of numero_documento opened for change, with the body handed over.
    bool abreEntregue();
    QLabel* lblnome_conta_ = nullptr;
    QPushButton* btnenviar_ = nullptr;
    bool entregue_ = false;
    bool sem_conta_ = false;
};

std::unique_ptr<QDialog> cria_mov_email(QWidget* pai);
std::unique_ptr<QDialog> cria_mov_email_gerenciamento(QWidget* pai);
std::unique_ptr<QDialog> cria_cons_email_mensagem(QWidget* pai);
// Sets the shared sending routines' hooks: the composing window and the progress window.
void registra_janelas_email();

}  // namespace zx::printing
