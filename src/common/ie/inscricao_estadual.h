#pragma once

#include <string_view>

namespace zx {

// Whether a state registration (IE) is valid for the state (UF, two letters) by the check
// digits and fixed prefixes the state publishes. Points, dashes, slashes and blanks are
// ignored; "ISENTO" is accepted in every state. The one set of state rules: the fiscal
// documents and the registration windows both ask here.
bool inscricao_estadual_valida(std::string_view ie, std::string_view uf);

}  // namespace zx
