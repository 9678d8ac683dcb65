#include "registrations/registro_cadastros.h"

#include "registrations/catalogs/catalogos.h"
#include "registrations/consultas/consultas.h"
#include "registrations/sistema/sistema.h"

namespace zx {

void registra_telas_cadastros() {
    catalogos::registra_telas();
    consultas::registra_telas();
    sistema::registra_telas();
}

}  // namespace zx
