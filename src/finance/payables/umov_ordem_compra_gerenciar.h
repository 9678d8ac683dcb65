#pragma once
// "Ordens de Compra": the working list of the company's purchase orders by status, with one-shot
// filters by number, vehicle, supplier or issue date; from it an order is closed, reopened,
// deleted (both behind the cheque gate, taking its titles and payments), printed, or a new one
// opened.

namespace zx::pagar {

void registra_tela_ordem_compra_gerenciar();

}  // namespace zx::pagar
