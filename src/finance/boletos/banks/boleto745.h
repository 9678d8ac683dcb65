#pragma once
// The boleto side of bank 745, which banks 394 and 409 print with the very same rules: the
// own-number digit, the barcode's free field and the four boxes.

#include "finance/boletos/gbCobranca.h"

namespace zx::boleto745 {

// Modulo11 of the own number in 14 digits, base 9.
QString digito_nosso_numero(const TgbTitulo& titulo);
// "5", payee code and its digit in 7 digits, "00", own number in 15 digits.
QString campo_livre(const TgbTitulo& titulo);
// Agency "/" payee code as stored, own number in 15 digits "-" its digit, wallet X(3), no kind.
void formata_boleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                    QString& nosso_numero, QString& carteira, QString& especie_documento);

}  // namespace zx::boleto745
