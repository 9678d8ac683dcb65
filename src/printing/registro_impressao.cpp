#include "printing/telas_impressao.h"

#include "printing/uthread_mov_mala_direta.h"
#include "registrations/catalogs/catalogos.h"

namespace zx::printing {

void registra_telas_impressao() {
    registra_envio_mala_direta();
    catalogos::registra_membro(membro_medico());
}

}  // namespace zx::printing
