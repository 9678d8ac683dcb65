/*
 * Checks that MDF-e codes convert between text and enumeration, and that a manifest writes its
 * version attribute with two decimals. The conversions from text or number report success through
 * a bool passed by reference and return a fallback value when they fail, so the tests look at
 * both.
 */
#include <gtest/gtest.h>

#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/mdfe/mdfe.h"

namespace zx::fiscal::mdfe {

TEST(ConversaoMDFe, CodigosEmAmbosOsSentidos) {
    struct Caso {
        const char* texto;
        bool ok;
        TModoTransporteMDFe modal;
    };
    for (const Caso& c : {Caso{"3", true, moAquaviario}, Caso{"4", true, moFerroviario},
                          Caso{"9", false, moRodoviario}, Caso{"", false, moRodoviario}}) {
        // Preset to the opposite of what is expected, so a conversion that forgets to write ok
        // fails the test.
        bool ok = !c.ok;
        EXPECT_EQ(TextoParaModalMDFe(ok, c.texto), c.modal) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
    bool ok = false;
    EXPECT_EQ(ServicoParaLayoutMDFe(ok, "mdferecepcao"), LayMDFeRecepcao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LayoutMDFeParaServico(LayMDFeConsulta), "MDFeConsultaProtocolo");
    EXPECT_EQ(VersaoModalMDFeParaTexto(ve300, moFerroviario), "3.00");
    EXPECT_EQ(VersaoModalMDFeParaTexto(ve100, moAereo), "1.00");
    // The version has to match exactly: 3.1 is refused and falls back to ve100, while 3.0 gives
    // ve300.
    EXPECT_EQ(DoubleParaVersaoMDFe(ok, 3.1), ve100);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DoubleParaVersaoMDFe(ok, 3.0), ve300);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LayoutMDFeParaSchema(LayMDFeRecepcaoSinc), schMDFe);
    EXPECT_EQ(SchemaMDFeParaTexto(schmdfeModalRodoviario), "mdfeModalRodoviario");
    EXPECT_EQ(SchemaMDFeParaTexto(schconsReciMDFe), "consReciMDFe");
    EXPECT_EQ(ResponsavelSeguroMDFeParaDescricao(rsTomadorServico), "TOMADOR SERVICO");
    EXPECT_EQ(TipoTransportadorMDFeParaTexto(ttNenhum), "0");
    EXPECT_EQ(TipoEmitenteMDFeParaTexto(teTranspCTeGlobalizado), "3");
    // Registered for the document kind "MDFe" in the shared registry.
    EXPECT_EQ(TextoParaTipoEventoMDFe(ok, "110112"), tevEncerramento);
    EXPECT_EQ(TextoParaTipoEvento(ok, "110115", "MDFe"), tevInclusaoDFe);
    EXPECT_TRUE(ok);
    // An unknown event code gives tevNaoMapeado instead of some real event.
    EXPECT_EQ(TextoParaTipoEvento(ok, "-99999", "MDFe"), tevNaoMapeado);
}

TEST(ConversaoMDFe, VersaoDoManifestoNoAtributo) {
    TMDFe m;
    EXPECT_EQ(m.infMDFe.ObtemVersaoTexto(), "versao=\"1.00\"");
    m.infMDFe.versao = 3;
    EXPECT_EQ(m.infMDFe.ObtemVersaoTexto(), "versao=\"3.00\"");
    // The number is printed as it stands and not matched to a known version, so 3.1 gives "3.10"
    // here although DoubleParaVersaoMDFe refuses it.
    m.infMDFe.versao = 3.1;
    EXPECT_EQ(m.infMDFe.ObtemVersaoTexto(), "versao=\"3.10\"");
    EXPECT_EQ(m.ide.indCanalVerde, iuzNao);
    EXPECT_EQ(m.ide.indCarregaPosterior, iuzNao);
    EXPECT_TRUE(m.procMDFe.nProt.empty());
}

}  // namespace zx::fiscal::mdfe
