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

// What the cash run uses of the receivables window: its titles as listed, the balance box, its
// "Limpar" and its refresh.
struct JanelaBaixaDinheiro {
    QWidget* janela = nullptr;
    db::ClientDataSet* titulos = nullptr;
    double saldo_exibido = 0;
    std::function<void()> limpar;
    std::function<void()> filtra_titulos;
};
// Spreads one sum of money over the marked titles (all listed ones when none is marked), oldest
// first, and writes every payment row and title balance in one transaction.
void baixa_titulos_dinheiro(const JanelaBaixaDinheiro& j);
struct PagamentoDinheiro {
    double valor_pago = 0;
    double juros_pago = 0;
    double desconto_concedido = 0;
};
// One title's row; the remaining amount and discount go down by what it took.
PagamentoDinheiro lanca_pagamento_dinheiro(double saldo_atual, double juros_atual, double& restante,
                                           double& desconto_restante);
// Settles the listed titles (the marked ones, or every one with a balance; `saldo` is the
// window's balance box) with customer cheques, in one transaction. True when committed.
bool baixa_titulos_cheque(QWidget* janela, db::ClientDataSet& titulos, double saldo);

void registra_tela_contas_receber();

}  // namespace zx
