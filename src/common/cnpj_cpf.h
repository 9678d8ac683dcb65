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
// texto_retorno is rewritten in every case: the bare digits when they are neither 11 nor 14.
bool valida_formata_cpf_cnpj(const QString& texto);
// The digits of the text (separators ignored) as a CPF / a CNPJ: false unless 11 / 14 of them.
bool valida_digito_cpf(const QString& texto);
bool valida_digito_cnpj(const QString& texto);
// The digits laid out as a CNPJ when there are 14, otherwise as a CPF (the first 11).
QString formata_cnpj_cpf(const QString& texto);
// A state registration for the state (UF): the shared state rules.
bool valida_inscricao_estadual(const QString& uf, const QString& ie);

}  // namespace zx
