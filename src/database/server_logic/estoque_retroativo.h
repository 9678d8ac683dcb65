#pragma once
// What each kind of document did to CAD_PRODUTO.ESTOQUE, read back from the documents, so that
// the stock of a past day is rebuilt by the very rules the stock triggers moved it by
// (textos_estoque.cpp, textos_ponto_venda.cpp, textos_vendas.cpp). A change to one of those
// triggers changes its rule here.

#include <string>

namespace zx::logica {

// The documents dated after :EMISSAO in company :EMPRESA (coupons, sales invoices, stock
// movements, purchases), one row per line (or component of a kit's line) that moved stock,
// PRODUTO and QUANTIDADE: summed by product, the quantity to add to today's stock to take them
// back out of it (negative for what they brought in). A kit's lines count for each component
// they moved, besides the kit's own. A product whose stock is not controlled may come out; the
// triggers moved nothing of it, so the caller keeps only products whose CONTROLA_ESTOQUE is "2".
// FORA_DO_KIT is 1 on a product's own purchase lines: a kit whose ENTRADA_ESTOQUE_COMPOSICAO is
// "2", whose purchases moved only its components, leaves those rows out. One statement: every
// kind's lines are read once.
const std::string& estoque_desfeito();

}  // namespace zx::logica
