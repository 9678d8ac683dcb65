/*
 * Pins how doubles and Currency values are rounded, using literal expected texts and raw integers.
 * A table drives FormataDouble, while the Currency cases check the stored integer, which counts
 * ten-thousandths, and then formatting and parsing.
 */
#include <gtest/gtest.h>

#include "fiscal/xml/moeda.h"

namespace zx::fiscal {
namespace {

struct CasoArredonda {
    double valor;
    int casas;
    const char* texto;
};

// The double nearest 2.675 lies slightly below it, so rounding the binary value would give 2.67; a
// result that rounds to zero carries no minus sign.
const CasoArredonda kCasos[] = {
    {2.675, 2, "2.68"},
    {-2.675, 2, "-2.68"},
    {1.005, 2, "1.01"},
    {0.125, 2, "0.13"},
    {2.5, 0, "3"},
    {-0.004, 2, "0.00"},
    {1234.5, 2, "1234.50"},
    {0.0005, 3, "0.001"},
    {99.995, 2, "100.00"},
    {1e-7, 4, "0.0000"},
    {123456789.123456, 5, "123456789.12346"},
};

TEST(Arredondamento, RoundsTheDecimalFormHalfAwayFromZero) {
    for (const CasoArredonda& c : kCasos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FormataDouble(c.valor, c.casas), c.texto);
    }
    EXPECT_EQ(FormataDouble(2.5, 1, ','), "2,5");
}

TEST(Currency, KeepsFourPlacesAndRoundsWhenFormatting) {
    // 2.67555 is 26755.5 ten-thousandths, a tie that goes away from zero to 26756.
    EXPECT_EQ(Currency(2.67555).Bruto(), 26756);
    EXPECT_EQ(Currency(-1.00005).Bruto(), -10001);
    EXPECT_EQ(Currency(7.6).Formata(2), "7.60");
    EXPECT_EQ(Currency(0.125).Formata(2), "0.13");
    EXPECT_EQ(Currency(-0.125).Formata(2), "-0.13");
    EXPECT_EQ(Currency(-0.0001).Formata(2), "0.00");
    EXPECT_EQ(Currency(1.5).Formata(10), "1.5000000000");
    EXPECT_EQ(Currency(33.33) + Currency(33.34), Currency(66.67));
    Currency c;
    EXPECT_TRUE(Currency::DoTexto("1.234,5", c) == false);
    EXPECT_TRUE(Currency::DoTexto(" 12,345 ", c));
    EXPECT_EQ(c.Bruto(), 123450);
}

}  // namespace
}  // namespace zx::fiscal
