#pragma once
// The cheques behind three totals of an account's statement, listed like the cheque lookups:
// "Consulta dos Cheques dos Clientes" (in hand or bounced, or deposited and not yet released,
// by the word in filtro_relatorio) and "Consulta dos Cheques Emitidos" (drawn on the account
// and not yet cleared), for the account in conta_selecionada. A chosen cheque opens its entry
// window; "Imprimir" prints every cheque of the list, "Relatório" opens the cheque report.

namespace zx::pagar {

void registra_listas_cheques_extrato();

}  // namespace zx::pagar
