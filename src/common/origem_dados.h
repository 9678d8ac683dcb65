#pragma once
// Which database the point-of-sale lookups and the barcode filter read.

#include <QString>

namespace zx {

// "Servidor" or "Frente Caixa".
inline QString origem_dados = QStringLiteral("Servidor");

}  // namespace zx
