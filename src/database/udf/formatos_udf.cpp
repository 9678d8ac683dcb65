#include "database/udf/formatos_udf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zx::udf {
namespace {

// Decimal text of |valor| rounded to `casas` places, halves away from zero.
std::string decimal_arredondado(double valor, int casas) {
    casas = std::clamp(casas, 0, 15);
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed);
    std::string s(buf, r.ptr);
    auto ponto = s.find('.');
    if (ponto == std::string::npos) {
        ponto = s.size();
        s += '.';
    }
    s.append(static_cast<std::size_t>(casas) + 1, '0');
    const bool sobe = s[ponto + casas + 1] >= '5';
    s.resize(ponto + casas + 1);
    if (sobe) {
        int i = static_cast<int>(s.size()) - 1;
        for (; i >= 0; --i) {
            if (s[i] == '.') {
                continue;
            }
            if (s[i] == '9') {
                s[i] = '0';
            } else {
                ++s[i];
                break;
            }
        }
        if (i < 0) {
            s.insert(s.begin(), '1');
        }
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

}  // namespace

double arredonda(double valor, int casas) {
    if (!std::isfinite(valor)) {
        return valor;
    }
    const double r = std::strtod(decimal_arredondado(valor, casas).c_str(), nullptr);
    return valor < 0 && r != 0 ? -r : r;
}

std::string copia(std::string_view texto, long inicio, long tamanho) {
    if (inicio < 1) {
        inicio = 1;
    }
    if (tamanho <= 0 || static_cast<std::size_t>(inicio) > texto.size()) {
        return {};
    }
    return std::string(texto.substr(static_cast<std::size_t>(inicio) - 1,
                                    static_cast<std::size_t>(tamanho)));
}

std::string sem_espacos_finais(std::string_view texto) {
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ') {
        texto.remove_suffix(1);
    }
    return std::string(texto);
}

std::string numero_tres_casas(double valor) {
    const std::string d = decimal_arredondado(valor, 3);
    const auto ponto = d.find('.');
    const std::string inteiro = d.substr(0, ponto);
    std::string r;
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0) {
            r += '.';
        }
        r += inteiro[i];
    }
    r += ',';
    r += d.substr(ponto + 1);
    const bool zero = d.find_first_not_of("0.") == std::string::npos;
    return valor < 0 && !zero ? "-" + r : r;
}

std::string data_brasileira(std::string_view t) {
    const auto digito = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
    if (t.size() == 10 && t[4] == '-' && t[7] == '-' && digito(0) && digito(3) && digito(5) &&
        digito(9)) {
        return std::string(t.substr(8, 2)) + '/' + std::string(t.substr(5, 2)) + '/' +
               std::string(t.substr(0, 4));
    }
    return std::string(t);
}

std::string hora_sem_fracao(std::string_view t) {
    return std::string(t.substr(0, std::min<std::size_t>(8, t.size())));
}

}  // namespace zx::udf
