#include "printing/umov_emissao_etiqueta_produto.h"

namespace zx::printing {

void registra_emissao_etiqueta_produto() {}

}  // namespace zx::printing
