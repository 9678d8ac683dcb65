#include "registrations/registro_cadastros.h"

#include "registrations/catalogs/catalogos.h"

namespace zx {

void registra_telas_cadastros() {
    catalogos::registra_telas();
}

}  // namespace zx
