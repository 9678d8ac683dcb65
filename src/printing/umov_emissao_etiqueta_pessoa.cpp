#include "printing/umov_emissao_etiqueta_pessoa.h"

namespace zx::printing {

void registra_emissao_etiqueta_pessoa() {}

}  // namespace zx::printing
