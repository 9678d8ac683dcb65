// The employees and working periods of a workshop order item: the durations of a line and of an
// item, and the employees window worked through the closing window on the template database.

#include "service_orders/ordem_servico_teste.h"

#include "service_orders/umov_ordem_servico_funcionario.h"

#include <QString>

#include <gtest/gtest.h>

namespace zx::test {
namespace funcionario_ordem_servico {

struct CasoHorasFuncionario {
    const char* caso;
    QString a, b;
    QString esperado;
};

// From a start to an end within one day.
const CasoHorasFuncionario kCasosTotalHoras[] = {
    {"a morning", QStringLiteral("08:00"), QStringLiteral("12:30"), QStringLiteral("04:30")},
    {"from midnight", QStringLiteral("00:00"), QStringLiteral("01:05"), QStringLiteral("01:05")},
    {"an end before the start", QStringLiteral("12:30"), QStringLiteral("08:00"),
     QStringLiteral("00:00")},
    {"an end at midnight", QStringLiteral("22:00"), QStringLiteral("00:00"),
     QStringLiteral("00:00")},
    {"the same time", QStringLiteral("08:00"), QStringLiteral("08:00"), QStringLiteral("00:00")},
    {"a blank start", QString(), QStringLiteral("12:00"), QStringLiteral("00:00")},
    {"an empty mask as start", QStringLiteral("  :  "), QStringLiteral("12:00"),
     QStringLiteral("00:00")},
    {"a blank end", QStringLiteral("08:00"), QStringLiteral("   "), QStringLiteral("00:00")},
    {"letters", QStringLiteral("8h"), QStringLiteral("12:00"), QStringLiteral("00:00")},
    {"an hour past the day", QStringLiteral("08:00"), QStringLiteral("24:10"),
     QStringLiteral("00:00")},
    {"sixty minutes", QStringLiteral("08:60"), QStringLiteral("09:00"), QStringLiteral("00:00")},
};

// Durations added: hours pass 24.
const CasoHorasFuncionario kCasosSomaHoras[] = {
    {"two lines", QStringLiteral("01:15"), QStringLiteral("02:00"), QStringLiteral("03:15")},
    {"minutes carried", QStringLiteral("00:45"), QStringLiteral("00:30"), QStringLiteral("01:15")},
    {"the window's total", QStringLiteral("00:00"), QStringLiteral("03:15:00"),
     QStringLiteral("03:15")},
    {"25 hours", QStringLiteral("20:00"), QStringLiteral("05:00"), QStringLiteral("25:00")},
    {"the window's 25 hours", QStringLiteral("00:00"), QStringLiteral("25:00:00"),
     QStringLiteral("25:00")},
    {"past 99 hours", QStringLiteral("99:30"), QStringLiteral("00:30"), QStringLiteral("100:00")},
    {"a blank first", QString(), QStringLiteral("01:00"), QStringLiteral("00:00")},
    {"an empty mask second", QStringLiteral("01:00"), QStringLiteral("__:__"),
     QStringLiteral("00:00")},
    {"unreadable", QStringLiteral("ab:cd"), QStringLiteral("01:00"), QStringLiteral("00:00")},
    {"sixty minutes", QStringLiteral("01:00"), QStringLiteral("00:60"), QStringLiteral("00:00")},
};

TEST(HorasFuncionarioOrdemServico, DuracaoDeUmaLinha) {
    for (const auto& c : kCasosTotalHoras) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ordem_servico::calcula_total_horas(c.a, c.b), c.esperado);
    }
}

TEST(HorasFuncionarioOrdemServico, SomaDeDuracoes) {
    for (const auto& c : kCasosSomaHoras) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ordem_servico::soma_horas(c.a, c.b), c.esperado);
    }
}

}  // namespace funcionario_ordem_servico
}  // namespace zx::test
