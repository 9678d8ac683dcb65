/*
 * Checks the TXT layout templates and the TXT image the writer makes from them. One test loads the
 * template of each version and compares its line count, a piece it must hold and a piece it must
 * lack. The other adapts the example document to a version, writes it with the TXT option on and
 * compares the result with a fixture file. Both are driven by tables, so a new version needs a row
 * in each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_layout_txt.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {
namespace {

// Counts line ends, not lines: text after the last CR LF adds nothing. The step of 2 moves past
// the pair just found.
size_t Linhas(const std::string& t) {
    size_t n = 0;
    for (size_t p = 0; (p = t.find("\r\n", p)) != std::string::npos; p += 2)
        ++n;
    return n;
}

struct CasoModelo {
    const char* versao;
    size_t linhas;
    const char* contem;
    const char* naoContem;
};

// The 3.10 piece runs from W02 into W04C, so it fixes their order as well as their text.
const CasoModelo kModelos[] = {
    {"4.00", 122, "<B01>     A|4.00|^ID^\r\n", "<W04C>"},
    {"3.10", 118,
     "<W02>   W02|VBC¨|VICMS¨|VICMSDESON¨|VBCST¨|VST¨|VPROD¨|VFRETE¨|VSEG¨|VDESC¨|VII¨|"
     "VIPI¨|VPIS¨|VCOFINS¨|VOUTRO¨|VNF¨|VTOTTRIB¨\r\n<W04C> W04C|VFCPUFDEST¨\r\n",
     "YA09"},
    {"2.00", 105, "<B01>       NOTA FISCAL|1\r\n<B01>     A|2.00|^ID^\r\n", "<W04C>"},
    {"1.10", 87, "<L01>   L01|CPRODANP¨|CODIF¨|QTEMP¨\r\n", "B20J"},
};

TEST(LayoutTXT, EachVersionHasItsTemplateUpperCased) {
    for (const CasoModelo& c : kModelos) {
        SCOPED_TRACE(c.versao);
        std::string t = CarregaLayoutTXT(c.versao);
        EXPECT_EQ(Linhas(t), c.linhas);
        EXPECT_NE(t.find(c.contem), std::string::npos);
        EXPECT_EQ(t.find(c.naoContem), std::string::npos);
        // Only the letters a to z are ruled out; bytes outside ASCII, such as those of the ¨
        // marks, pass.
        for (char ch : t)
            EXPECT_FALSE(ch >= 'a' && ch <= 'z');
    }
    EXPECT_EQ(CarregaLayoutTXT("4.00").rfind("<B>       NOTA FISCAL|1\r\n", 0), 0u);
    // The version is matched as exact text: "4.0" finds nothing although "4.00" exists.
    for (const char* v : {"3.00", "4.0", ""})
        EXPECT_EQ(CarregaLayoutTXT(v), "") << v;
}

// The TXT image of the example document, against a file written by hand from the template of
// its layout version.
struct ImagemEsperada {
    double versao;
    const char* arquivo;
};

const ImagemEsperada kImagens[] = {
    {4.0, "nfe_400.txt"},
    {3.1, "nfe_310.txt"},
    {2.0, "nfe_200.txt"},
    {1.1, "nfe_110.txt"},
};

// Binary mode keeps the CR LF pairs, which the byte-for-byte comparison needs.
std::string LeFixture(const std::string& nome) {
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    std::ifstream f(std::string(dir ? dir : ".") + "/tests/fixtures/nfe/txt/" + nome,
                    std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(LayoutTXT, TheImageOfADocumentMatchesTheOneWrittenFromItsTemplate) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    for (const ImagemEsperada& c : kImagens) {
        SCOPED_TRACE(c.arquivo);
        auto nfe = NFeExemplo();
        AdaptaLayout(*nfe, c.versao);
        TNFeW w(*nfe);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.MontaXML();
        std::string esperado = LeFixture(c.arquivo);
        // A fixture that can't be opened reads as empty, so this tells a missing file from a wrong
        // image.
        ASSERT_FALSE(esperado.empty());
        EXPECT_EQ(w.Gerador.ArquivoFormatoTXT, esperado);
    }
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
}

}  // namespace
}  // namespace zx::fiscal
