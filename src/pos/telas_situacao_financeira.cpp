/*
 * Registers the customer's financial situation window by name, with a factory that passes the
 * opener's widget on as the new window's parent.
 */
#include "pos/telas_situacao_financeira.h"

#include "app/registro_telas.h"
#include "pos/ucons_situacao_financeira_cliente.h"

namespace zx {

void registra_telas_situacao_financeira() {
    registerScreen(QStringLiteral("frmcons_situacao_financeira_cliente"),
                   QStringLiteral("Consulta da Situação Financeira do Cliente"), [](QWidget* pai) {
                       return std::make_unique<Tfrmcons_situacao_financeira_cliente>(pai);
                   });
}

}  // namespace zx
