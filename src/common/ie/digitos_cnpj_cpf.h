#pragma once

#include <string_view>

namespace zx {

// Whether 11 digits close as a CPF by their two modulo-11 check digits. Anything but 11 ASCII
// digits, or one digit repeated throughout, is no CPF. The one rule of the CPF and the CNPJ:
// the shared routines and the fiscal documents both ask here, each after taking the digits
// from the forms it accepts.
bool digitos_cpf_conferem(std::string_view digitos);
// The same for the 14 digits of a CNPJ.
bool digitos_cnpj_conferem(std::string_view digitos);

}  // namespace zx
