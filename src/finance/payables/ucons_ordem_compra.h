#pragma once
// "Consulta das Ordens de Compra": the company's purchase orders, the latest 19 on opening,
// searched by number, supplier (F2), issue date (F3), plate (F4) or vehicle description (F5);
// the chosen order's number goes back in codigo_retorno.

namespace zx::pagar {

void registra_consulta_ordem_compra();

}  // namespace zx::pagar
