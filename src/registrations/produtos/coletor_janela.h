#pragma once
// "Atualização do Estoque (Coletor de Dados)": the stock-update record, a member of the
// movement window family, with the collector file reading and the stock update.

namespace zx::produtos {

void registra_tela_atualizacao_estoque();

}  // namespace zx::produtos
