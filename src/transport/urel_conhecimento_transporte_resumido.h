#pragma once
// "Relatório dos Conhecimentos de Transporte Resumido": the CT-e of a period, by recipient and
// operation nature, in the statuses ticked, with their ICMS and service value; plain or grouped
// by recipient with each recipient's totals.

namespace zx::transporte {

void registra_tela_relatorio_conhecimento_transporte_resumido();

}  // namespace zx::transporte
