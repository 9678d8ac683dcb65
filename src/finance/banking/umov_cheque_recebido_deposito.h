#pragma once
// "Depósito dos Cheques dos Clientes na Conta Bancária": customers' cheques in hand typed by
// their paper identity (bank, agency, account, number) into a list and deposited together
// into one bank account, each cheque in a transaction of its own.

namespace zx::bancario {

void registra_tela_deposito_cheques();

}  // namespace zx::bancario
