#pragma once
// Runs one document of the text-mode printing form: the form is created through the screen
// registry ("frmimprimir_dos"), never shown, and the button named `botao` (its objectName) is
// clicked; the click prints before it returns. The hand-over globals are the caller's to set.

class QWidget;

namespace zx {

// False when the form or the button is not installed (nothing printed).
bool aciona_impressao_dos(const char* botao, QWidget* chamador);

}  // namespace zx
