#pragma once
// The lists handed to the credit bureau: the titles sent to it ("frmmov_emissao_enviar_titulo_spc",
// "Emissão dos Títulos Enviados ao SPC") and those taken back out
// ("frmmov_emissao_retirar_titulo_spc", "Emissão dos Títulos Retirados ao SPC"). Each checks the
// period and the customer, asks, and hands the text-mode printing window its selection in
// `selecao_titulos_spc` (values, never a statement text); the removal list first asks for the
// settlement code (`texto_retorno`, `imprime_valor_recebido_parcial`). Nothing is written.

namespace zx::bancario {

void registra_telas_emissao_titulo_spc();

}  // namespace zx::bancario
