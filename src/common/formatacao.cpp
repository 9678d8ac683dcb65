#include "common/formatacao.h"

#include "platform/ui/formato.h"

namespace zx {

QString formata_numero(double valor, int casas, bool milhar) {
    return ui::formataNumero(valor, casas, milhar);
}

}  // namespace zx
