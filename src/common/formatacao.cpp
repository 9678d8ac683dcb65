#include "common/formatacao.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zx {

QString formata_numero(double valor, int casas, bool milhar) {
    if (!std::isfinite(valor)) {
        return QStringLiteral("0");
    }
    // The shortest text that reads back as the same double: 2.675 stays "2.675".
    char buf[64];
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed);
    std::string texto(buf, fim);
    const auto ponto = texto.find('.');
    std::string inteiro = texto.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
    const auto n = static_cast<std::size_t>(std::max(casas, 0));
    bool sobe = fracao.size() > n && fracao[n] >= '5';
    fracao.resize(n, '0');
    if (sobe) {
        // Carry through the decimals and into the whole part.
        std::string digitos = inteiro + fracao;
        int i = static_cast<int>(digitos.size()) - 1;
        while (i >= 0 && digitos[static_cast<std::size_t>(i)] == '9') {
            digitos[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            digitos.insert(digitos.begin(), '1');
        } else {
            ++digitos[static_cast<std::size_t>(i)];
        }
        inteiro = digitos.substr(0, digitos.size() - n);
        fracao = digitos.substr(digitos.size() - n);
    }
    if (milhar) {
        for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) {
            inteiro.insert(static_cast<std::size_t>(i), 1, '.');
        }
    }
    const bool zero = inteiro.find_first_not_of("0.") == std::string::npos &&
                      fracao.find_first_not_of('0') == std::string::npos;
    std::string out = (valor < 0 && !zero ? "-" : "") + inteiro;
    if (n > 0) {
        out += "," + fracao;
    }
    return QString::fromLatin1(out.c_str());
}

}  // namespace zx
