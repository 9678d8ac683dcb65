#pragma once
// "Alteração do Preço dos Produtos (Cálculo da Nota Fiscal de Compra)" (screen
// "frmmov_alteracao_preco_produto_calculo_nota_fiscal_compra"): the sale prices the purchase
// invoices' calculation proposed, of one invoice or of a period, ticked and copied to the
// products, each item with its product in one transaction; the list and the labels of the
// prices copied.

namespace zx::estoque {

inline constexpr char kTelaPrecoCalculoNotaCompra[] =
    "frmmov_alteracao_preco_produto_calculo_nota_fiscal_compra";

void registra_alteracao_preco_calculo_nota_compra();

}  // namespace zx::estoque
