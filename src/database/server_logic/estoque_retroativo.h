#pragma once
// What each kind of document did to CAD_PRODUTO.ESTOQUE, read back from the documents, so that
// the stock of a past day is rebuilt by the very rules the stock triggers moved it by
// (textos_estoque.cpp, textos_ponto_venda.cpp, textos_vendas.cpp). A change to one of those
// triggers changes its rule here.

#include <string>
#include <vector>

namespace zx::logica {

// The documents of one kind dated after :EMISSAO in company :EMPRESA, as rows PRODUTO and
// QUANTIDADE: the quantity to add to today's stock to take the document back out of it
// (negative for what brought stock in), grouped by product. A kit's lines count for each
// component they moved, besides the kit's own. A product whose stock is not controlled may come
// out; the triggers moved nothing of it, so the caller keeps only products whose
// CONTROLA_ESTOQUE is "2".
struct EstoqueDesfeito {
    const char* documento;  // "Cupom Fiscal", "Nota Fiscal de Venda" ...
    std::string movimentos;
};

// One statement per kind of document: coupons, sales invoices, stock movements, purchases.
const std::vector<EstoqueDesfeito>& estoque_desfeito();

}  // namespace zx::logica
