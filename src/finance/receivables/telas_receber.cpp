#include "finance/receivables/telas_receber.h"

#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "finance/receivables/umov_contas_receber.h"

namespace zx {

void registra_telas_receber() {
    registra_tela_contas_receber();
    registra_tela_situacao_cheque_contas_receber();
}

}  // namespace zx
