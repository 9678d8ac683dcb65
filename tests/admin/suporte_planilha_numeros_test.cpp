// Numbers and cells of the suppliers', carriers' and marketplaces' sheets: what people type the
// Brazilian way (and the point alone as the decimal mark) is read, anything else refused with
// the sheet's own row and column named.

#include "admin/suporte/planilha_reparo.h"
#include "common/planilha.h"

#include <gtest/gtest.h>

#include <optional>

namespace zx::test {
namespace {

using admin::suporte::ErroCelula;
using admin::suporte::le_numero_brasileiro;
using admin::suporte::letra_coluna;
using admin::suporte::numero_celula;

struct CasoNumero {
    const char* texto;
    std::optional<double> valor;
};

TEST(PlanilhaNumeros, LeNumerosComoSaoDigitados) {
    const CasoNumero casos[] = {
        {"12.5", 12.5},         {"12,50", 12.5},          {"1.234,56", 1234.56},
        {"1.234.567,8", 1234567.8}, {"0,5", 0.5},         {",5", 0.5},
        {"  7 ", 7.0},          {"-3,25", -3.25},         {"1.234", 1.234},
        {"100", 100.0},         {"0", 0.0},
        {"", std::nullopt},     {"abc", std::nullopt},    {"R$ 12,50", std::nullopt},
        {"1,2,3", std::nullopt}, {"1.2.3", std::nullopt}, {"12,", std::nullopt},
        {"1.23,4", std::nullopt}, {"1234.567,8", std::nullopt}, {"1,234.56", std::nullopt},
        {"-", std::nullopt},    {"12a", std::nullopt},    {"1 234", std::nullopt},
    };
    for (const CasoNumero& c : casos) {
        const auto lido = le_numero_brasileiro(QString::fromUtf8(c.texto));
        ASSERT_EQ(lido.has_value(), c.valor.has_value()) << c.texto;
        if (c.valor) {
            EXPECT_DOUBLE_EQ(*lido, *c.valor) << c.texto;
        }
    }
}

TEST(PlanilhaNumeros, CelulaRecusadaNomeiaLinhaEColunaDaPlanilha) {
    EXPECT_EQ(letra_coluna(0), QStringLiteral("A"));
    EXPECT_EQ(letra_coluna(5), QStringLiteral("F"));
    EXPECT_EQ(letra_coluna(25), QStringLiteral("Z"));
    EXPECT_EQ(letra_coluna(26), QStringLiteral("AA"));
    EXPECT_EQ(letra_coluna(701), QStringLiteral("ZZ"));
    EXPECT_EQ(letra_coluna(702), QStringLiteral("AAA"));

    Planilha p;
    p.linhas = 12;
    p.colunas = 6;
    p.celulas.assign(72, QString());
    p.celulas[11 * 6 + 5] = QStringLiteral("doze");
    p.celulas[2 * 6 + 1] = QStringLiteral("1.234,56");
    EXPECT_DOUBLE_EQ(numero_celula(p, 1, 2), 1234.56);
    EXPECT_DOUBLE_EQ(numero_celula(p, 0, 0, 0.0), 0.0);
    try {
        numero_celula(p, 5, 11);
        FAIL() << "a word read as a number";
    } catch (const ErroCelula& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Linha 12, coluna F: valor inválido."));
    }
    // Empty without a default is refused too, and a read past the sheet is empty.
    EXPECT_THROW(numero_celula(p, 0, 0), ErroCelula);
    EXPECT_THROW(numero_celula(p, 2, 40), ErroCelula);
}

}  // namespace
}  // namespace zx::test
