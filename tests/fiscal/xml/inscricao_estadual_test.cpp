// State registrations: the published example of every state, and each with its check digit
// changed; through the fiscal routine, which reads the shared rules.
#include <gtest/gtest.h>

#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {
namespace {

// One row per number format, so a state with several formats has several rows. digitoTrocado is
// the same number with only its check digit altered, so a refusal can come from nothing else.
struct InscricaoExemplo {
    const char* uf;
    const char* valida;
    const char* digitoTrocado;
};

// The altered digit is the last character, except in SP's P- row, where it stands before the
// slash: 3 becomes 4 and 002 stays.
const InscricaoExemplo kInscricoes[] = {
    {"AC", "01.004.823/001-12", "01.004.823/001-13"},
    {"AL", "24000004-8", "24000004-9"},
    {"AP", "03.012.345-9", "03.012.345-0"},
    {"AM", "99.999.999-0", "99.999.999-1"},
    {"BA", "123456-63", "123456-64"},
    {"BA", "1000003-06", "1000003-07"},
    {"CE", "06000001-5", "06000001-6"},
    {"DF", "07.300.001.001-09", "07.300.001.001-08"},
    {"ES", "99999999-0", "99999999-1"},
    {"GO", "10.987.654-7", "10.987.654-8"},
    {"MA", "12000038-5", "12000038-6"},
    {"MT", "0013000001-9", "0013000001-8"},
    {"MS", "28.312.360-5", "28.312.360-6"},
    {"MG", "062.307.904/0081", "062.307.904/0082"},
    {"PA", "15-999999-5", "15-999999-6"},
    {"PB", "06000001-5", "06000001-6"},
    {"PR", "123.45678-50", "123.45678-51"},
    {"PE", "0321418-40", "0321418-41"},
    {"PE", "18.1.001.0000004-9", "18.1.001.0000004-8"},
    {"PI", "19.301.656-7", "19.301.656-8"},
    {"RJ", "99.999.99-3", "99.999.99-4"},
    {"RN", "20.040.040-1", "20.040.040-2"},
    {"RN", "20.0.040.040-0", "20.0.040.040-1"},
    {"RO", "101.62521-3", "101.62521-4"},
    {"RO", "0000000062521-3", "0000000062521-4"},
    {"RR", "24006628-1", "24006628-2"},
    {"RS", "224/3658792", "224/3658793"},
    {"SC", "251.040.852", "251.040.853"},
    {"SP", "110.042.490.114", "110.042.490.115"},
    {"SP", "P-01100424.3/002", "P-01100424.4/002"},
    {"SE", "27123456-3", "27123456-4"},
    {"TO", "29.01.022783-6", "29.01.022783-7"},
};

// EXPECT rather than ASSERT lets the loop go on after a failing row, and the trace names the state
// and number.
TEST(InscricaoEstadual, EveryStatesExampleIsValidAndAChangedDigitIsNot) {
    for (const InscricaoExemplo& c : kInscricoes) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.valida);
        EXPECT_TRUE(ValidaInscricaoEstadual(c.valida, c.uf));
        EXPECT_FALSE(ValidaInscricaoEstadual(c.digitoTrocado, c.uf));
    }
}

TEST(InscricaoEstadual, AnotherStatesNumberLettersAndPrefixesAreRefused) {
    EXPECT_FALSE(ValidaInscricaoEstadual("110.042.490.114", "RS"));  // SP's number
    // The number is valid for SP, so only the unknown state code can cause the refusal.
    EXPECT_FALSE(ValidaInscricaoEstadual("110.042.490.114", "XX"));
    // SP's valid example with a letter in place of its last digit.
    EXPECT_FALSE(ValidaInscricaoEstadual("11004249011A", "SP"));
    // An empty number is refused; it does not count as exempt.
    EXPECT_FALSE(ValidaInscricaoEstadual("", "SP"));
    // Right digit, wrong prefix: Pará numbers begin with 15.
    EXPECT_FALSE(ValidaInscricaoEstadual("16-999999-8", "PA"));
    // The same digits pass here, which proves the check digit right: weights 9 down to 2 over
    // 16999999 give 300, 300 mod 11 is 3, and 11 - 3 = 8. PA's refusal above therefore rests on
    // the prefix.
    EXPECT_TRUE(ValidaInscricaoEstadual("16-999999-8", "SC"));
    // The word for exempt stands in for a number, and neither it nor the state code needs
    // capitals.
    EXPECT_TRUE(ValidaInscricaoEstadual("isento", "mg"));
    // Outer blanks are ignored and punctuation is optional: this is the table's 251.040.852.
    EXPECT_TRUE(ValidaInscricaoEstadual(" 251040852 ", "SC"));

    EXPECT_EQ(EscolheVariant(true, 1, 2), 1);
    // The explicit type makes the result a std::string, compared by content and not by pointer.
    EXPECT_EQ(EscolheVariant<std::string>(false, "a", "b"), "b");
}

}  // namespace
}  // namespace zx::fiscal
