#pragma once
// The future-date interest dialog ("frmmov_contas_receber_calculo_juros"): reads and writes the
// calculation date `data_pagamento` and the monthly rate `valor_juros_calculado`.

namespace zx {

void registra_calculo_juros_contas_receber();

}  // namespace zx
