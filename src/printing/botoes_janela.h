#pragma once
// A push button of a window's button row whose click runs through the window's error handling.

#include <QString>

#include <functional>

class QBoxLayout;
class QPushButton;

namespace zx::ui {
class Janela;
}

namespace zx::printing {

QPushButton* botao_acao(ui::Janela* janela, QBoxLayout* linha, const char* nome, const QString& texto,
                        std::function<void()> acao = {});

}  // namespace zx::printing
