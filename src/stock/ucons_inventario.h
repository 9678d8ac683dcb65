#pragma once
// The inventory lookup (screen "frmcons_inventario"): the company's inventories by number or
// initial date, handing the chosen number back in `codigo_retorno`.

namespace zx {

void registra_consulta_inventario();

}  // namespace zx
