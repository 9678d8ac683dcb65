#pragma once
// "Gerenciamento dos Conhecimentos de Transporte Eletrônico (CTe OS)": the company's CT-e OS
// of one status, sent, queried, cancelled and voided (model 67) at the authority, their DACTE
// printed or written as PDF and mailed to the service taker, as the CT-e list does.

namespace zx::transporte {

void registra_tela_gerenciar_cte_os();

}  // namespace zx::transporte
