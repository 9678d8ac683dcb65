#pragma once

#include "platform/ui/janela.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zx {

// The notice ended the program before the main window existed: the start-up stops there.
inline bool encerrado_pelo_modo_atualizacao = false;

// The update-mode notice: counts 10 seconds and ends the program, or, on a workstation that
// knows the mode is on, counts 30 seconds and closes. Ctrl+A with the technical password
// releases this workstation for the rest of the run.
class Tfrmmodo_atualizacao : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmodo_atualizacao(QWidget* parent = nullptr);

    void tmTimer();
    int contagem() const { return contagem_; }
    QString texto() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void libera();

    QLabel* lblcontagem_;
    QPushButton* lblfechar_;
    QTimer* tm_;
    int contagem_;
};

}  // namespace zx
