#pragma once
// The system's one message window: deletion confirmations, yes/no questions and messages
// with an OK button whose picture tells success from warning. A message may close itself
// after some seconds.

#include "platform/ui/janela.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace zx {

class Tfrmconfirmacao_exclusao : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmconfirmacao_exclusao(QWidget* parent = nullptr);
    ~Tfrmconfirmacao_exclusao() override;

    // Lays the window out for "Exclusão", "Confirmação", "Atenção" or "Atenção Exclusão";
    // set the label texts first, the height follows the wrapped text.
    void configura_tipo_mensagem(const QString& tipo);

    // Closes by itself after this many seconds once shown (0: waits for the user).
    int segundos = 0;
    int segundos_restantes = 0;
    QPushButton* botao_foco = nullptr;

    QWidget* pnexclusao;
    QLabel* Image1;
    QLabel* lblmensagem_01;
    QLabel* lblmensagem_02;
    QLabel* Animate1;
    QPushButton* btnsim_exclusao;
    QPushButton* btnnao_exclusao;
    QWidget* pnconfirmacao;
    QLabel* Image2;
    QLabel* lblmensagem_confirmacao;
    QPushButton* btnsim_confirmacao;
    QPushButton* btnnao_confirmacao;
    QWidget* pnatencao;
    QLabel* imgatencao;
    QLabel* lblmensagem_atencao;
    QPushButton* btnok_atencao_sucesso;
    QPushButton* btnok_atencao_atencao;
    QTimer* Timer1;

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void posicionaPainel(QWidget* painel, QLabel* mensagem, const QList<QPushButton*>& botoes);
};

inline Tfrmconfirmacao_exclusao* frmconfirmacao_exclusao = nullptr;

// Shows the system's messages in this window from now on (the program calls it at start-up).
void instala_janela_mensagens();

}  // namespace zx
