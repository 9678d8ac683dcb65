// The normal CT-e content as the writer lays it out: the documents group by service type, the
// 3.00 groups that left infCTeNorm, and the substitute CT-e that annuls another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {
namespace {

// The time zone mode is set once, before the first test of the suite, so it is in place whenever
// the writer runs.
class ConteudoNormalCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

// The text exists in Gerador only after MontaXML has run. Nothing is signed or validated on this
// path, so a case may hold content that a schema would refuse.
std::string EscreveConteudo(TCTe& c) {
    TCTeW w(c);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

}  // namespace

TEST_F(ConteudoNormalCTe, TheDocumentsGroupFollowsTheServiceTypeAndTheVersion) {
    // Both lists hold plain substrings of the XML, matched with no regard to where they occur.
    struct Caso {
        const char* nome;
        std::function<void(TCTe&)> ajusta;
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
    };
    // An emptied infDoc still writes its pair of tags in a normal service, whereas the
    // intermediate and multimodal services leave the group out although the sample's documents are
    // still in memory. Subcontracting keeps it.
    const Caso casos[] = {
        {"normal", [](TCTe&) {}, {"<infDoc>"}, {}},
        {"normal sem documentos",
         [](TCTe& c) { c.infCTeNorm.infDoc = TInfDoc(); },
         {"<infDoc></infDoc>"},
         {}},
        {"redespacho intermediario",
         [](TCTe& c) { c.ide.tpServ = tsIntermediario; },
         {"<infCTeNorm>"},
         {"<infDoc>"}},
        {"vinculado a multimodal",
         [](TCTe& c) { c.ide.tpServ = tsMultimodal; },
         {"<infCTeNorm>"},
         {"<infDoc>"}},
        {"subcontratacao",
         [](TCTe& c) { c.ide.tpServ = tsSubcontratacao; },
         {"<infDoc>"},
         {}},
        {"seguro e perigosos fora do infCTeNorm em 3.00",
         [](TCTe& c) {
             // The insurance is filled in on purpose: its absence from the XML then comes from the
             // layout version and not from missing data.
             auto& s = c.infCTeNorm.seg.AdicionaNovo();
             s.respSeg = rsRemetente;
             s.xSeg = "SEGURADORA";
             s.nApol = "AP1";
         },
         {"</infCTeNorm>"},
         {"<seg>", "<peri>"}},
        {"substituto que anula outro",
         [](TCTe& c) {
             // The expected text joins both keys, so refCteAnu has to follow chCte directly, with
             // neither taker group written.
             c.ide.tpCTe = tcSubstituto;
             c.infCTeNorm.infCteSub.chCte = ChaveCTeExemplo(3);
             c.infCTeNorm.infCteSub.refCteAnu = ChaveCTeExemplo(4);
         },
         {"<infCteSub><chCte>" + ChaveCTeExemplo(3) + "</chCte><refCteAnu>" +
          ChaveCTeExemplo(4) + "</refCteAnu>"},
         {"<tomaICMS>", "<tomaNaoICMS>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh sample for each case keeps one adjustment from leaking into the next.
        auto cte = CTeExemplo();
        c.ajusta(*cte);
        const std::string xml = EscreveConteudo(*cte);
        for (const std::string& p : c.presentes)
            EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
        for (const std::string& a : c.ausentes)
            EXPECT_EQ(xml.find(a), std::string::npos) << a << "\n" << xml;
    }
}

}  // namespace zx::fiscal::cte
