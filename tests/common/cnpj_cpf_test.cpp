// CPF and CNPJ check digits and their formatted forms.

#include "common/cnpj_cpf.h"
#include "common/uglobal.h"

namespace zx {
namespace {

TEST(CnpjCpfTest, CheckDigitsAndFormattedForms) {
    struct Caso {
        const char* texto;
        bool valido;
        const char* formatado;  // texto_retorno afterwards; null: left as it was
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
        {"1122233300018", false, nullptr},            // 13 digits
        {"", false, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        texto_retorno = QStringLiteral("ANTES");
        EXPECT_EQ(valida_formata_cpf_cnpj(QString::fromLatin1(c.texto)), c.valido);
        EXPECT_EQ(texto_retorno, c.formatado ? QString::fromLatin1(c.formatado) : QStringLiteral("ANTES"));
    }
    EXPECT_TRUE(valida_cnpj(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(valida_cnpj(QStringLiteral("11.222.333/0001-8X")));
    EXPECT_FALSE(valida_cpf(QStringLiteral("529.982.247-25")));  // digits only
    EXPECT_EQ(formata_cpf(QStringLiteral("123")), QStringLiteral("123"));
}

}  // namespace
}  // namespace zx
