#pragma once
// "Consulta de Transferências entre Contas": the company's transfers, the latest 19 on opening,
// searched by number (F6, or a digit typed), origin account (F2, or a letter typed),
// destination account (F3), date (F4) or reference (F5); the chosen transfer's number goes back
// in codigo_retorno.

namespace zx::bancario {

void registra_consulta_transferencia();

}  // namespace zx::bancario
