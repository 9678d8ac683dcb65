#include "common/ie/digitos_cnpj_cpf.h"

#include <algorithm>

namespace zx {
namespace {

// Check digit over the first `ate` digits, weights from `peso` down; a CNPJ's wrap to 9 after 2.
int digito_modulo11(std::string_view d, int peso, size_t ate, bool cnpj) {
    int soma = 0;
    for (size_t i = 0; i < ate; ++i) {
        soma += (d[i] - '0') * peso;
        if (--peso < 2 && cnpj) {
            peso = 9;
        }
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool confere(std::string_view d, size_t tamanho, int peso, bool cnpj) {
    if (d.size() != tamanho ||
        !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; })) {
        return false;
    }
    return digito_modulo11(d, peso, tamanho - 2, cnpj) == d[tamanho - 2] - '0' &&
           digito_modulo11(d, peso + 1, tamanho - 1, cnpj) == d[tamanho - 1] - '0';
}

}  // namespace

bool digitos_cpf_conferem(std::string_view digitos) {
    return confere(digitos, 11, 10, false);
}

bool digitos_cnpj_conferem(std::string_view digitos) {
    return confere(digitos, 14, 5, true);
}

}  // namespace zx
