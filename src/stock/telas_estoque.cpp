#include "stock/telas_estoque.h"

#include "registrations/catalogs/catalogos.h"
#include "stock/ucad_movimentacao_estoque.h"
#include "stock/umov_movimentacao_estoque.h"

namespace zx {

void registra_telas_estoque() {
    estoque::registra_movimentacao_estoque();
    catalogos::registra_membro(estoque::membro_movimentacao_estoque());
}

}  // namespace zx
