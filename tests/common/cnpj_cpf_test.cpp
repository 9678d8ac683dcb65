// CPF and CNPJ check digits and their formatted forms.

#include "common/cnpj_cpf.h"
#include "common/uglobal.h"

namespace zx {
namespace {

TEST(CnpjCpfTest, CheckDigitsAndFormattedForms) {
    struct Caso {
        const char* texto;
        bool valido;
        const char* formatado;  // texto_retorno afterwards
    };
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
        texto_retorno = QStringLiteral("ANTES");
        EXPECT_EQ(valida_formata_cpf_cnpj(QString::fromLatin1(c.texto)), c.valido);
        EXPECT_EQ(texto_retorno, QString::fromLatin1(c.formatado));
    }
    EXPECT_TRUE(valida_cnpj(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(valida_cnpj(QStringLiteral("11.222.333/0001-8X")));
    EXPECT_FALSE(valida_cpf(QStringLiteral("529.982.247-25")));  // digits only
    EXPECT_EQ(formata_cpf(QStringLiteral("123")), QStringLiteral("123"));
}

TEST(CnpjCpfTest, DigitChecksFormatsAndStateRegistration) {
    EXPECT_TRUE(valida_digito_cpf(QStringLiteral("111.444.777-35")));
    EXPECT_FALSE(valida_digito_cpf(QStringLiteral("111.444.777-36")));
    EXPECT_FALSE(valida_digito_cpf(QStringLiteral("11.222.333/0001-81")));  // not 11 digits
    EXPECT_TRUE(valida_digito_cnpj(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(valida_digito_cnpj(QStringLiteral("11 222 333 0001 81")));
    EXPECT_FALSE(valida_digito_cnpj(QStringLiteral("11.222.333/0001-82")));
    EXPECT_FALSE(valida_digito_cnpj(QStringLiteral("111.444.777-35")));

    EXPECT_EQ(formata_cnpj_cpf(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(formata_cnpj_cpf(QStringLiteral("111.444.777-35")), QStringLiteral("111.444.777-35"));
    // 13 digits take the CPF layout; the last two are dropped.
    EXPECT_EQ(formata_cnpj_cpf(QStringLiteral("1114447773599")), QStringLiteral("111.444.777-35"));

    // One set of state rules with the fiscal documents: São Paulo's two check digits.
    EXPECT_TRUE(valida_inscricao_estadual(QStringLiteral("sp"), QStringLiteral("110.042.490.114")));
    EXPECT_FALSE(valida_inscricao_estadual(QStringLiteral("SP"), QStringLiteral("110.042.490.115")));
    EXPECT_FALSE(valida_inscricao_estadual(QStringLiteral("XX"), QStringLiteral("110.042.490.114")));
}

}  // namespace
}  // namespace zx
