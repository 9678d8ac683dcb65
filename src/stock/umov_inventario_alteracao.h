#pragma once
// "Alteração do Inventário Físico e Financeiro" (screen "frmmov_inventario_alteracao"): the lines
// of the stored inventory named in numero_documento corrected by hand or by percentages (F12),
// under the inventory screen's rights; only the lines, the head's total and its generation date
// are written.

namespace zx {

void registra_tela_inventario_alteracao();

}  // namespace zx
