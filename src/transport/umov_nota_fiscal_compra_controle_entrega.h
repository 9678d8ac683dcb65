#pragma once
// "Controle de Entregas": the shippers' NF-e (purchase invoices with a recipient) listed by
// delivery situation, an occurrence recorded for the selected ones in one transaction, the
// failed deliveries mailed after it, and the landscape list printed.

namespace zx::transporte {

void registra_tela_controle_entrega();

}  // namespace zx::transporte
