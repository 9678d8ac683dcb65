#pragma once
// "Opção de Impressão" of a receipt: the receipt alone ("Recibo sem Titulos") or with the
// titles paid that day ("Recibo com Titulos"), answered in opcao_impressao (empty: none chosen).

namespace zx::receber {

void registra_tela_recibo_opcao_impressao();

}  // namespace zx::receber
