// CT-e as other issuers write them: prefixes, encodings, CDATA, comments and the bare document
// read to the same values; what cannot be read is refused with the reason.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {
// Named: its helpers share names with the reader tests batched with it.
namespace emissores {

std::string Outro() {
    return FixtureDeLeitura("cte/outro_cteproc_300.xml");
}

// What a freight entry takes from a carrier's CT-e, in one line.
std::string ResumoCTe(const TCTe& c) {
    std::string obs;
    // Joins the observations as xCampo=xTexto, with a comma between entries and none before the
    // first, as in Pedido=PED 99,Nota "A"=Segunda.
    for (size_t i = 0; i < c.compl_.ObsCont.Count(); ++i)
        obs += (i ? "," : "") + c.compl_.ObsCont[i].xCampo + "=" + c.compl_.ObsCont[i].xTexto;
    // The NF-e are only counted; the other values go in as text, so one comparison per case shows
    // which field differs.
    return "nCT=" + std::to_string(c.ide.nCT) + "|natOp=" + c.ide.natOp + "|xMunFim=" +
           c.ide.xMunFim + "|emit=" + c.emit.xNome + "|xObs=" + c.compl_.xObs + "|obs=" + obs +
           "|vTPrest=" + c.vPrest.vTPrest.Formata(2) +
           "|NF-e=" + std::to_string(c.infCTeNorm.infDoc.infNFe.Count()) +
           "|nProt=" + c.procCTe.nProt + "|digest=" + c.signature.DigestValue;
}

// The values of the plain fixture with its entities already decoded. It has to stay above the
// table, whose rows copy it while the globals of this source are initialised in order of
// definition.
const std::string kPlanoCTe =
    "nCT=777|natOp=Prestação de serviço de transporte|xMunFim=São Paulo"
    "|emit=Transportes Paraná Ltda|xObs=Carga & descarga <urgente>"
    "|obs=Pedido=PED 99,Nota \"A\"=Segunda|vTPrest=2345.67|NF-e=2|nProt=141240000123456"
    "|digest=q7vMZQ0GuJ5vFsy0cXcM1U2Kw8E=";

std::string ComPlanoCTe(std::string_view de, std::string_view para) {
    return TrocaNaFixture(kPlanoCTe, de, para);
}

// monta is a function so that a fixture is loaded inside the test, under its trace, while esperado
// is built together with the table.
struct CasoEmissorCTe {
    const char* nome;
    std::function<std::string()> monta;
    std::string esperado;
};

const CasoEmissorCTe kEmissoresCTe[] = {
    {"every tag with the cte: prefix, the signature's with ds:",
     [] { return FixtureDeLeitura("cte/emissores/prefixos.xml"); }, kPlanoCTe},
    {"declared ISO-8859-1, accents in Latin-1", [] { return FixtureDeLeitura("cte/emissores/latin1.xml"); },
     kPlanoCTe},
    {"the bare CTe, its namespace declared again on infCte",
     [] {
         // The space after CTe in the first search keeps it on an element called exactly that, and
         // 6 is the length of the closing tag, so the slice ends just after it. The protocol falls
         // outside, hence the empty nProt expected; the digest stays, as the signature is inside
         // the CTe.
         const std::string t = Outro();
         const size_t a = t.find("<CTe "), b = t.find("</CTe>") + 6;
         return TrocaNaFixture(t.substr(a, b - a), "<infCte Id",
                         "<infCte xmlns=\"http://www.portalfiscal.inf.br/cte\" Id");
     },
     ComPlanoCTe("141240000123456", "")},
    {"CDATA and character references in the observations",
     [] {
         // Inside CDATA the ampersand and angle brackets are plain text, while the two references
         // after it are decoded into the dash and the ç that end the expected xObs.
         return TrocaNaFixture(Outro(), "<xObs>Carga &amp; descarga &lt;urgente&gt;</xObs>",
                         "<xObs><![CDATA[Carga & descarga <urgente>]]> &#x2014; &#231;</xObs>");
     },
     ComPlanoCTe("<urgente>", "<urgente> — ç")},
    {"comments and an instruction between and inside groups",
     [] {
         // The skipped parts hold decoys: taken as content, they could give nCT 1, vTPrest 0 or an
         // xObs cut at a false closing tag, and the summary would differ.
         std::string t = TrocaNaFixture(Outro(), "<ide>", "<!-- <ide><nCT>1</nCT></ide> --><ide>");
         t = TrocaNaFixture(t, "<vTPrest>", "<?calc <vTPrest>0</vTPrest>?><vTPrest>");
         return TrocaNaFixture(t, "<xObs>Carga", "<xObs><!-- </xObs> -->Carga");
     },
     kPlanoCTe},
};

class EmissoresCTe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

TEST_F(EmissoresCTe, EveryFormACarrierMayWriteReadsToTheSameValues) {
    for (const CasoEmissorCTe& c : kEmissoresCTe) {
        SCOPED_TRACE(c.nome);
        TCTe cte;
        const std::string erro = ErroAoLerFixture<TCTeR>(cte, c.monta());
        EXPECT_EQ(erro, "");
        EXPECT_EQ(ResumoCTe(cte), c.esperado);
    }
}

TEST_F(EmissoresCTe, APrefixedDocumentOfAnotherKindOrNamespaceIsRefused) {
    const std::string prefixado = FixtureDeLeitura("cte/emissores/prefixos.xml");
    // The error names the root without its prefix, so n:NFe is reported as NFe. The second case
    // changes only the address bound to the prefix, which is therefore what decides the namespace.
    const struct {
        const char* nome;
        std::string xml;
        const char* erro;
    } casos[] = {
        {"an NF-e with a prefix",
         "<n:NFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:infNFe/></n:NFe>",
         "O documento não é um CT-e: elemento raiz <NFe>"},
        {"the prefix bound to another namespace",
         TrocaNaFixture(prefixado, "xmlns:cte=\"http://www.portalfiscal.inf.br/cte\"",
                  "xmlns:cte=\"http://www.portalfiscal.inf.br/mdfe\""),
         "O documento não está no namespace do CT-e: http://www.portalfiscal.inf.br/mdfe"},
        {"cut short", prefixado.substr(0, prefixado.size() * 2 / 3),
         "XML mal formado: fim inesperado do documento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TCTe cte;
        // A marker to show that a refusal leaves this field as it was. It matters most for the
        // truncated text, where the root is in order and the fault comes only at the end.
        cte.ide.natOp = "INTACTO";
        EXPECT_EQ(ErroAoLerFixture<TCTeR>(cte, c.xml), c.erro);
        EXPECT_EQ(cte.ide.natOp, "INTACTO");
    }
}

}  // namespace emissores
}  // namespace zx::fiscal::cte
