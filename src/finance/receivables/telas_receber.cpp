#include "finance/receivables/telas_receber.h"

#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

namespace zx {

void registra_telas_receber() {
    registra_tela_condicao_pagamento_receber();
}

}  // namespace zx
