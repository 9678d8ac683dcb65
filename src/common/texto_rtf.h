#pragma once
// The small part of RTF the e-mail signature uses: fonts, sizes, bold, italic, underline,
// paragraphs with their alignment and bullets, in the code page 1252. Older company rows hold the signature in this form, the
// settings window's editor writes it and the e-mail sender reads it.

#include <QString>

class QTextDocument;

namespace zx {

// Whether the text is RTF ("{\rtf...").
bool e_texto_rtf(const QString& texto);
// Fills the document from the RTF text (unknown control words and destinations are skipped).
void le_rtf(const QString& rtf, QTextDocument& documento);
// The document as RTF.
QString escreve_rtf(const QTextDocument& documento);

}  // namespace zx
