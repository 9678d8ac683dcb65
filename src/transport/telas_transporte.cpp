#include "transport/telas_transporte.h"

#include "transport/umov_conhecimento_transporte_gerenciar_cte.h"

namespace zx {

void registra_telas_transporte() {
    transporte::registra_tela_gerenciar_cte();
}

}  // namespace zx
