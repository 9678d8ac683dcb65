#pragma once
// A registration window's code field with its search button and the read-only names that the
// code brings, on one line in the place the code field had.

#include "platform/ui/formulario.h"

#include <vector>

class QToolButton;
class QWidget;

namespace zx::lugares {

// Moves the declared code edit `codigo` (and its label) into a new line, adds the search
// button `botao` and the read-only `nomes` after it, and keeps the tab order up to `seguinte`.
QToolButton* linha_codigo_nome(QWidget* janela, ui::Formulario& f, const QString& codigo, const char* botao,
                               const std::vector<ui::Controle>& nomes, QWidget* seguinte);

}  // namespace zx::lugares
