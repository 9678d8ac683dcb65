#include "common/rotinas_texto.h"

#include <QString>

#include <gtest/gtest.h>

namespace zx {
namespace {

// The date-time texts the system writes and reads: with or without leading zeros, with or
// without the time, each gives the month/day/year of SQL literals.
TEST(RotinasDatasTexto, MonthDayYearOfAnyDateTimeText) {
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"05/03/2024 10:00:00", "03/05/2024"},
        {"05/03/2024", "03/05/2024"},
        {"5/3/2024 10:00:00", "03/05/2024"},
        {"5/3/2024", "03/05/2024"},
        {"31/5/2024 9:05:00", "05/31/2024"},
        {"  5/12/2024 23:59:59  ", "12/05/2024"},
        {"31/02/2024 10:00:00", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(formata_data_mes_dia_ano(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida));
    }
    // What the day-of-month builder writes is read back by the same routine.
    EXPECT_EQ(formata_data_mes_dia_ano(monta_data_dia_mes(31, QStringLiteral("15/04/2024"), true) +
                                       QStringLiteral(" 08:00:00")),
              QStringLiteral("05/31/2024"));
}

}  // namespace
}  // namespace zx
