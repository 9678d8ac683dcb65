#pragma once
// "Baixa da Ordem de Compra": a purchase order closed with its value, receipt date, the
// supplier's document, chart of accounts and cost centre, and handed to the payable condition,
// which writes the "OC" titles into the closing's own transaction: the order and its titles are
// committed together, and an order left without titles stays as it was. Opened by name with the
// order number in numero_documento.

namespace zx::pagar {

void registra_tela_ordem_compra_baixa();

}  // namespace zx::pagar
