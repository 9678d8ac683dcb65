#pragma once
// "Relatório dos Manifestos Resumido": the MDF-e of a period, by carrier and taker, in the
// statuses ticked, with the value of the goods they carry.

namespace zx::transporte {

void registra_tela_relatorio_manifesto_documento_fiscal_resumido();

}  // namespace zx::transporte
