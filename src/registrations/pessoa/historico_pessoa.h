#pragma once
// The person history: everything one person moved in the company in use, with the receivables'
// interest up to today, totals and month-by-month summaries.

#include <QDate>

namespace zx::pessoa {

// A receivable's days late, current interest and current balance on `data` with the monthly
// `taxa` (percent) and `carencia` days of grace (titles without payment only).
struct JurosTitulo {
    int dias_atrazo = 0;  // below 1: the cell stays empty
    double juros_atual = 0;
    double saldo_atual = 0;
};
JurosTitulo calcula_juros_titulo(double saldo, const QDate& vencimento, const QDate& ultima_data_pagamento,
                                 const QDate& data, double taxa, int carencia);

void registra_historico_pessoa();

}  // namespace zx::pessoa
