#pragma once
// Amounts of money written out in Portuguese words, for receipts, notes and cheques.

#include <QString>

namespace zx {

// The cheque's amount in words, whole and cut into its two lines filled with " *".
inline QString extenso_cheque;
inline QString extenso_cheque_linha_1;
inline QString extenso_cheque_linha_2;

// Words for 0,01 to 999.999,99; empty for 0. Out of that range: the system's message and
// empty.
QString escreve_valor_extenso(double valor);
// Words of three digits (hundreds, tens, units); empty for "000".
QString escreve_centena_extenso(const QString& cdu);
void monta_extenso_cheque(double valor);

}  // namespace zx
