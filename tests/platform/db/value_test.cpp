/*
 * Checks the Windows-1252 conversion in both directions, then how Value turns decimals, text,
 * dates and null into other types, all in memory. Text that cannot be converted ends in a
 * substitute character, while a number that cannot be had ends in an Error.
 */
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"

#include <gtest/gtest.h>

namespace zx::db {
namespace {

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // Starts at 1, so the zero byte is not covered; the bytes Windows-1252 leaves undefined, such
    // as 0x81, are, and must come back unchanged.
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(toWin1252(fromWin1252(all)), all);
}

TEST(Win1252, MapsTheHighRangeToUnicode) {
    EXPECT_EQ(fromWin1252("Inclus\xE3o"), QStringLiteral("Inclusão"));
    EXPECT_EQ(fromWin1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(toWin1252(QStringLiteral("€ “ok” Não")), "\x80 \x93ok\x94 N\xE3o");
    EXPECT_EQ(toWin1252(QStringLiteral("日")), "?");
    // One character outside the basic plane takes two QChars, yet must give a single "?".
    EXPECT_EQ(toWin1252(QString::fromUtf8("\xF0\x9F\x98\x80")), "?");
}

TEST(Value, ExactDecimalsKeepTheirDigits) {
    struct Case {
        // The number is unscaled × 10^scale: 1250 with -2 is 12.50, and the text keeps the final
        // zero.
        std::int64_t unscaled;
        int scale;
        const char* text;
        double number;
    } const cases[] = {
        {1250, -2, "12.50", 12.5},   {-5, -2, "-0.05", -0.05}, {2675, -3, "2.675", 2.675},
        {7, 0, "7", 7.0},            {-123456789012345, -4, "-12345678901.2345", -12345678901.2345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Value v = Value::decimal(c.unscaled, c.scale);
        EXPECT_EQ(v.numberText(), c.text);
        EXPECT_DOUBLE_EQ(v.asDouble(), c.number);
    }
}

TEST(Value, ConvertsBetweenTypesAndTreatsNullAsEmpty) {
    EXPECT_EQ(Value(QStringLiteral(" 42 ")).asInteger(), 42);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("3.25")).asDouble(), 3.25);
    EXPECT_EQ(Value(QDate(2026, 12, 14)).asString(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(Value(QStringLiteral("14/12/2026")).asDate(), QDate(2026, 12, 14));
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value().asInteger(), 0);
    EXPECT_EQ(Value().asString(), QString());
    EXPECT_THROW(Value(QStringLiteral("abc")).asInteger(), Error);
    // 2^40 does not fit an int: it must throw, not come back cut short.
    EXPECT_THROW(Value(std::int64_t{1} << 40).asInteger(), Error);
}

}  // namespace
}  // namespace zx::db
