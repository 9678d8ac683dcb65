#pragma once
// The receivables window: one customer's titles with their interest to date, the totals and
// limits, the customer's cheques, and the actions on the title at the cursor.

#include <functional>

class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
}

// The source of the window's once-a-second tick (the blinking hint and credit-bureau label).
// Unset, a timer of the window ticks; a test sets it to keep the tick and call it itself.
inline std::function<void(QWidget* janela, std::function<void()> tique)> inicia_tique_contas_receber;

// Deletes one title in one transaction: its payment rows first (their triggers take the
// statement lines back), then the cheques that paid it, then the title; the amounts are given
// back to the point-of-sale receipts they were recorded on inside the same transaction. The
// title key is the one in the login state. True when committed.
bool exclui_titulo_receber();

// Settles the listed titles (the marked ones, or every one with a balance; `saldo` is the
// window's balance box) with customer cheques, in one transaction. True when committed.
bool baixa_titulos_cheque(QWidget* janela, db::ClientDataSet& titulos, double saldo);

void registra_tela_contas_receber();

}  // namespace zx
