#pragma once
// The sale contract with retention of title ("frmmov_emissao_contrato_compra_venda"): the seller
// and an optional guarantor chosen in the window, the buyer and the instalments of the receivable
// document whose key is in the login state when the window is created; four one-page reports.

namespace zx {

void registra_tela_emissao_contrato_compra_venda();

}  // namespace zx
