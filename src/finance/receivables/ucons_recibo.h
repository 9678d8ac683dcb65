#pragma once
// "Consulta dos Recibos": the company's receipts, the newest on opening, searched by number,
// person or date; the chosen receipt's number goes back in codigo_retorno.

namespace zx::receber {

void registra_consulta_recibo();

}  // namespace zx::receber
