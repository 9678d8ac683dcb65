// Manifests as other issuers write them: prefixes, Latin-1, CDATA, comments, repeated groups and
// the bare document read to the same values; what cannot be read is refused with the reason.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/xml/fixtures_leitura.h"

namespace zx::fiscal::mdfe {
// Named: its helpers share names with the reader tests batched with it.
namespace emissores {

// Base document for the cases below that change one thing: they cut or edit this text, so a
// failure points at that edit alone.
std::string Plano() {
    return FixtureDeLeitura("mdfe/emissores/plano.xml");
}

// Flattens the fields under test into one string, so a failure shows them side by side in a single
// comparison. Each unloading town becomes its name, its CT-e count and its NF-e count, joined by
// commas: a town with one CT-e and no NF-e gives CURITIBA:1/0.
std::string ResumoMDFe(const TMDFe& m) {
    std::string municipios;
    for (size_t i = 0; i < m.infDoc.infMunDescarga.Count(); ++i) {
        const auto& d = m.infDoc.infMunDescarga[i];
        municipios += (i ? "," : "") + d.xMunDescarga + ":" + std::to_string(d.infCTe.Count()) +
                      "/" + std::to_string(d.infNFe.Count());
    }
    return "cMDF=" + std::to_string(m.ide.cMDF) + "|emit=" + m.emit.xNome +
           "|placa=" + m.rodo.veicTracao.placa + "|descarga=" + municipios +
           "|qCarga=" + FormataDouble(m.tot.qCarga, 4) + "|infCpl=" + m.infAdic.infCpl +
           "|qr=" + m.infMDFeSupl.qrCodMDFe + "|nProt=" + m.procMDFe.nProt;
}

// Has to stay above the table: the table copies it and edits it during static initialisation,
// which follows the order of definition within a source file.
const std::string kPlanoMDFe =
    "cMDF=12345678|emit=TRANSP & CIA|placa=ABC1D23|descarga=CURITIBA:1/0|qCarga=12.3456"
    "|infCpl=|qr=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2"
    "|nProt=935190000000001";

// Derives an expected summary from the plain one, so a case states just the value its edit changes
// and still checks that the other values stay as they were.
std::string ComPlanoMDFe(std::string_view de, std::string_view para) {
    return TrocaNaFixture(kPlanoMDFe, de, para);
}

struct CasoEmissorMDFe {
    const char* nome;
    // A function, not a ready string, so the fixture is read while the test runs and not while the
    // table is being initialised.
    std::function<std::string()> monta;
    std::string esperado;
};

const CasoEmissorMDFe kEmissoresMDFe[] = {
    {"every tag with the mdfe: prefix", [] { return FixtureDeLeitura("mdfe/emissores/prefixos.xml"); },
     kPlanoMDFe},
    {"declared ISO-8859-1, accents in Latin-1",
     [] { return FixtureDeLeitura("mdfe/emissores/latin1.xml"); },
     ComPlanoMDFe("CURITIBA", "SÃO JOSÉ DOS PINHAIS")},
    {"the bare MDFe",
     [] {
         const std::string t = Plano();
         // The 7 is the length of </MDFe>, which keeps the closing tag in the cut. What lies
         // outside the element goes, the protocol included, so this case expects an empty nProt.
         const size_t a = t.find("<MDFe "), b = t.find("</MDFe>") + 7;
         return t.substr(a, b - a);
     },
     ComPlanoMDFe("935190000000001", "")},
    {"CDATA and character references in the free text",
     [] {
         // The </infCpl> inside the CDATA is text and must not close the element. The references
         // after it, an em dash and a c with cedilla, must join the same value.
         return TrocaNaFixture(Plano(), "</tot>",
                          "</tot><infAdic><infCpl><![CDATA[Carga <frágil> & </infCpl>]]> &#x2014; "
                          "&#231;</infCpl></infAdic>");
     },
     ComPlanoMDFe("infCpl=", "infCpl=Carga <frágil> & </infCpl> — ç")},
    {"comments and instructions inside groups",
     [] {
         // The commented plate comes before the real one, so a reader that searched the raw text
         // would take XYZ9999. The commented town must not add an entry to infMunDescarga either.
         std::string t = TrocaNaFixture(Plano(), "<placa>", "<!-- <placa>XYZ9999</placa> --><placa>");
         t = TrocaNaFixture(t, "<xMunDescarga>", "<?marca?><xMunDescarga>");
         return TrocaNaFixture(t, "<infDoc>", "<infDoc><!-- <infMunDescarga></infMunDescarga> -->");
     },
     kPlanoMDFe},
    {"a second unloading town with an NF-e",
     [] {
         // The new town carries an NF-e and no CT-e, hence 0/1. It must follow CURITIBA in
         // document order and leave that town's own count at 1/0.
         return TrocaNaFixture(Plano(), "</infMunDescarga>",
                          "</infMunDescarga>\n        <infMunDescarga>\n          "
                          "<cMunDescarga>4125506</cMunDescarga>\n          <xMunDescarga>SAO "
                          "JOSE DOS PINHAIS</xMunDescarga>\n          <infNFe><chNFe>"
                          "41190511222333000181550010000000011112233450</chNFe></infNFe>\n"
                          "        </infMunDescarga>");
     },
     ComPlanoMDFe("CURITIBA:1/0", "CURITIBA:1/0,SAO JOSE DOS PINHAIS:0/1")},
};

TEST(EmissoresMDFe, EveryFormAnIssuerMayWriteReadsToTheSameValues) {
    for (const CasoEmissorMDFe& c : kEmissoresMDFe) {
        SCOPED_TRACE(c.nome);
        TMDFe m;
        const std::string erro = ErroAoLerFixture<TMDFeR>(m, c.monta());
        // The helper gives an empty text when the reading succeeds, so a refusal shows its reason
        // here.
        EXPECT_EQ(erro, "");
        EXPECT_EQ(ResumoMDFe(m), c.esperado);
    }
}

// Prefixes are accepted by the namespace they are bound to, not by their spelling: the second case
// keeps the mdfe prefix and changes just its URI. The message for the CT-e names the root without
// its prefix.
TEST(EmissoresMDFe, APrefixedDocumentOfAnotherKindOrNamespaceIsRefused) {
    const std::string prefixado = FixtureDeLeitura("mdfe/emissores/prefixos.xml");
    const struct {
        const char* nome;
        std::string xml;
        const char* erro;
    } casos[] = {
        {"a CT-e with a prefix",
         "<c:cteProc xmlns:c=\"http://www.portalfiscal.inf.br/cte\"><c:CTe/></c:cteProc>",
         "O documento não é um MDF-e: elemento raiz <cteProc>"},
        {"the prefix bound to another namespace",
         TrocaNaFixture(prefixado, "xmlns:mdfe=\"http://www.portalfiscal.inf.br/mdfe\"",
                   "xmlns:mdfe=\"http://www.portalfiscal.inf.br/nfe\""),
         "O documento não está no namespace do MDF-e: http://www.portalfiscal.inf.br/nfe"},
        {"cut short", prefixado.substr(0, prefixado.size() / 2),
         "XML mal formado: fim inesperado do documento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TMDFe m;
        // A marker set before the reading; if it survives, the refused document did not overwrite
        // the manifest it was meant to fill.
        m.ide.verProc = "INTACTO";
        EXPECT_EQ(ErroAoLerFixture<TMDFeR>(m, c.xml), c.erro);
        EXPECT_EQ(m.ide.verProc, "INTACTO");
    }
}

}  // namespace emissores
}  // namespace zx::fiscal::mdfe
