#include "common/arredondamento.h"

#include "common/rotinas_texto.h"
#include "platform/ui/formato.h"

#include <cmath>
#include <stdexcept>

namespace zx {

double arredonda_valor(double valor, int casas) {
    if (!std::isfinite(valor)) {
        throw std::domain_error("valor não numérico");
    }
    // Most amounts already hold whole units of the last place: k / 10^casas is then the very
    // double the decimal text reads back as, found without writing the text (+ 0.0: no -0).
    static const double escalas[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (casas >= 0 && casas < 7) {
        const double escala = escalas[casas];
        const double unidades = valor * escala;
        const double inteiro = std::nearbyint(unidades);
        if (std::fabs(unidades - inteiro) < 1e-7 && std::fabs(inteiro) < 1e15) {
            return inteiro / escala + 0.0;
        }
    }
    return ui::leNumero(ui::formataNumero(valor, casas)).value_or(0.0);
}

double trunca_valor(double valor) {
    if (!std::isfinite(valor)) {
        throw std::domain_error("valor não numérico");
    }
    return ui::leNumero(formata_valor_duas_casas(valor)).value_or(0.0);
}

double arredonda_inteiro_par(double valor) {
    const long long centavos = std::llround(arredonda_valor(valor, 2) * 100);
    const long long sinal = centavos < 0 ? -1 : 1;
    const long long absoluto = centavos * sinal;
    long long inteiro = absoluto / 100;
    const long long resto = absoluto % 100;
    if (resto > 50 || (resto == 50 && inteiro % 2 != 0)) {
        ++inteiro;
    }
    return static_cast<double>(sinal * inteiro);
}

}  // namespace zx
