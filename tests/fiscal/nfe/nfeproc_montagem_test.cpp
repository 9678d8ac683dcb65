// The processed document (nfeProc) assembled from a signed NF-e and its protocol, whatever way
// the document's root tag is written, judged by the authority's schema; and the refusals when a
// part is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

// The root tag as the writer emits it, with the namespace as its sole attribute. SetUp asserts
// that the signed text starts with exactly this, so the cases that swap the tag find it.
constexpr const char* kRaizNFeCompacta = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">";

// Replaces the first occurrence of `de`. When it is absent the test is marked failed and the text
// comes back unchanged; an ASSERT macro would not compile here, because the function returns a
// value.
std::string TrocaNoDocumento(std::string texto, const std::string& de, const std::string& para) {
    const size_t p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos)
        texto.replace(p, de.size(), para);
    return texto;
}

// The NFe element of a text as its bytes stand: from its start tag to the '>' of its last end tag.
std::string ElementoNFeComoEsta(const std::string& texto) {
    // The search starts at the end of the last comment, so the "<NFe>" written inside the comment
    // of one case is not taken for the root. A text without comments is searched from its
    // beginning.
    const size_t comentario = texto.rfind("-->");
    const size_t a = texto.find("<NFe", comentario == std::string::npos ? 0 : comentario);
    // Searched without its '>', so that "</NFe  >" is found as well; the '>' is looked up from
    // there and the + 1 keeps it in the result.
    const size_t fim = texto.rfind("</NFe");
    if (a == std::string::npos || fim == std::string::npos)
        return {};
    return texto.substr(a, texto.find('>', fim) + 1 - a);
}

class MontagemNFeProc : public ::testing::Test {
protected:
    // Builds a signed document and a protocol about that same document afresh for each test, so no
    // case depends on another's changes.
    void SetUp() override {
        auto nfe = NFeExemplo();
        TNFeW w(*nfe);
        w.Opcoes.GerarTagAssinatura = taSempre;
        w.MontaXML();
        assinado = w.Gerador.ArquivoFormatoXML;
        // Searching backwards from position 0 can match at position 0 alone, which makes this a
        // starts-with check.
        ASSERT_EQ(assinado.rfind(kRaizNFeCompacta, 0), 0u) << assinado.substr(0, 80);
        // The key is the document's Id without its first three characters, the "NFe" prefix. The
        // digVal is a fixed text, not computed from the document.
        protocolo =
            "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
            "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
            nfe->infNFe.Id.substr(3) +
            "</chNFe><dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto>"
            "<nProt>135240000012345</nProt><digVal>C2lrW+2ePHM3xvhrBOi8wFXW7Vw=</digVal>"
            "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
            "</protNFe>";
    }
    std::string assinado, protocolo;
};

TEST_F(MontagemNFeProc, TheSignedElementGoesInAsItStandsWhateverItsRootTagLooksLike) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // The cases differ in the root tag, in the closing tag or in what surrounds the element. The
    // last one is already a processed document with a protocol of its own, from which just the NFe
    // element may be taken.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"compacto", assinado},
        {"quebra de linha na tag",
         TrocaNoDocumento(assinado, kRaizNFeCompacta,
                          "<NFe\r\n    xmlns=\"http://www.portalfiscal.inf.br/nfe\""
                          "\r\n>")},
        {"atributos em outra ordem",
         TrocaNoDocumento(
             assinado, kRaizNFeCompacta,
             "<NFe xsi:schemaLocation=\"http://www.portalfiscal.inf.br/nfe nfe_v4.00.xsd\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")},
        {"declaracao, espacos e fecho espacado",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- <NFe> -->\n  " +
             TrocaNoDocumento(assinado, "</NFe>", "</NFe  >") + "\n"},
        {"dentro de outro nfeProc",
         "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinado +
             protocolo + "</nfeProc>"},
    };
    ValidadorXSD v(::zx::test::pastaSchemas("nfe-PL_009_V4") + "procNFe_v4.00.xsd");
    for (const auto& [nome, documento] : casos) {
        SCOPED_TRACE(nome);
        TProcNFe p;
        p.XMLDocumento = documento;
        p.XMLProtocolo = protocolo;
        p.versao = "4.00";
        // Fatal on failure, since the checks below read the assembled text.
        ASSERT_TRUE(p.MontaNFeProc()) << p.Gerador.ListaDeAlertas.at(0);
        const std::string& x = p.Gerador.ArquivoFormatoXML;
        std::vector<std::string> erros;
        // The validator may refuse without leaving a message, hence the guard before reading the
        // first one.
        EXPECT_TRUE(v.Valida(x, erros)) << (erros.empty() ? "" : erros[0]) << "\n" << x;
        // The expected bytes are cut from the input, not from the result, so a tag that the
        // assembly rewrote or normalised would not match.
        const std::string elemento = ElementoNFeComoEsta(documento);
        ASSERT_FALSE(elemento.empty());
        // Element, protocol and closing tag must follow each other directly: nothing is inserted
        // between them, and the protocol appears as it was given.
        EXPECT_NE(x.find(elemento + protocolo + "</nfeProc>"), std::string::npos) << x;
        // What would be left if the start tag were cut short and the content lost.
        EXPECT_EQ(x.find("<NFe xmlns</NFe>"), std::string::npos);
    }
}

TEST_F(MontagemNFeProc, AMissingPartOrAnotherDocumentIsRefusedAndNothingIsWritten) {
    struct Caso {
        const char* nome;
        // `motivo` is a fragment to be found in the first alert, not the whole message.
        std::string documento, protocolo, motivo;
    };
    // The CTe holds an infNFe of its own, so finding that name is not enough to accept a text: the
    // NFe element itself is required, with both its start and its end tag.
    const std::vector<Caso> casos = {
        {"sem protocolo", assinado, "", "PROTOCOLO"},
        {"sem documento", "", protocolo, "NFE"},
        {"outro documento",
         "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"3.00\" "
         "Id=\"CTe1\"><infNFe><chave>1</chave></infNFe></infCte></CTe>",
         protocolo, "Elemento NFe não encontrado"},
        {"NFe sem fecho", TrocaNoDocumento(assinado, "</NFe>", ""), protocolo,
         "Elemento NFe não encontrado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.XMLDocumento = c.documento;
        p.XMLProtocolo = c.protocolo;
        p.versao = "4.00";
        // A marker left from an earlier assembly: a refusal must leave it alone, which an empty
        // text could not tell apart from a cleared result.
        p.Gerador.ArquivoFormatoXML = "anterior";
        EXPECT_FALSE(p.MontaNFeProc());
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "anterior");
        // Fatal on failure, because reading entry 0 of an empty list would throw.
        ASSERT_FALSE(p.Gerador.ListaDeAlertas.empty());
        EXPECT_NE(p.Gerador.ListaDeAlertas.at(0).find(c.motivo), std::string::npos)
            << p.Gerador.ListaDeAlertas.at(0);
    }
}

}  // namespace
}  // namespace zx::fiscal
