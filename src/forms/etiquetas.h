#pragma once
// The label model of a print, chosen through the label-model lookup of the screen registry.

class QWidget;

namespace zx {

// None active: the system's message and false; one: loaded; several: the lookup
// "frmcons_modelo_etiqueta" decides (false when it chose none).
bool seleciona_modelo_etiqueta(QWidget* chamador = nullptr);

}  // namespace zx
