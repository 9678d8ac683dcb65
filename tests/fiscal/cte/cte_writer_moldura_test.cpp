// The frame of the written CT-e: which option writes the signature and where it stands, the
// envelope of a document with its protocol, the technical responsible and the QR supplement.
#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_teste.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::moldura_teste {
namespace {

using namespace teste;

class MolduraCTe : public teste::FusoEmpresaTest {};

enum class Assinatura { Cheia, SoDigest, Vazia };

void Assina(TCTe& c, Assinatura a) {
    if (a == Assinatura::Cheia)
        return;  // the example holds the three values
    c.signature.SignatureValue = " ";
    c.signature.X509Certificate.clear();
    if (a == Assinatura::Vazia)
        c.signature.DigestValue = "  ";
}

// Each option against a full, a half and an empty signature record: the element is written
// where the option says, inside the root after infCTeSupl, pointing at the document's Id.
TEST_F(MolduraCTe, TheOptionDecidesWhetherTheSignatureIsWritten) {
    struct Caso {
        TdfeTagAssinatura opcao;
        Assinatura assinatura;
        bool escrita;
    };
    const Caso casos[] = {
        {taSempre, Assinatura::Cheia, true},
        {taSempre, Assinatura::Vazia, true},
        {taNunca, Assinatura::Cheia, false},
        {taSomenteSeAssinada, Assinatura::Cheia, true},
        {taSomenteSeAssinada, Assinatura::SoDigest, false},
        {taSomenteSeAssinada, Assinatura::Vazia, false},
        {taSomenteParaNaoAssinada, Assinatura::Vazia, true},
        {taSomenteParaNaoAssinada, Assinatura::SoDigest, false},
        {taSomenteParaNaoAssinada, Assinatura::Cheia, false},
    };
    for (bool os : {false, true}) {
        for (const Caso& k : casos) {
            auto c = os ? CTeOSExemplo() : CTeExemplo();
            Assina(*c, k.assinatura);
            c->infCTeSupl.qrCodCTe =
                "https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=1&tpAmb=2";
            TCTeW w(*c);
            w.Opcoes.GerarTagAssinatura = k.opcao;
            w.MontaXML();
            const std::string& x = w.Gerador.ArquivoFormatoXML;
            const std::string raiz = os ? "</CTeOS>" : "</CTe>";
            const std::string caso = std::string(os ? "OS " : "") +
                                     std::to_string(static_cast<int>(k.opcao)) + "/" +
                                     std::to_string(static_cast<int>(k.assinatura));
            size_t s = x.find("<Signature");
            EXPECT_EQ(s != std::string::npos, k.escrita) << caso;
            if (!k.escrita)
                continue;
            EXPECT_LT(x.find("</infCTeSupl>"), s) << caso;
            EXPECT_LT(s, x.find(raiz)) << caso;
            EXPECT_EQ(c->signature.URI, "#CTe" + w.Chave) << caso;
            EXPECT_NE(x.find("URI=\"#CTe" + w.Chave + "\""), std::string::npos) << caso;
        }
    }
}

// With a protocol number the document is wrapped in its model's envelope with the protocol
// after the root; the CT-e OS's Id begins with "CTe" too.
TEST_F(MolduraCTe, AProtocolWrapsTheDocumentInItsModelsEnvelope) {
    for (bool os : {false, true}) {
        auto c = os ? CTeOSExemplo() : CTeExemplo();
        TCTeW w(*c);
        w.MontaXML();
        const std::string raiz = os ? "CTeOS" : "CTe";
        const std::string envelope = os ? "cteOSProc" : "cteProc";
        const std::string sem = w.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(sem.rfind("<" + raiz + " xmlns=", 0), 0u) << sem.substr(0, 80);
        EXPECT_EQ(c->infCTe.Id, "CTe" + w.Chave);
        EXPECT_NE(sem.find("Id=\"CTe" + w.Chave + "\""), std::string::npos);
        EXPECT_EQ(w.Chave.substr(20, 2), os ? "67" : "57");

        c->procCTe.nProt = " 135240000012345 ";
        c->procCTe.Id = "CTe135240000012345";
        c->procCTe.cMsg = 7;
        c->procCTe.xMsg = "Mensagem";
        w.MontaXML();
        const std::string& com = w.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(com.rfind("<" + envelope + " versao=\"3.00\" xmlns=\"http://www.portalfiscal."
                                             "inf.br/cte\">" + sem,
                            0),
                  0u)
            << com.substr(0, 200);
        EXPECT_NE(com.find("</" + raiz + "><protCTe versao=\"3.00\"><infProt Id=\"CTe135240000012345\">"),
                  std::string::npos)
            << com;
        EXPECT_NE(com.find("</infProt><infFisco><cMsg>7</cMsg><xMsg>Mensagem</xMsg></infFisco>"
                           "</protCTe></" + envelope + ">"),
                  std::string::npos)
            << com;
    }
}

// The technical responsible: four fields without a CSRT, none of it in a 2.00 document; the QR
// supplement only with a text, and a "]]>" in the text cannot close its CDATA early.
TEST_F(MolduraCTe, TheTechnicalResponsibleAndTheQrSupplement) {
    auto c = CTeExemplo();
    TCTeW w(*c);
    w.IdCSRT = 0;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    ASSERT_TRUE(w.MontaXML()) << Alertas(w.Gerador);
    const std::string& x = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Suporte Zentorix"
                     "</xContato><email>suporte@zentorix.com.br</email><fone>1133334444</fone>"
                     "</infRespTec></infCte>"),
              std::string::npos)
        << x;
    EXPECT_EQ(x.find("<infCTeSupl>"), std::string::npos);

    c->infCTe.versao = 2.0;
    w.MontaXML();
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("infRespTec"), std::string::npos);

    c->infCTe.versao = 3.0;
    c->infCTeSupl.qrCodCTe = "https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=]]>&tpAmb=2";
    ASSERT_TRUE(w.MontaXML()) << Alertas(w.Gerador);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find(
                  "</infCte><infCTeSupl><qrCodCTe><![CDATA[https://dfe-portal.svrs.rs.gov.br/cte/"
                  "qrCode?chCTe=]]]]><![CDATA[>&tpAmb=2]]></qrCodCTe></infCTeSupl><Signature"),
              std::string::npos)
        << w.Gerador.ArquivoFormatoXML;
}

}  // namespace
}  // namespace zx::fiscal::cte::moldura_teste
