#include "finance/banking/telas_banco.h"

#include "finance/banking/umov_contas_pagar_fornecedor.h"

namespace zx {

void registra_telas_banco() {
    bancario::registra_tela_contas_pagar_fornecedor();
}

}  // namespace zx
