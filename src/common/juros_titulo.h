#pragma once
// Late interest of a receivable title. A day is 3.333 % of the monthly rate (not 10/3), worked
// in extended precision and rounded to cents on the decimal form. Dates are calendar days: a
// title due on a Saturday and seen on Monday is two days late.

#include <QDate>

namespace zx {

// Interest of `dias` days on `base` at the monthly `taxa` (percent), in cents; 0 when either
// the days or the rate is not above 0.
double juros_dias(qint64 dias, double taxa, double base);

// What a list shows of a title on `data`: days late, current interest and current balance.
// Never paid: the days from the due date, charged only beyond `carencia` days of grace (and then
// every day). Partly paid: from the later of the last payment and the due date, without grace.
// Paid off: the days from due date to last payment, no interest, balance 0.
struct JurosTitulo {
    int dias_atrazo = 0;  // below 1: the cell stays empty
    double juros_atual = 0;
    double saldo_atual = 0;
};
JurosTitulo calcula_juros_titulo(double saldo, const QDate& vencimento, const QDate& ultima_data_pagamento,
                                 const QDate& data, double taxa, int carencia);

// The days a settlement row dated `data_pagamento` charges: only those after the tolerance,
// counted from the last payment when there is one, else from the due date; the tolerance
// applies after a payment too. Never negative.
int dias_juros_baixa(const QDate& vencimento, const QDate& ultima_data_pagamento, const QDate& data_pagamento,
                     int tolerancia);

}  // namespace zx
