#pragma once
// Every payment received on receivable titles, day by day, in three sections by the kind of
// sale (cash sales, sales with a down payment, instalment receipts), each line with the
// title's current balance and late interest to today.

#include <QDate>

namespace zx::report {
class Report;
}

namespace zx::bancario {

void registra_tela_relatorio_contas_receber_diario_detalhado();

// What a title owes today: its open balance plus the late interest of the receivables' rule at
// the company's rate (none for a customer exempted from interest); 0 once settled.
double calcula_saldo_atual_titulo(double saldo, const QDate& vencimento, const QDate& ultima_data_pagamento,
                                  bool isento_juros);

// Column captions written "Valor\nTítulo" print on two lines: the caption band grows to hold them.
void cabecalho_colunas_duas_linhas(report::Report& r);

}  // namespace zx::bancario
