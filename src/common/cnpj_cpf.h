#pragma once
// Brazilian taxpayer numbers: CPF (11 digits, persons) and CNPJ (14 digits, companies), each
// closed by two modulo-11 check digits.

#include <QString>

namespace zx {

// An 11-digit CPF whose check digits match (one repeated digit is never valid).
bool valida_cpf(const QString& digitos);
// A 14-digit CNPJ whose check digits match; "/", "-" and "." are skipped.
bool valida_cnpj(const QString& texto);
// "12345678909" -> "123.456.789-09"; other lengths are returned as given.
QString formata_cpf(const QString& digitos);
// Keeps the digits, checks an 11-digit CPF or a 14-digit CNPJ and leaves its formatted form
// in texto_retorno; false for any other length or a wrong check digit.
bool valida_formata_cpf_cnpj(const QString& texto);

}  // namespace zx
