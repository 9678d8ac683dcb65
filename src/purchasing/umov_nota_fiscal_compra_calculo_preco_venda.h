#pragma once
// The sale-price calculation of a stored purchase invoice: each item's landed cost beside the
// price it sold for, the new price, margin and adjustment typed in; the save keeps them on the
// invoice and, when the company allows and the user agrees, in the products; the list of the
// changed prices and their labels.

namespace zx {

inline constexpr char kTelaCalculoPrecoVendaCompra[] =
    "frmmov_nota_fiscal_compra_calculo_preco_venda";

void registra_tela_calculo_preco_venda_compra();

}  // namespace zx
