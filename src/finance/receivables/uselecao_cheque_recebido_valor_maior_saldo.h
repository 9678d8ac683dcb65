#pragma once
// "ATENÇÃO!": what to do with the part of a customer's cheque above the titles it pays. The
// choice is left in opcao_valor_maior_saldo (0 when the dialog closes without one).

namespace zx {

void registra_tela_selecao_cheque_valor_maior_saldo();

}  // namespace zx
