#pragma once
// Texts the text-mode documents share: the item code they print and a free text cut into the
// lines of an observation area.

#include <QString>
#include <QStringList>

namespace zx::printing {

// The item's product code, unless the company keys purchases and sales by reference or prints
// "Simples" or "Grade" barcodes: then the item's barcode.
QString codigo_item_dos(int produto, const QString& codigo_barra);

// At most `linhas` lines of at most `largura` characters: each line ends at the first CR LF
// when it comes within the width (the pair is dropped), else after `largura` characters.
QStringList divide_texto_dos(QString texto, int linhas, int largura);

}  // namespace zx::printing
