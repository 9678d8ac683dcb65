#include "finance/receivables/telas_receber.h"

#include "finance/receivables/umov_contas_receber_baixa_titulo.h"

namespace zx {

void registra_telas_receber() {
    registra_tela_baixa_titulo();
}

}  // namespace zx
