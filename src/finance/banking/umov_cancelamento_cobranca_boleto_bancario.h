#pragma once
// Boletos taken back ("frmmov_cancelamento_cobranca_boleto_bancario", caption "Cancelamento da
// Cobrança do Boleto Bancário"): the titles of one collecting account whose boleto was printed
// and not yet sent; "Cancelar" takes the boleto away from the title under the cursor.

namespace zx::bancario {

void registra_tela_cancelamento_cobranca_boleto_bancario();

}  // namespace zx::bancario
