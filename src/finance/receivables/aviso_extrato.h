#pragma once
// Why a settlement reaches no account statement. The database posts a settlement's money to
// its account only while the company controls cash flow and only for payment forms whose kind
// is "Financeiro"; a new company starts with the switch off, so without a word its payments
// would simply never show in the statement.

#include <QString>

#include <optional>
#include <vector>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}

// The company's switch "01 - Controla Fluxo de Caixa / Conta Corrente", as the database reads it.
bool controla_fluxo_caixa();
// The same switch in the database `banco` (a till reads its own copy of the company).
bool controla_fluxo_caixa(db::Connection& banco);

// What the statement window says while the switch is off; empty while it is on.
QString aviso_extrato_sem_fluxo();

// Why the money of a settlement just stored went to no statement, in one text: the switch when
// it is off, else the forms among `formas` (payment form codes of the rows that post by form)
// whose kind is not "Financeiro". Empty when everything was posted. Rows that post whatever
// their form (a customer's cheque received) hand no form: only the switch governs them.
QString motivo_baixa_sem_extrato(const std::vector<int>& formas);

// The forms of the rows inserted and not yet applied in a settlement's rows, leaving out those
// paid by the cheque named in `coluna_cheque` (posted when the cheque moves, not by form); none
// when no row was inserted.
std::optional<std::vector<int>> formas_inseridas(db::ClientDataSet& itens, const char* coluna_cheque);

// Says it, once for the whole settlement, when there is something to say.
void avisa_baixa_sem_extrato(const std::vector<int>& formas);

// The payment form the company's setting of money paid or received ("Forma Pagto" of the
// " Financeiro " page, FORMA_PAGAMENTO_DINHEIRO) gives a settlement in money, as stored now. While
// the cash flow is controlled and that setting names no registered form the money would reach no
// statement: the save is refused (mostra_mensagem aborting), the setting named, nothing written.
int forma_dinheiro_para_baixa();
// The same, read in the database `banco`: the till settles with its own copy of the company and
// of the payment forms.
int forma_dinheiro_para_baixa(db::Connection& banco);
// The same, and with `exige_forma` refused also while the flow is not controlled when no form is
// set at all: for a settlement whose row cannot be stored without one (the till's coupon).
int forma_dinheiro_para_baixa(db::Connection& banco, bool exige_forma);

}  // namespace zx
