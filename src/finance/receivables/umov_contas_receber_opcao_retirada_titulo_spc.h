#pragma once
// The codes under which a debt listed at the credit bureau was settled
// ("frmmov_contas_receber_opcao_retirada_titulo_spc"): "Selecionar" hands the chosen code's
// text back in `texto_retorno` and the partial-value switch in `imprime_valor_recebido_parcial`;
// "Sair" hands back a blank text.

#include <QStringList>

namespace zx {

// The codes offered, in order; the first is the one proposed.
const QStringList& codigos_retirada_spc();

void registra_tela_opcao_retirada_titulo_spc();

}  // namespace zx
