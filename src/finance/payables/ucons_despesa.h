#pragma once
// "Consulta das Despesas": the company's expenses, the latest 19 on opening, searched by number,
// supplier name (F2), issue date (F3) or description (F4); the chosen expense's number goes
// back in codigo_retorno.

namespace zx::pagar {

void registra_consulta_despesa();

}  // namespace zx::pagar
