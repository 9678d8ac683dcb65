/*
 * Runs formatNumber over a table of values and masks, then once more under an American default
 * locale, and expects Brazilian separators each time.
 */
#include "platform/report/number_format.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zx::report {
namespace {

struct Case {
    double value;
    const char* mask;
    const char* expected;
};

// A comma in the mask turns grouping on: 1234.5 gives "1.234,50" with ",0.00" but "1234,50" with
// "0.00". An empty mask gives two decimals.
const Case kCases[] = {
    {1234.5, ",0.00", "1.234,50"},
    {1234567.891, ",0.00", "1.234.567,89"},
    {2.675, ",0.00", "2,68"},  // the decimal form rounds, not the binary value
    {-2.675, ",0.00", "-2,68"},
    {0.125, "0.00", "0,13"},
    {-0.004, ",0.00", "0,00"},  // no minus on a zero
    {999.995, ",0.00", "1.000,00"},
    {1234.5, ",0.000", "1.234,500"},
    {0.1, "0.0000", "0,1000"},
    {5, "0", "5"},
    {5.5, "0", "6"},
    {1234.5, "0.00", "1234,50"},
    {12.3, "#,##0.##", "12,3"},
    {12, "#,##0.##", "12"},
    {0.5, "#.00", ",50"},
    {1500, "R$ ,0.00", "R$ 1.500,00"},
    {42, "", "42,00"},
};

TEST(FormatNumber, FollowsTheMaskWithBrazilianSeparators) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.mask)).toStdString(), c.expected);
    }
}

TEST(FormatNumber, IgnoresTheMachineLocale) {
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral(",0.00")), QStringLiteral("1.234,50"));
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace zx::report
