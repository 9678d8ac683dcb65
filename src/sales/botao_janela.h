#pragma once
// The buttons of the sales windows' button rows.

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace zx {

// A button named for the tests and rights, not the default one (Enter moves the focus), whose
// click runs `acao` through the windows' error handling; the caller places it.
QPushButton* botao_janela(QWidget* dono, const char* nome, const QString& legenda, std::function<void()> acao);

}  // namespace zx
