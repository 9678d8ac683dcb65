#include <gtest/gtest.h>

#include "fiscal/xml/gerador.h"

namespace zx::fiscal {
namespace {

// An integer field given a text that is not wholly an integer is written as 0: a number read
// off its first digits ("12abc" as 12) would reach the authority as if it had been typed.
struct CasoInteiroTexto {
    const char* valor;
    const char* xml;
};

const CasoInteiroTexto kInteirosDeTexto[] = {
    {"12abc", "<nECF>000</nECF>"},
    {"1.5", "<nECF>000</nECF>"},
    {"7 8", "<nECF>000</nECF>"},
    {"-", "<nECF>000</nECF>"},
    {" 42 ", "<nECF>042</nECF>"},
    {"+9", "<nECF>009</nECF>"},
};

TEST(GravaCampoInteiroDeTexto, ATextThatIsNotWhollyAnIntegerIsWrittenAsZero) {
    for (const CasoInteiroTexto& c : kInteirosDeTexto) {
        SCOPED_TRACE(c.valor);
        TGerador g;
        g.GravaCampo(fcInteiro, "B20l", "nECF", 3, 3, 1, c.valor, "Numero do ECF");
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
        EXPECT_TRUE(g.ListaDeAlertas.empty());
    }
}

TEST(GravaCampoInteiroDeTexto, AnOptionalFieldGivenSuchATextIsLeftOut) {
    TGerador g;
    g.GravaCampo(fcInteiro, "X27", "qVol", 1, 15, 0, "3 caixas", "Quantidade de volumes");
    EXPECT_EQ(g.ArquivoFormatoXML, "");
    EXPECT_TRUE(g.ListaDeAlertas.empty());
}

}  // namespace
}  // namespace zx::fiscal
