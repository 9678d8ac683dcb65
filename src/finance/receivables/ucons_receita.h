#pragma once
// "Consulta das Receitas": the company's revenues, the latest 19 on opening, searched by number,
// customer name (F2), issue date (F3) or description (F4); the chosen revenue's number goes
// back in codigo_retorno.

namespace zx::receber {

void registra_consulta_receita();

}  // namespace zx::receber
