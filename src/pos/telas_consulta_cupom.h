#pragma once
// The view of the till's issued documents and their lookup, opened by name.

namespace zx {

void registra_telas_consulta_cupom();

}  // namespace zx
