// Filter and aggregate expressions at their bounds: long and deep texts, numbers that do not
// fit, LIKE with an escape.

#include "platform/db/error.h"
#include "platform/db/expression.h"

#include <gtest/gtest.h>

namespace zx::db {
namespace {

// Field A is index 0, B index 1.
int resolve(std::string_view name) {
    return name == "A" ? 0 : name == "B" ? 1 : -1;
}

// Compiles and evaluates in one call, so an expected Error may come from either step.
bool passes(const std::string& text, const Value& a, const Value& b = Value()) {
    const Expression e = Expression::compile(text, resolve);
    const Value fields[] = {a, b};
    // The index is used without a bounds check, so resolve must give 0 or 1 for each name that
    // gets this far.
    return e.test([&](int i) -> const Value& { return fields[i]; });
}

std::string repeat(const std::string& part, int n) {
    std::string s;
    s.reserve(part.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        s += part;
    }
    return s;
}

TEST(ExpressionTest, LongRunsOfAndAndOrAreEvaluatedTermByTerm) {
    // Each text ends up with 20000 terms: any runs from A = 0 to A = 19999, all from A > 0 down to
    // A > -19999.
    std::string any = "A = 0";
    std::string all = "A > 0";
    for (int i = 1; i < 20000; ++i) {
        any += " OR A = " + std::to_string(i);
        all += " AND A > " + std::to_string(-i);
    }
    // 19999 satisfies only the last term and 20000 none, so the answer depends on the far end of
    // the chain.
    EXPECT_TRUE(passes(any, 19999));
    EXPECT_TRUE(passes(any, 7));
    EXPECT_FALSE(passes(any, 20000));
    EXPECT_TRUE(passes(all, 1));
    EXPECT_FALSE(passes(all, 0));
    // Mixed, with AND binding tighter than OR.
    EXPECT_TRUE(passes("A = 1 AND B = 2 OR A = 3 AND B = 4", 3, 4));
    // Each pair is half true here, (1 = 1 AND 4 = 2) OR (1 = 3 AND 4 = 4), so neither side holds.
    EXPECT_FALSE(passes("A = 1 AND B = 2 OR A = 3 AND B = 4", 1, 4));
}

TEST(ExpressionTest, DeepOrOverlongTextsAreRefusedWithTheLayersError) {
    // Long sums and products are refused although AND and OR chains of about that length pass
    // above. The last text holds a literal one byte over 1 MiB.
    const std::string cases[] = {
        repeat("(", 10000) + "A = 1" + repeat(")", 10000),
        repeat("NOT ", 20000) + "A = 1",
        "A = " + repeat("-", 20000) + "1",
        "A = " + repeat("- ", 20000) + "1",
        "A = 1" + repeat(" + 1", 20000),
        "A = 2" + repeat(" * 1", 20000),
        "A = '" + std::string((1 << 20) + 1, 'x') + "'",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(Expression::compile(text, resolve), Error);
    }
    // Moderate nesting still works.
    EXPECT_TRUE(passes(repeat("(", 50) + "A = 1" + repeat(")", 50), 1));
    EXPECT_TRUE(passes("NOT NOT NOT (A = 2)", 1));
    EXPECT_TRUE(passes("A = - - -1", -1));
}

TEST(ExpressionTest, NumbersAreReadWholeOrRefused) {
    struct Case {
        const char* text;
        double a;
        bool result;
    } const ok[] = {
        {"A = 9223372036854775807", 9223372036854775807.0, true},
        {"A = 1.25", 1.25, true},
        {"A = .5", 0.5, true},
        {"A = 1.", 1, true},
        {"A = 0.012", 0.012, true},
    };
    // The field is a double, so 9223372036854775807.0 is rounded to 2^63 and must still compare
    // equal to the largest signed 64-bit integer.
    for (const auto& c : ok) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(passes(c.text, c.a), c.result);
    }
    // The first number is one past that largest integer.
    for (const char* bad : {"A = 9223372036854775808", "A = 99999999999999999999999",
                            "A = 1.2.3", "A = 1..2", "A = .", "A = 12abc",
                            "A = 0.0000000000000000000001"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Expression::compile(bad, resolve), Error);
    }
}

TEST(ExpressionTest, LikeTakesAnEscapeForItsWildcards) {
    struct Case {
        const char* text;
        const char* a;
        bool result;
    } const cases[] = {
        {"A LIKE '10\\%%' ESCAPE '\\'", "10% off", true},
        {"A LIKE '10\\%%' ESCAPE '\\'", "100 off", false},
        {"A LIKE 'a!_b' ESCAPE '!'", "a_b", true},
        {"A LIKE 'a!_b' ESCAPE '!'", "axb", false},
        {"A LIKE 'a!!b' ESCAPE '!'", "a!b", true},
        {"A LIKE 'a_b'", "axb", true},
        {"A LIKE '%b%'", "abc", true},
        {"A LIKE 'a%c%e'", "abcde", true},
        {"A LIKE 'a%c%e'", "abcd", false},
    };
    // Once C++ has read the string, the first pattern is 10\%%: a literal percent sign, then any
    // tail. So "100 off" fails at its third character.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(passes(c.text, Value::bytes(c.a)), c.result);
    }
    EXPECT_THROW(Expression::compile("A LIKE 'x' ESCAPE 'ab'", resolve), Error);
    // The escape has nothing after it to protect. Going through passes accepts a refusal at
    // compile or at evaluation.
    EXPECT_THROW(passes("A LIKE 'x!' ESCAPE '!'", Value::bytes("x")), Error);
}

}  // namespace
}  // namespace zx::db
