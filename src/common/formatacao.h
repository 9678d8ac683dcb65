#pragma once

#include <QString>

namespace zx {

// A number with `casas` decimals in Brazilian form (decimal comma, thousands dots when
// `milhar`), rounded half away from zero on its shortest decimal form, whatever the locale:
// 2.675 gives "2,68", 1234.5 with 3 places and thousands gives "1.234,500".
QString formata_numero(double valor, int casas, bool milhar = false);

}  // namespace zx
