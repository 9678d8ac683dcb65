/*
 * Checks the signature XML and the envelope that joins a fiscal document to its protocol, by
 * building them and searching the text for fragments. The plain tests run on strings alone:
 * TSignature, the signature template and the reading of the Id. The ProcNFe tests write input
 * files into a temporary folder, set fields on a TProcNFe, call MontaNFeProc and then read the
 * result from Gerador, or from its alerts when the call returns false. The protocol comes from
 * single fields, a situation reply, a receipt reply or a ready string. Time zone detection is
 * shared state, so the fixture sets it before each of its tests and puts it back afterwards.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fstream>

#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {
namespace {

// The Id is the prefix NFe plus a 44-digit key. ExtraiURI returns it whole, while chNFe is
// expected without the prefix. The declaration has no encoding, which tells it apart from the one
// the envelope writes.
constexpr const char* kNFe =
    "<?xml version=\"1.0\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<infNFe versao=\"4.00\" Id=\"NFe35240111222333000181550010000001231123456780\"/></NFe>";

TEST(Assinatura, EmptyRecordWritesStartAndEndTags) {
    TSignature s;
    EXPECT_TRUE(s.MontaXML());
    const std::string& x = s.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("<DigestValue></DigestValue>"), std::string::npos);
    EXPECT_NE(x.find("<SignatureValue></SignatureValue>"), std::string::npos);
    EXPECT_NE(x.find("<X509Certificate></X509Certificate>"), std::string::npos);
    EXPECT_EQ(x.rfind("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">", 0), 0u);
    EXPECT_EQ(s.Gerador.Opcoes.NivelIdentacao, 0);

    // Self-assignment must leave the fields as they were, or the URI would be missing from the
    // Reference tag. The quote inside the URI must come out as &quot;, or it would end the
    // attribute early.
    TSignature a;
    a.URI = "#NFe1\"x";
    a.DigestValue = "d";
    a.Assign(a);
    a.MontaXML();
    EXPECT_NE(a.Gerador.ArquivoFormatoXML.find("<Reference URI=\"#NFe1&quot;x\">"),
              std::string::npos);
}

TEST(Assinatura, TemplateFollowsTheDigest) {
    // An empty URI is written as an empty attribute without the # that NFe123 gets below, and
    // false leaves KeyInfo with no certificate element.
    std::string t = MontaTemplateAssinatura("", false, "", dgstSHA1);
    EXPECT_NE(t.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(t.find("<KeyInfo></KeyInfo>"), std::string::npos);
    EXPECT_NE(t.find("xmldsig#rsa-sha1"), std::string::npos);
    // The third argument goes into the Signature tag as it stands, so the caller supplies its
    // leading space.
    std::string s = MontaTemplateAssinatura("NFe123", true, " Id=\"a\"", dgstSHA256);
    EXPECT_EQ(s.rfind("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"a\">", 0), 0u);
    EXPECT_NE(s.find("<Reference URI=\"#NFe123\">"), std::string::npos);
    EXPECT_NE(s.find("xmldsig-more#rsa-sha256"), std::string::npos);
    EXPECT_NE(s.find("xmlenc#sha256"), std::string::npos);
    EXPECT_NE(s.find("<X509Data><X509Certificate></X509Certificate></X509Data>"),
              std::string::npos);
}

TEST(Assinatura, ExtraiURI) {
    EXPECT_EQ(ExtraiURI(kNFe), "NFe35240111222333000181550010000001231123456780");
    EXPECT_EQ(ExtraiURI("<a b=\"1\"/>"), "");
    try {
        // The Id opens a quote that never closes, so the search for the end of the value has to
        // throw.
        ExtraiURI("<infNFe Id=\"NFe123/>");
        ADD_FAILURE();
    } catch (const EZxDFeException& e) {
        EXPECT_STREQ(e.what(), "Não encontrei inicio do URI: aspas final");
    }
}

class ProcNFe : public ::testing::Test {
protected:
    // A fixed mode keeps the expected -03:00 offset independent of the machine that runs the test.
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is returned and read.
    std::string Grava(const char* nome, const std::string& conteudo) {
        std::string caminho = dir.filePath(nome).toStdString();
        std::ofstream(caminho) << conteudo;
        return caminho;
    }
    QTemporaryDir dir;
};

TEST_F(ProcNFe, FieldsModeBuildsTheProtocolAndEscapesTexts) {
    TProcNFe p;
    p.ArquivoNFe = Grava("nfe.xml", kNFe);
    p.versao = "4.00";
    p.tpAmb = taHomologacao;
    p.verAplic = "SP_NFE_PL009_V4";
    p.nProt = "135240000012345";
    p.dhRecbto = CodificaDataHora(2024, 1, 20, 10, 0, 0);
    p.digVal = "abc=";
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso da NF-e & <ok>";
    ASSERT_TRUE(p.MontaNFeProc());
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    // The test never sets chNFe: MontaNFeProc fills it from the document's Id.
    EXPECT_EQ(p.chNFe, "35240111222333000181550010000001231123456780");
    EXPECT_EQ(x.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=",
                      0),
              0u);
    EXPECT_NE(x.find("<infProt Id=\"ID135240000012345\">"), std::string::npos);
    EXPECT_NE(x.find("<dhRecbto>2024-01-20T10:00:00-03:00</dhRecbto>"), std::string::npos);
    EXPECT_NE(x.find("<xMotivo>Autorizado o uso da NF-e &amp; &lt;ok&gt;</xMotivo>"),
              std::string::npos);
    EXPECT_EQ(x.find("<?xml version=\"1.0\"?>"), std::string::npos)
        << "the file's declaration goes";
    EXPECT_NE(x.find("</protNFe></nfeProc>"), std::string::npos);

    // Layout 2.00 writes the receipt time without an offset, where 4.00 above adds -03:00.
    TProcNFe antigo;
    antigo.ArquivoNFe = p.ArquivoNFe;
    antigo.versao = "2.00";
    antigo.nProt = "1";
    antigo.dhRecbto = CodificaDataHora(2012, 1, 20, 10, 0, 0);
    ASSERT_TRUE(antigo.MontaNFeProc());
    EXPECT_NE(antigo.Gerador.ArquivoFormatoXML.find("<dhRecbto>2012-01-20T10:00:00</dhRecbto>"),
              std::string::npos);
}

TEST_F(ProcNFe, SituationReplyOfACancelledDocumentTakesTheCancellationBlock) {
    TProcNFe p;
    p.ArquivoNFe = Grava("nfe.xml", kNFe);
    // The reply holds two blocks, protocol 111 with date A and cancellation 222 with date B. With
    // status 101 the number, the date and the Id must all come from the second. cMsg is absent
    // from the reply and is still written, empty.
    p.ArquivoRetornoSituacao = Grava(
        "sit.xml",
        "<retConsSitNFe><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat>"
        "<xMotivo>Cancelada</xMotivo><chNFe>352401</chNFe><protNFe><infProt><nProt>111</nProt>"
        "<dhRecbto>A</dhRecbto></infProt></protNFe><infCanc><nProt>222</nProt>"
        "<dhRecbto>B</dhRecbto></infCanc></retConsSitNFe>");
    p.versao = "4.00";
    ASSERT_TRUE(p.MontaNFeProc());
    EXPECT_NE(p.XMLProtocolo.find("<infProt Id=\"ID222\"><tpAmb>2</tpAmb>"), std::string::npos);
    EXPECT_NE(p.XMLProtocolo.find("<dhRecbto>B</dhRecbto><nProt>222</nProt>"), std::string::npos);
    EXPECT_NE(p.XMLProtocolo.find("<cMsg></cMsg>"), std::string::npos);
}

TEST_F(ProcNFe, ReceiptReplyYieldsTheProtocolOfTheOwnKey) {
    TProcNFe p;
    p.ArquivoNFe = Grava("nfe.xml", kNFe);
    // The first protocol belongs to key 99, so taking the first one found would give number 1.
    // Only the second carries the key of kNFe.
    p.ArquivoRetornoRecibo = Grava(
        "rec.xml",
        "<retConsReciNFe><protNFe versao=\"4.00\"><infProt><chNFe>99</chNFe><nProt>1</nProt>"
        "</infProt></protNFe><protNFe versao=\"4.00\"><infProt>"
        "<chNFe>35240111222333000181550010000001231123456780</chNFe><nProt>2</nProt></infProt>"
        "</protNFe></retConsReciNFe>");
    p.versao = "4.00";
    // The message after << is evaluated only on failure, so at(0) is not reached when the alert
    // list is empty.
    ASSERT_TRUE(p.MontaNFeProc()) << p.Gerador.ListaDeAlertas.at(0);
    EXPECT_EQ(p.nProt, "2");
    EXPECT_NE(p.Gerador.ArquivoFormatoXML.find("<nProt>2</nProt>"), std::string::npos);
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML.find("<nProt>1</nProt>"), std::string::npos);
}

TEST_F(ProcNFe, MissingFilesGiveAlertsAndNoEnvelope) {
    TProcNFe p;
    p.ArquivoNFe = dir.filePath("nao_existe.xml").toStdString();
    p.nProt = "1";
    EXPECT_FALSE(p.MontaNFeProc());
    EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.empty());
    EXPECT_NE(p.Gerador.ListaDeAlertas.at(0).find("Arquivo não encontrado"), std::string::npos);

    // With both parts given as strings no file is needed, and the protocol is placed unchanged
    // right after the closing NFe tag.
    TProcNFe dados;
    dados.XMLDocumento = kNFe;
    dados.XMLProtocolo = "<protNFe versao=\"4.00\"/>";
    dados.versao = "4.00";
    ASSERT_TRUE(dados.MontaNFeProc());
    EXPECT_NE(dados.Gerador.ArquivoFormatoXML.find("</NFe><protNFe versao=\"4.00\"/></nfeProc>"),
              std::string::npos);
}

}  // namespace
}  // namespace zx::fiscal
