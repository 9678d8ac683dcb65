#pragma once
// "Consulta dos Conhecimentos de Frete": the company's freight bills received, the latest 19 on
// opening, searched by number, carrier name (F2) or issue date (F3); the chosen bill's number
// goes back in codigo_retorno.

namespace zx::pagar {

void registra_consulta_conhecimento_frete();

}  // namespace zx::pagar
