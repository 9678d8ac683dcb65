/*
 * Registers two windows, the view of issued coupons and the coupon lookup, each with its own
 * factory. Their names differ only in part, and a caller reaches the right one by the exact
 * string.
 */
#include "pos/telas_consulta_cupom.h"

#include "app/registro_telas.h"
#include "pos/ucons_cupom_fiscal.h"
#include "pos/umov_cupom_fiscal_consulta.h"

namespace zx {

void registra_telas_consulta_cupom() {
    registerScreen(QStringLiteral("frmmov_cupom_fiscal_consulta"),
                   QStringLiteral("Consulta dos Cupons Fiscais Emitidos"), [](QWidget* pai) {
                       return std::make_unique<Tfrmmov_cupom_fiscal_consulta>(pai);
                   });
    registerScreen(QStringLiteral("frmcons_cupom_fiscal"),
                   QStringLiteral("Consulta dos Cupons Fiscais"),
                   [](QWidget* pai) { return std::make_unique<Tfrmcons_cupom_fiscal>(pai); });
}

}  // namespace zx
