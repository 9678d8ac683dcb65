#pragma once
// The inventory register book's print options (screen "frmmov_inventario_opcao_impressao"):
// grouping by product or by group and subgroup, then the destination dialog, then the opening
// term, the book and the closing term of the inventory named in numero_documento.

namespace zx {

void registra_tela_inventario_opcao_impressao();

}  // namespace zx
