// Amounts in words and the two cheque lines.

#include "common/extenso.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

struct CasoExtenso {
    double valor;
    const char* texto;
};

const CasoExtenso kCasosExtenso[] = {
    {1234.56, "um mil, duzentos e trinta e quatro reais, e cinquenta e seis centavos."},
    {1.00, "  um real."},
    {0.01, "um centavo."},
    {2000.00, "dois mil reais."},
    {1000.50, "um mil reais, e cinquenta centavos."},
    {100.00, "  cem reais."},
    {1100.00, "um mil,   cem reais."},
    {1001.00, "um mil,   um reais."},
    {15.15, "quinze reais, e quinze centavos."},
    {999999.99, "novecentos e noventa e nove mil, novecentos e noventa e nove reais, e noventa "
                "e nove centavos."},
    // The decimal form rounds half away from zero before the words are taken.
    {12.345, "doze reais, e trinta e cinco centavos."},
    {0.0, ""},
};

TEST(Extenso, WritesAmountsInWords) {
    for (const CasoExtenso& c : kCasosExtenso) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(escreve_valor_extenso(c.valor), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(escreve_centena_extenso(QStringLiteral("000")), QString());
    EXPECT_EQ(escreve_centena_extenso(QStringLiteral("117")), QStringLiteral("cento e dezessete"));
}

TEST(Extenso, OutOfRangeShowsTheMessageAndGivesNothing) {
    for (double v : {1000000.0, -0.01}) {
        test::messages().shown.clear();
        EXPECT_EQ(escreve_valor_extenso(v), QString());
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_TRUE(test::messages().shown[0].text.startsWith(
            QStringLiteral("O valor está fora do intervalo permitido.")));
    }
}

TEST(Extenso, ChequeLinesAreFilledWithAsterisks) {
    monta_extenso_cheque(0.01);
    EXPECT_EQ(extenso_cheque_linha_1.size(), 79);
    EXPECT_TRUE(extenso_cheque_linha_1.startsWith(QStringLiteral("um centavo. * *")));
    EXPECT_EQ(extenso_cheque_linha_2, QStringLiteral(" *").repeated(74));

    monta_extenso_cheque(999999.99);
    EXPECT_EQ(extenso_cheque_linha_1, extenso_cheque.left(44));
    EXPECT_EQ(extenso_cheque_linha_2.left(extenso_cheque.size() - 44), extenso_cheque.mid(44));
}

}  // namespace
}  // namespace zx
