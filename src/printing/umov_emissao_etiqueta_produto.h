#pragma once

namespace zx::printing {

// Registers "frmmov_emissao_etiqueta_produto".
void registra_emissao_etiqueta_produto();

}  // namespace zx::printing
