#pragma once
// The person repairs' shared rule: telephone numbers in the registration's 15-character mask.

#include <QString>

namespace zx {

// "(", a three-digit area code, ")", blanks, the number with a hyphen before its last four
// digits: 7 to 11 digits laid out by their count ("(   )     -    " for none); any other count
// leaves the text as it is.
QString formata_telefone_mascara(const QString& texto);

}  // namespace zx
