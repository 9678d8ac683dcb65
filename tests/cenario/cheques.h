#pragma once
// Customers' cheques on the shared server: a cheque taken for one of the shared customer's
// receivables through the receivables window's cheque run, into the cash account; then cheques
// in hand deposited into the bank account through the deposit window — the day's own and the
// safe's, which the payables desk passes on to the supplier at the same time, and which the
// other workstation deposits too.

#include "cenario/estacao.h"

#include <QStringList>

#include <random>

namespace zx::test::cenario {

inline constexpr int kContaChequeCaixa = 1;     // the cash account the cheques taken go into
inline constexpr int kContaDepositoCheque = 2;  // the bank account they are deposited into
inline constexpr int kDiasVencimentoCheque = 5;
// Each workstation writes its cheques on an agency of this bank with an account of its own.
inline constexpr char kAgenciaChequeCaixa[] = "0002";
inline constexpr int kMaiorChequeCentavos = 1500;

// The screens of the cheque run and of the deposit open to the administrator.
void semeiaCheques();

// In turn: a cheque taken ("chequerecebido <drawer's account> <cheque number> <cents>"), and a
// deposit ("deposito <cheques deposited> <cheques refused>").
Passo passoCheques(int indice, std::mt19937& sorte);

// The cents the cheques taken paid on the receivables, for the titles' check.
qint64 centavosChequesRecebidos(const QStringList& recebidos);
// Each cheque taken stored once as told (customer, value, due date, into the cash account with
// its statement line), paying its one receivable its whole value once; every customer's cheque
// deposited once into the bank account today, neither passed on nor paying a payable, with one
// withdrawal line out of the account that held it and one history row; as many deposited as the
// workstations were told (at most `em_voo` more); none passed on and deposited.
void confereCheques(const QStringList& recebidos, const QStringList& depositos, int em_voo = 0);

}  // namespace zx::test::cenario
