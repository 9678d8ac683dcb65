/*
 * Registers the loyalty card lookup under a fixed name, so callers can open it without including
 * the header of its window class.
 */
#include "pos/telas_cartao_fidelidade.h"

#include "app/registro_telas.h"
#include "pos/ucons_cliente_cartao_fidelidade.h"

namespace zx {

void registra_telas_cartao_fidelidade() {
    registerScreen(QStringLiteral("frmcons_cliente_cartao_fidelidade"),
                   QStringLiteral("Consulta do Cartão Fidelidade"), [](QWidget* pai) {
                       return std::make_unique<Tfrmcons_cliente_cartao_fidelidade>(pai);
                   });
}

}  // namespace zx
