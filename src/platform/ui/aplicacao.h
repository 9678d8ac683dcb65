#pragma once

#include <QApplication>

class QEvent;
class QObject;

namespace zx::ui {

// The program's application object. An error that an event handler lets out (a timer, a show
// or a signal outside any window action, when the server went away under it) goes where
// Janela::executa sends errors, instead of unwinding through the toolkit and ending the
// program. With no handler set it passes on, as before.
class Aplicacao : public QApplication {
    Q_OBJECT

public:
    Aplicacao(int& argc, char** argv);

    bool notify(QObject* alvo, QEvent* evento) override;

private:
    bool tratando_ = false;  // the handler is telling an earlier error (its message is open)
};

}  // namespace zx::ui
