/*
 * Checks the texts made from numbers, dates and input masks, and the values read back from typed
 * text, against fixed tables and literals. The tests of the Formato suite run once per language
 * listed in the instantiation: the fixture makes that language Qt's default locale before the test
 * body and puts the C locale back afterwards, so one set of expectations has to hold under all
 * three. The input-mask test stands outside that suite and runs once.
 */
#include "platform/ui/formato.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace zx::ui {
namespace {

struct CasoMascara {
    double valor;
    const char* mascara;
    const char* texto;
};

// In a mask the comma asks for thousands dots and the point marks where the decimal comma goes. A
// # with no digit to show prints nothing: 12.3 under "#,##0.##" gives "12,3", and 0.5 under "#.00"
// gives ",50". An empty mask still hides binary noise, so 0.1 + 0.2 reads "0,3".
const CasoMascara kMascaras[] = {
    {1234.5, ",0.00", "1.234,50"},
    {2.675, ",0.00", "2,68"},  // the decimal form rounds, not the binary value
    {-2.675, ",0.00", "-2,68"},
    {1.005, "0.00", "1,01"},
    {-0.004, ",0.00", "0,00"},  // no minus on a zero
    {999.9995, ",0.000", "1.000,000"},
    {0.12345, "0.00000", "0,12345"},
    {0.123456, "0.00000", "0,12346"},
    {12.5, "0", "13"},
    {-12.5, "0", "-13"},
    {12.3, "#,##0.##", "12,3"},
    {12, "#,##0.##", "12"},
    {0.5, "#.00", ",50"},
    {1500, "R$ ,0.00", "R$ 1.500,00"},
    {1e15, ",0.00", "1.000.000.000.000.000,00"},
    {0.1 + 0.2, "", "0,3"},
    {-7.25, "", "-7,25"},
};

struct CasoCasas {
    double valor;
    int casas;
    bool milhar;
    const char* texto;
};

const CasoCasas kCasas[] = {
    {1234.5, 3, true, "1.234,500"},
    {1234567.891, 2, true, "1.234.567,89"},
    {1234567.891, 2, false, "1234567,89"},
    {0.0004, 3, false, "0,000"},
    {2.5, 0, false, "3"},
};

// Under another locale too: the machine's settings must not leak into the texts.
class Formato : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(Formato, NumbersFollowTheMaskWithBrazilianSeparators) {
    for (const auto& c : kMascaras) {
        SCOPED_TRACE(std::string(c.mascara) + " " + std::to_string(c.valor));
        EXPECT_EQ(formataNumero(c.valor, QString::fromLatin1(c.mascara)).toStdString(), c.texto);
    }
    for (const auto& c : kCasas) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(formataNumero(c.valor, c.casas, c.milhar).toStdString(), c.texto);
    }
}

TEST_P(Formato, TypedNumbersAndDatesReadBackTheBrazilianWay) {
    // A dot is read by its place: "1.234" takes it as a thousands mark and gives 1234, while
    // "1234.56" takes it as the decimal point.
    struct {
        const char* texto;
        std::optional<double> valor;
    } const numeros[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56},  {" -3 ", -3.0},
        {"1234.56", 1234.56},  {"1.234", 1234.0},     {"1.234.567", 1234567.0},
        {"", std::nullopt},    {"12a", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const auto& c : numeros) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(leNumero(QString::fromLatin1(c.texto)), c.valor);
    }
    EXPECT_EQ(leData(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_EQ(leData(QStringLiteral("5/3/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(leData(QStringLiteral("29/02/2023")), std::nullopt);
    EXPECT_EQ(leData(QStringLiteral("2024-02-29")), std::nullopt);
    EXPECT_EQ(leData(QStringLiteral("  /  /    ")), std::nullopt);
    EXPECT_EQ(formataData(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(formataDataHora(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
              QStringLiteral("05/03/2024 07:08:09"));
    EXPECT_EQ(formataData(QDate()), QString());
}

INSTANTIATE_TEST_SUITE_P(Locales, Formato,
                         ::testing::Values(QLocale::C, QLocale::English, QLocale::German));

TEST(MascaraEntrada, DigitsAreTypedAndLiteralsKept) {
    EXPECT_EQ(mascaraEntrada(QStringLiteral("##/##/####")), QStringLiteral("99/99/9999;_"));
    // A is itself a mask letter to QLineEdit, so as a literal it needs the backslash.
    EXPECT_EQ(mascaraEntrada(QStringLiteral("##.###-A")), QStringLiteral("99.999-\\A;_"));
    EXPECT_TRUE(mascaraVazia(QStringLiteral("  /  /    "), QStringLiteral("##/##/####")));
    EXPECT_FALSE(mascaraVazia(QStringLiteral("1 /  /    "), QStringLiteral("##/##/####")));
    // QLineEdit::text() leaves out a mask's blanks, so an untouched date arrives as "//" and must
    // count as empty too.
    EXPECT_TRUE(mascaraVazia(QStringLiteral("//"), QStringLiteral("##/##/####")));
}

}  // namespace
}  // namespace zx::ui
