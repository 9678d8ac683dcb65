#pragma once
// "Consulta do Inventário dos Produtos" (screen "frmcons_inventario_produto"): the lines of the
// inventory named in numero_documento, searched by description, code or barcode; the chosen
// line's product comes back in codigo_retorno and its SEQ in texto_retorno.

namespace zx {

void registra_consulta_inventario_produto();

}  // namespace zx
