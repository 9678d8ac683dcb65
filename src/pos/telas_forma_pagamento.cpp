/*
 * Registers the payment window by name with a factory, so the code that opens it depends on the
 * string and not on the class.
 */
#include "pos/telas_forma_pagamento.h"

#include "app/registro_telas.h"
#include "pos/umov_cupom_fiscal_forma_pagamento.h"

namespace zx {

void registra_telas_forma_pagamento() {
    registerScreen(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"),
                   QStringLiteral("Formas de Pagamento"), [](QWidget* pai) {
                       return std::make_unique<Tfrmmov_cupom_fiscal_forma_pagamento>(pai);
                   });
}

}  // namespace zx
