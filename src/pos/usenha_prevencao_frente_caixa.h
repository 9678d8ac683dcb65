#pragma once
// The till's own prevention password: while the till works without the server, one of the
// administrators of the till database approves an action with their password.

#include "app/usenha_prevencao.h"
#include "pos/dialogos/janela_frente_caixa.h"

namespace zx {

class Tfrmsenha_prevencao_frente_caixa : public JanelaFrenteCaixa, public CamposSenhaPrevencao {
    Q_OBJECT

public:
    explicit Tfrmsenha_prevencao_frente_caixa(QWidget* parent = nullptr);

    int tentativas = 0;

    void FormShow();
    void btnokClick();
};

// Asks an administrator's consent: the till's window while the till works without the server
// (`modo_off_line` or `falha_conexao_servidor`), the main one otherwise. Answers (and leaves in
// `senha_prevencao_confirmada`) whether a password was accepted; `titulo_tela_atual` is kept.
bool pede_senha_prevencao_frente_caixa();

}  // namespace zx
