#pragma once
// The one rounding of money and quantities: the value is written with the places asked and read
// back, so halves go away from zero on the decimal form the user sees, not on the binary value.

namespace zx {

// Half away from zero on the decimal form ("0.00", "0.000" ...), whatever the locale.
double arredonda_valor(double valor, int casas = 2);
// Cut (not rounded) two places after the decimal comma.
double trunca_valor(double valor);

// To a whole amount with halves to the even whole, on the two-decimal form (50.50 gives 50,
// 51.50 gives 52).
double arredonda_inteiro_par(double valor);

}  // namespace zx
