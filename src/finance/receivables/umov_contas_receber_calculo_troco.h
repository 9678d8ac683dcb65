#pragma once
// The change of the day ("frmmov_contas_receber_calculo_troco"): the money handed over against
// `total_baixa`, everything the customer paid today. Nothing is stored.

namespace zx {

void registra_tela_calculo_troco();

}  // namespace zx
