#pragma once
// "Extrato Financeiro ( Caixa / Banco )": one account of the company with its balance, the
// money and cheques behind it and its statement lines newest first; a manual debit or credit
// line (numbered and balanced by the database), the document behind a line on a double
// click, and the lists of the account's cheques.

namespace zx::pagar {

void registra_tela_extrato_financeiro();

}  // namespace zx::pagar
