#pragma once
// "Consulta dos Comprovantes de Entrega": the company's delivery receipts, the latest 19 on
// opening, searched by number, customer name (F2) or issue date (F3); the chosen receipt's
// number goes back in codigo_retorno.

namespace zx::receber {

void registra_consulta_comprovante_entrega();

}  // namespace zx::receber
