#include "common/formatacao.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zx {
namespace {

TEST(Formatacao, RoundsTheDecimalFormHalfAwayFromZeroWhateverTheLocale) {
    struct Case {
        double valor;
        int casas;
        bool milhar;
        const char* texto;
    } const cases[] = {
        {2.675, 2, false, "2,68"},      {-2.675, 2, false, "-2,68"},   {1.005, 2, false, "1,01"},
        {1234.5, 3, true, "1.234,500"}, {999.9995, 3, true, "1.000,000"}, {0.0004, 3, false, "0,000"},
        {-0.0004, 3, false, "0,000"},   {1234567.891, 2, true, "1.234.567,89"}, {12.5, 0, false, "13"},
        {-12.5, 0, false, "-13"},       {0.12345, 5, false, "0,12345"}, {1e15, 2, true, "1.000.000.000.000.000,00"},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(formata_numero(c.valor, c.casas, c.milhar), QString::fromLatin1(c.texto));
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace zx
