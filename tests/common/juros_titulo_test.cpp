// The receivables' interest rule: what a list shows and what a settlement row charges.

#include "common/juros_titulo.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// A fixed day, passed in as a parameter, keeps the results independent of the clock.
const QDate kHoje(2024, 6, 20);

// The monthly rate is spread over 30 days: 100 at 2% for 31 days is 2.0667, shown as 2.07. Grace
// decides whether to charge, not how much: six days with five of grace charge all six, while 31
// with 31 charge none. A partial payment removes the grace, and counting starts at the later of
// due date and payment. With no balance left, the days run from due date to payment and can be
// negative.
TEST(JurosTitulo, WhatAListShows) {
    struct Caso {
        const char* nome;
        double saldo;
        QDate vencimento, pagamento, data;
        double taxa;
        int carencia;
        int dias;
        double juros, saldo_atual;
    } const casos[] = {
        {"31 days late, 5 of grace", 100, kHoje.addDays(-31), {}, kHoje, 2, 5, 31, 2.07, 102.07},
        {"31 days late, 31 of grace", 100, kHoje.addDays(-31), {}, kHoje, 2, 31, 31, 0, 100},
        {"six days late, five of grace: all six charged", 1000, kHoje.addDays(-6), {}, kHoje, 2, 5, 6, 4.0, 1004.0},
        {"partly paid 10 days after due, seen 5 later: no grace", 100, kHoje.addDays(-15), kHoje.addDays(-5),
         kHoje, 2, 30, 5, 0.33, 100.33},
        {"partly paid before due: from the due date", 500, kHoje.addDays(-20), kHoje.addDays(-25), kHoje, 2, 30,
         20, 6.67, 506.67},
        {"paid four days late", 0, kHoje.addDays(-10), kHoje.addDays(-6), kHoje, 2, 5, 4, 0, 0},
        {"paid before due", 0, kHoje.addDays(-10), kHoje.addDays(-12), kHoje, 2, 5, -2, 0, 0},
        {"paid, no payment date", 0, kHoje.addDays(-10), {}, kHoje, 2, 5, 0, 0, 0},
        {"customer charged no interest (rate 0)", 100, kHoje.addDays(-31), {}, kHoje, 0, 5, 31, 0, 100},
        {"not yet due", 300, kHoje.addDays(3), {}, kHoje, 2, 0, -3, 0, 300},
        {"due Saturday, seen Monday: calendar days", 100, QDate(2024, 6, 1), {}, QDate(2024, 6, 3), 3, 0, 2, 0.20,
         100.20},
        {"leap year February", 100, QDate(2024, 2, 28), {}, QDate(2024, 3, 1), 3, 0, 2, 0.20, 100.20},
        {"common year February", 100, QDate(2023, 2, 28), {}, QDate(2023, 3, 1), 3, 0, 1, 0.10, 100.10},
        {"over the new year", 100, QDate(2024, 12, 31), {}, QDate(2025, 1, 2), 3, 0, 2, 0.20, 100.20},
        {"ten days, rate 3: 0.9999 shows 1.00", 100, kHoje.addDays(-10), {}, kHoje, 3, 5, 10, 1.00, 101.00},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const JurosTitulo r = calcula_juros_titulo(c.saldo, c.vencimento, c.pagamento, c.data, c.taxa, c.carencia);
        EXPECT_EQ(r.dias_atrazo, c.dias);
        // The comparison allows hardly any difference, so the interest must already be rounded to
        // cents.
        EXPECT_DOUBLE_EQ(r.juros_atual, c.juros);
        EXPECT_DOUBLE_EQ(r.saldo_atual, c.saldo_atual);
    }
}

// Here the tolerance is subtracted, unlike the grace of the list: 10 days late less 5 leaves 5.
// After a payment 8 days ago, 8 - 5 = 3 remain. The result stops at zero, and a missing payment
// date also gives zero.
TEST(JurosTitulo, WhatASettlementRowCharges) {
    struct Caso {
        const char* nome;
        QDate vencimento, ultimo_pagamento, pagamento;
        int tolerancia;
        int dias;
    } const casos[] = {
        {"ten days late, tolerance 5: five charged", kHoje.addDays(-10), {}, kHoje, 5, 5},
        {"five days late, tolerance 5: none", kHoje.addDays(-5), {}, kHoje, 5, 0},
        {"paid early: never negative", kHoje.addDays(4), {}, kHoje, 0, 0},
        {"after a payment the tolerance still applies", kHoje.addDays(-30), kHoje.addDays(-8), kHoje, 5, 3},
        {"no date typed", kHoje.addDays(-30), {}, {}, 5, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(dias_juros_baixa(c.vencimento, c.ultimo_pagamento, c.pagamento, c.tolerancia), c.dias);
    }
    // The five days beyond the tolerance of the 1.00 shown above ask for 0.50.
    EXPECT_DOUBLE_EQ(juros_dias(5, 3, 100), 0.50);
    // Zero days or a zero rate must give exactly zero, with no minimum charge.
    EXPECT_DOUBLE_EQ(juros_dias(0, 3, 100), 0);
    EXPECT_DOUBLE_EQ(juros_dias(5, 0, 100), 0);
}

}  // namespace
}  // namespace zx
