#pragma once
// The buttons of the sales windows' button rows.

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zx {

// A button named for the tests and rights, not the default one (Enter moves the focus), whose
// click runs `acao` through the windows' error handling; the caller places it.
QPushButton* botao_janela(QWidget* dono, const char* nome, const QString& legenda, std::function<void()> acao);
// An edit named for the tests; a read-only one takes no focus (Enter and Tab pass it by).
QLineEdit* campo_janela(QWidget* dono, const char* nome, bool leitura = false);

}  // namespace zx
