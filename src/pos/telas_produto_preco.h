#pragma once
// The till's price check with the scale, opened by name from the product lookup.

namespace zx {

void registra_telas_produto_preco();

}  // namespace zx
