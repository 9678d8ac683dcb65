/*
 * Registers the Cappta administrative window under the name its callers use, with a factory that
 * builds a new window for the parent it is given.
 */
#include "pos/telas_cappta.h"

#include "app/registro_telas.h"
#include "pos/ufrmfuncoes_administrativas_cappta.h"

#include <memory>

namespace zx {

void registra_telas_cappta() {
    registerScreen(QStringLiteral("frmfuncoes_administrativas_cappta"),
                   QStringLiteral("Funções Administrativas Cappta"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmfuncoes_administrativas_cappta>(pai);
                   });
}

}  // namespace zx
