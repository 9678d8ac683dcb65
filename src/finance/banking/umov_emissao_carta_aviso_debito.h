#pragma once
// "Emissão da Carta de Aviso de Débito" ("frmmov_emissao_carta_aviso_debito"): the due-date
// period, a range of customers and a city choose the open titles; "Filtrar" loads the report
// library again and hands it the company, the filter text and the order word, and the library
// prints one letter per customer, with or without the amounts. The window writes nothing.

namespace zx::bancario {

void registra_tela_emissao_carta_aviso_debito();

}  // namespace zx::bancario
