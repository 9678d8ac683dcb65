/*
 * Registers the screen of the Retirados list; its name, title and window builder take the same
 * ListaSpc value, so the three agree.
 */
#include "app/registro_telas.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/finance/titulos_spc.h"

#include <QDialog>

namespace zx::relatorios_financeiros {

void registra_titulo_cliente_retirado_spc() {
    registerScreen(tela_titulos_spc(ListaSpc::Retirados), titulo_titulos_spc(ListaSpc::Retirados),
                   [](QWidget* pai) { return cria_titulos_spc(ListaSpc::Retirados, pai); });
}

}  // namespace zx::relatorios_financeiros
