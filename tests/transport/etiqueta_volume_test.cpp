// The volume label as both the goods receipt and the loading control read it.
#include "transport/etiqueta_volume.h"

#include <gtest/gtest.h>

namespace zx::transporte {
namespace {

struct CasoEtiqueta {
    const char* nome;
    QString texto;
    const char *produto, *pedido, *serie, *numero;
    int volume;
};

TEST(EtiquetaVolume, EachLayoutGivesItsFields) {
    const QString produto = QStringLiteral("7891000100013");
    static const CasoEtiqueta casos[] = {
        {"45 digits", QStringLiteral("000000000") + produto + "0000012345" + "001" + "0004567" + "003", "7891000100013",
         "12345", "1", "4567", 3},
        {"42 digits", QStringLiteral("000000000") + produto + "0012345" + "001" + "0004567" + "003", "7891000100013", "12345",
         "1", "4567", 3},
        {"33 digits", produto + "0012345" + "001" + "0004567" + "003", "7891000100013", "12345", "1", "4567", 3},
        {"33 digits, volume 120", produto + "0012345" + "002" + "0000010" + "120", "7891000100013", "12345", "2", "10",
         120},
        // A letter among the nine zeros: the digits count 44 and take the short layout, the product
        // still comes from the text as read, whose trimmed length is 45.
        {"letter in a 45-character text", QStringLiteral("0000A0000") + produto + "0000012345" + "001" + "0004567" + "003",
         "7891000100013", "10001", "300", "1234", 3},
        {"blanks around", QStringLiteral("  ") + produto + "0012345" + "001" + "0004567" + "003 ", "  78910001000",
         "12345", "1", "4567", 3},
    };
    for (const CasoEtiqueta& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto e = le_etiqueta_volume(c.texto);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->produto, QString::fromLatin1(c.produto).rightJustified(13, QLatin1Char('0')));
        EXPECT_EQ(e->pedido, QString::fromLatin1(c.pedido));
        EXPECT_EQ(e->serie, QString::fromLatin1(c.serie));
        EXPECT_EQ(e->numero, QString::fromLatin1(c.numero));
        EXPECT_EQ(e->volume, c.volume);
        EXPECT_EQ(e->lido, CodigoLidoEtiqueta(c.texto));
        EXPECT_FALSE(e->lido.contains(QLatin1Char(' ')));
    }
}

TEST(EtiquetaVolume, CodesTooShortForASeriesAndNumberAreRefused) {
    for (const QString& texto : {QStringLiteral("7891000100013"), QStringLiteral("123"), QStringLiteral("78910001000130012345001"),
                                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_FALSE(le_etiqueta_volume(texto).has_value());
    }
    EXPECT_EQ(mensagem_etiqueta_invalida(QStringLiteral(" 7891000100013 ")),
              QStringLiteral("Código de barras inválido: 7891000100013"));
    // A short text is padded to 13 before the digits are kept.
    EXPECT_EQ(CodigoLidoEtiqueta(QStringLiteral("123")), QStringLiteral("0000000000123"));
}

}  // namespace
}  // namespace zx::transporte
