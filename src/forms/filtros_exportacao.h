#pragma once
// What the windows that export documents to folders share: their filter rows and the folder
// they write to.

#include <QString>

#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QWidget;

namespace zx::forms {

// A filter of an export window in row `linha` of `grade`: the box and, beside it, its fields
// hidden until it is ticked (they keep what they hold); ticking it moves the focus to the
// first. Two fields are a range, with "à" between them.
QCheckBox* linha_filtro_exportacao(QGroupBox* caixa, QGridLayout* grade, int linha,
                                   const char* nome, const QString& legenda,
                                   const std::vector<QWidget*>& campos);

// Makes the folder when missing; when it cannot, the system's message with the software house's
// support phone and e-mail, and the action stops.
void cria_pasta_exportacao(const QString& pasta);

}  // namespace zx::forms
