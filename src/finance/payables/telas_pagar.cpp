#include "finance/payables/telas_pagar.h"

#include "finance/payables/umov_cheque_emitido.h"
#include "finance/payables/umov_contas_pagar_alteracao.h"
#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"
#include "finance/payables/umov_contas_pagar_vencimentos.h"

namespace zx {

void registra_telas_pagar() {
    pagar::registra_telas_cheque_emitido();
    pagar::registra_tela_condicao_pagamento_pagar();
    pagar::registra_vencimentos_contas_pagar();
    pagar::registra_alteracao_contas_pagar();
}

}  // namespace zx
