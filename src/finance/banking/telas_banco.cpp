#include "finance/banking/telas_banco.h"

#include "finance/banking/ucons_extrato_financeiro_transferencia.h"
#include "finance/banking/umov_extrato_financeiro_transferencia.h"

namespace zx {

void registra_telas_banco() {
    bancario::registra_tela_transferencia();
    bancario::registra_consulta_transferencia();
}

}  // namespace zx
