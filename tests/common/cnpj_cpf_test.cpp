// CPF and CNPJ check digits and their formatted forms.

#include "common/cnpj_cpf.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"

#include <string>

namespace zx {
namespace {

// valida_formata_cpf_cnpj answers in two places: the return value says whether the number closes,
// and the global texto_retorno receives the formatted text even when it does not.
TEST(CnpjCpfTest, CheckDigitsAndFormattedForms) {
    struct Caso {
        const char* texto;
        bool valido;
        const char* formatado;  // texto_retorno afterwards
    };
    // The digits come from weighted sums modulo 11. For 529982247 with weights 10 to 2 the sum is
    // 295, remainder 9, digit 11 - 9 = 2; with that 2 added and weights 11 to 2 it is 347,
    // remainder 6, digit 5. A remainder below 2 gives 0: 100000001 sums 12, remainder 1. Layout
    // follows the count alone, 11 or 14 digits, so wrong numbers are formatted too; other lengths
    // come back as digits without separators.
    const Caso casos[] = {
        {"529.982.247-25", true, "529.982.247-25"},
        {"52998224725", true, "529.982.247-25"},
        {"52998224724", false, "529.982.247-24"},    // last digit wrong
        {"52998224735", false, "529.982.247-35"},    // first check digit wrong
        {"11111111111", false, "111.111.111-11"},    // digits repeated
        {"10000000108", true, "100.000.001-08"},     // remainder 1: check digit 0
        {"11.222.333/0001-81", true, "11.222.333/0001-81"},
        {"11222333000181", true, "11.222.333/0001-81"},
        {"11222333000182", false, "11.222.333/0001-82"},
        {"11222333000191", false, "11.222.333/0001-91"},
        {"00000000000000", false, "00.000.000/0000-00"},
        {"1122233300018", false, "1122233300018"},    // 13 digits: the bare digits
        {"112.223.330.001", false, "112223330001"},  // 12 digits
        {"", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The global keeps its value between calls. A marker no case expects shows that each call
        // overwrites it, including the empty text, which must leave it empty.
        texto_retorno = QStringLiteral("ANTES");
        EXPECT_EQ(valida_formata_cpf_cnpj(QString::fromLatin1(c.texto)), c.valido);
        EXPECT_EQ(texto_retorno, QString::fromLatin1(c.formatado));
    }
    EXPECT_TRUE(valida_cnpj(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(valida_cnpj(QStringLiteral("11.222.333/0001-8X")));
    // Unlike valida_cnpj just above, which takes the usual punctuation, valida_cpf refuses a
    // number that would be right without its dots and hyphen.
    EXPECT_FALSE(valida_cpf(QStringLiteral("529.982.247-25")));  // digits only
    // Too short to be a CPF, so it is handed back as it came rather than padded or partly
    // punctuated.
    EXPECT_EQ(formata_cpf(QStringLiteral("123")), QStringLiteral("123"));
}

TEST(CnpjCpfTest, DigitChecksFormatsAndStateRegistration) {
    EXPECT_TRUE(valida_digito_cpf(QStringLiteral("111.444.777-35")));
    EXPECT_FALSE(valida_digito_cpf(QStringLiteral("111.444.777-36")));
    // The number itself is a valid CNPJ; each check accepts its own count of digits, so neither
    // takes the other's documents.
    EXPECT_FALSE(valida_digito_cpf(QStringLiteral("11.222.333/0001-81")));  // not 11 digits
    EXPECT_TRUE(valida_digito_cnpj(QStringLiteral("11.222.333/0001-81")));
    // Blanks are accepted as separators here, which valida_cnpj does not do.
    EXPECT_TRUE(valida_digito_cnpj(QStringLiteral("11 222 333 0001 81")));
    EXPECT_FALSE(valida_digito_cnpj(QStringLiteral("11.222.333/0001-82")));
    EXPECT_FALSE(valida_digito_cnpj(QStringLiteral("111.444.777-35")));

    EXPECT_EQ(formata_cnpj_cpf(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(formata_cnpj_cpf(QStringLiteral("111.444.777-35")), QStringLiteral("111.444.777-35"));
    // 13 digits take the CPF layout; the last two are dropped.
    EXPECT_EQ(formata_cnpj_cpf(QStringLiteral("1114447773599")), QStringLiteral("111.444.777-35"));

    // One set of state rules with the fiscal documents: São Paulo's two check digits.
    EXPECT_TRUE(valida_inscricao_estadual(QStringLiteral("sp"), QStringLiteral("110.042.490.114")));
    // The last digit is the wrong one: the first eleven digits, weighted, sum 125, which leaves 4
    // modulo 11, so 114 closes and 115 does not. The state may be in small letters, and an unknown
    // one such as XX refuses the number.
    EXPECT_FALSE(valida_inscricao_estadual(QStringLiteral("SP"), QStringLiteral("110.042.490.115")));
    EXPECT_FALSE(valida_inscricao_estadual(QStringLiteral("XX"), QStringLiteral("110.042.490.114")));
}

// The shared routines and the fiscal documents judge a number alike: each entry point keeps the
// forms it takes (separators, blanks), the check digits are one rule.
TEST(CnpjCpfTest, SharedRoutinesAndFiscalDocumentsJudgeNumbersAlike) {
    // One column per entry point, in the order in which the loop below calls them. A new column
    // has to be added to every row, because the rows are filled by position.
    struct Caso {
        const char* texto;
        // valida_cpf, valida_digito_cpf, ValidaNumeroCPF
        bool cpf, digito_cpf, fiscal_cpf;
        // valida_cnpj, valida_digito_cnpj, ValidaNumeroCNPJ
        bool cnpj, digito_cnpj, fiscal_cnpj;
        // ValidaNumeroCNPJouCPF, valida_formata_cpf_cnpj
        bool fiscal_um_ou_outro, formata;
    };
    // Rows repeat a number in several spellings to fix what each entry point tolerates. valida_cpf
    // wants bare digits; ValidaNumeroCPF also takes dots, hyphen and outer blanks but not a slash;
    // valida_digito_cpf accepts all of these. For the CNPJ it is ValidaNumeroCNPJ that wants bare
    // digits, so the punctuated 11.222.333/0001-81 is false there and in ValidaNumeroCNPJouCPF. A
    // number with wrong digits is false in every column.
    const Caso casos[] = {
        {"52998224725", true, true, true, false, false, false, true, true},
        {"529.982.247-25", false, true, true, false, false, false, true, true},
        {" 52998224725 ", false, true, true, false, false, false, true, true},
        {"529.982.247/25", false, true, false, false, false, false, false, true},
        {"111.444.777-35", false, true, true, false, false, false, true, true},
        {"10000000108", true, true, true, false, false, false, true, true},
        {"10000003700", true, true, true, false, false, false, true, true},  // both remainders < 2
        {"52998224724", false, false, false, false, false, false, false, false},
        {"52998224735", false, false, false, false, false, false, false, false},
        {"11111111111", false, false, false, false, false, false, false, false},
        {"000.000.000-00", false, false, false, false, false, false, false, false},
        {"5299822472", false, false, false, false, false, false, false, false},
        {"529982247250", false, false, false, false, false, false, false, false},
        {"52998224A25", false, false, false, false, false, false, false, false},
        {"11222333000181", false, false, false, true, true, true, true, true},
        {"11.222.333/0001-81", false, false, false, true, true, false, false, true},
        {"11 222 333 0001 81", false, false, false, false, true, false, false, true},
        {"84226100000120", false, false, false, true, true, true, true, true},
        {"11444777000161", false, false, false, true, true, true, true, true},
        {"10000017000100", false, false, false, true, true, true, true, true},
        {"11222333000182", false, false, false, false, false, false, false, false},
        {"11222333000191", false, false, false, false, false, false, false, false},
        {"11.222.333/0001-91", false, false, false, false, false, false, false, false},
        {"11111111111111", false, false, false, false, false, false, false, false},
        {"00.000.000/0000-00", false, false, false, false, false, false, false, false},
        {"1122233300018", false, false, false, false, false, false, false, false},
        {"112223330001811", false, false, false, false, false, false, false, false},
        {"11.222.333/0001-8X", false, false, false, false, false, false, false, false},
        {"", false, false, false, false, false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(valida_cpf(t), c.cpf);
        EXPECT_EQ(valida_digito_cpf(t), c.digito_cpf);
        EXPECT_EQ(fiscal::ValidaNumeroCPF(c.texto), c.fiscal_cpf);
        EXPECT_EQ(valida_cnpj(t), c.cnpj);
        EXPECT_EQ(valida_digito_cnpj(t), c.digito_cnpj);
        EXPECT_EQ(fiscal::ValidaNumeroCNPJ(c.texto), c.fiscal_cnpj);
        EXPECT_EQ(fiscal::ValidaNumeroCNPJouCPF(c.texto), c.fiscal_um_ou_outro);
        EXPECT_EQ(valida_formata_cpf_cnpj(t), c.formata);
    }

    // Of the hundred endings of a number, one closes it, the same one for both.
    struct Varredura {
        // `base` is the number without its two check digits, 9 for a CPF or 12 for a CNPJ. The two
        // pointers must be of the same kind of document as the base.
        const char* base;
        bool (*comum)(const QString&);
        bool (*fiscal)(std::string_view);
    };
    const Varredura varreduras[] = {
        {"529982247", valida_cpf, fiscal::ValidaNumeroCPF},
        {"111444777", valida_cpf, fiscal::ValidaNumeroCPF},
        {"000000001", valida_cpf, fiscal::ValidaNumeroCPF},
        {"987654321", valida_cpf, fiscal::ValidaNumeroCPF},
        {"112223330001", valida_cnpj, fiscal::ValidaNumeroCNPJ},
        {"842261000001", valida_cnpj, fiscal::ValidaNumeroCNPJ},
        {"000000010001", valida_cnpj, fiscal::ValidaNumeroCNPJ},
        {"999888777666", valida_cnpj, fiscal::ValidaNumeroCNPJ},
    };
    for (const Varredura& v : varreduras) {
        int validos = 0;
        for (int dv = 0; dv < 100; ++dv) {
            // Endings below ten need the leading zero: 7 must give "07", or the number would be
            // one digit short and be refused for its length.
            const std::string n = v.base + std::string(dv < 10 ? "0" : "") + std::to_string(dv);
            SCOPED_TRACE(n);
            EXPECT_EQ(v.comum(QString::fromStdString(n)), v.fiscal(n));
            validos += v.fiscal(n) ? 1 : 0;
        }
        // Both functions agreed on each ending above, so counting one of them is enough. The base
        // fixes both digits, so just one ending can pass, 25 for 529982247. No base here is a
        // single repeated digit, which would be refused whatever its ending.
        EXPECT_EQ(validos, 1) << v.base;
    }
}

}  // namespace
}  // namespace zx
