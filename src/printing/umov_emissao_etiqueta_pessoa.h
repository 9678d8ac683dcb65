#pragma once

namespace zx::printing {

// Registers "frmmov_emissao_etiqueta_pessoa".
void registra_emissao_etiqueta_pessoa();

}  // namespace zx::printing
