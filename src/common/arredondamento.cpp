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
    return ui::leNumero(ui::formataNumero(valor, casas)).value_or(0.0);
}

double trunca_valor(double valor) {
    if (!std::isfinite(valor)) {
        throw std::domain_error("valor não numérico");
    }
    return ui::leNumero(formata_valor_duas_casas(valor)).value_or(0.0);
}

}  // namespace zx
