// The processed CT-e: the signed document joined with its protocol, from the fields or from the
// authority's replies saved as files.
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fstream>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {
namespace {

// Joins sample CT-e documents with protocols through TProcCTe::GeraXML and checks the envelope it
// writes or the alerts it leaves. Before each test SetUp writes a CT-e and a CT-e OS with TCTeW
// and keeps their texts and the CT-e's key. Tests that read from files save them with Grava and
// assign the returned path to ArquivoCTe, ArquivoRetSituacao or ArquivoRetRecibo; the others
// assign the texts to XMLCTe and XMLProtocolo. The result is then read from Gerador, the envelope
// in ArquivoFormatoXML and the refusals in ListaDeAlertas.
class ProcessadoCTe : public ::testing::Test {
protected:
    // Runs once before the suite's first test and changes a configuration shared beyond the
    // fixture. A dhRecbto given as a field carries no zone, yet its text is expected to end in
    // -03:00.
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void SetUp() override {
        auto c = CTeExemplo();
        TCTeW w(*c);
        w.MontaXML();
        documento_ = w.Gerador.ArquivoFormatoXML;
        chave_ = w.Chave;
        auto os = CTeOSExemplo();
        TCTeW wo(*os);
        wo.MontaXML();
        documentoOS_ = wo.Gerador.ArquivoFormatoXML;
    }
    // The stream is a temporary that is destroyed at the end of its statement, so the file is
    // flushed and closed before GeraXML opens it. Binary mode keeps the bytes exactly as given.
    std::string Grava(const std::string& nome, const std::string& texto) {
        std::string caminho = dir_.filePath(QString::fromStdString(nome)).toStdString();
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }
    static std::string Alertas(const TProcCTe& p) {
        std::string s;
        for (const auto& a : p.Gerador.ListaDeAlertas)
            s += a + "\n";
        return s;
    }

    // googletest builds a new fixture for each test, so every test has its own folder and the name
    // cte.xml can be reused without one test seeing another's file.
    QTemporaryDir dir_;
    std::string documento_, documentoOS_, chave_;
};

// No key is assigned here, so the chCTe expected in the protocol has to come from the document
// that was read.
TEST_F(ProcessadoCTe, FromTheFieldsWithTheZoneOffsetAndEscapedTexts) {
    TProcCTe p;
    p.ArquivoCTe = Grava("cte.xml", documento_);
    p.versao = "3.00";
    p.tpAmb = taProducao;
    p.verAplic = "SP & v1";
    p.nProt = "135240000012345";
    p.dhRecbto = CodificaDataHora(2019, 5, 6, 10, 11, 12);
    p.cStat = 100;
    p.xMotivo = "Autorizado <ok>";
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    // rfind with position 0 matches only at the very start, so nothing may come before the XML
    // declaration.
    EXPECT_EQ(x.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc versao=\"3.00\" "
                      "xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe xmlns",
                      0),
              0u);
    // The document must be inside the envelope byte for byte; a copy with other spacing or
    // attribute order would not be found.
    EXPECT_NE(x.find(documento_), std::string::npos);
    // tpAmb taProducao is written as 1, and "SP & v1" as "SP &amp; v1". The digVal that was never
    // set still appears, as an empty element, and infProt has no Id.
    EXPECT_NE(x.find("</CTe><protCTe versao=\"3.00\"><infProt><tpAmb>1</tpAmb>"
                     "<verAplic>SP &amp; v1</verAplic><chCTe>" +
                     chave_ +
                     "</chCTe><dhRecbto>2019-05-06T10:11:12-03:00</dhRecbto>"
                     "<nProt>135240000012345</nProt><digVal></digVal><cStat>100</cStat>"
                     "<xMotivo>Autorizado &lt;ok&gt;</xMotivo></infProt></protCTe></cteProc>"),
              std::string::npos)
        << x;
    EXPECT_EQ(x.find("infFisco"), std::string::npos);
}

// With status 101 and an infCanc in the reply, the cancellation's values replace the
// authorisation's: Id goes from CTe1 to ID99 and nProt from 1 to 135240000099999. The reply has no
// verAplic or dhRecbto, so both are written empty.
TEST_F(ProcessadoCTe, FromASituationReplyOfACancelledDocument) {
    TProcCTe p;
    p.ArquivoCTe = Grava("cte.xml", documento_);
    p.versao = "3.00";
    p.ArquivoRetSituacao = Grava(
        "sit.xml", "<retConsSitCTe><cStat>101</cStat><protCTe><infProt Id='CTe1'><nProt>1"
                   "</nProt></infProt></protCTe><procEventoCTe><infCanc Id=\"ID99\"><tpAmb>1"
                   "</tpAmb><chCTe>" + chave_ + "</chCTe><nProt>135240000099999</nProt><cStat>"
                   "135</cStat><xMotivo>Evento registrado</xMotivo></infCanc></procEventoCTe>"
                   "</retConsSitCTe>");
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    EXPECT_NE(p.Gerador.ArquivoFormatoXML.find(
                  "<protCTe versao=\"3.00\"><infProt Id=\"ID99\"><tpAmb>1</tpAmb><verAplic>"
                  "</verAplic><chCTe>" + chave_ +
                  "</chCTe><dhRecbto></dhRecbto><nProt>135240000099999</nProt>"),
              std::string::npos)
        << p.Gerador.ArquivoFormatoXML;
}

// A receipt reply can hold protocols of several documents, so the one used is picked by the
// document's key. With no protocol of that key there is nothing to join and no output.
TEST_F(ProcessadoCTe, AReceiptReplyForAnotherKeyGivesNoEnvelope) {
    TProcCTe p;
    p.ArquivoCTe = Grava("cte.xml", documento_);
    p.ArquivoRetRecibo = Grava("rec.xml", "<retConsReciCTe><protCTe><infProt><chCTe>" +
                                              ChaveCTeExemplo(77) +
                                              "</chCTe><nProt>1</nProt></infProt></protCTe>"
                                              "</retConsReciCTe>");
    EXPECT_FALSE(p.GeraXML());
    EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.empty());

    TProcCTe q;
    q.ArquivoCTe = Grava("cte.xml", documento_);
    // Two protocols carry the right key, but the first has no nProt. The search must go on to the
    // second, whose number ends up in q.nProt.
    q.ArquivoRetRecibo =
        Grava("rec2.xml", "<r><protCTe><infProt><chCTe>" + chave_ +
                              "</chCTe></infProt></protCTe><protCTe><infProt><chCTe>" + chave_ +
                              "</chCTe><nProt>135240000000001</nProt></infProt></protCTe></r>");
    ASSERT_TRUE(q.GeraXML()) << Alertas(q);
    EXPECT_EQ(q.nProt, "135240000000001");
}

TEST_F(ProcessadoCTe, CTeOSGetsItsOwnEnvelope) {
    TProcCTe p;
    p.XMLCTe = documentoOS_;
    p.XMLProtocolo = "<protCTe versao=\"3.00\"><infProt><nProt>1</nProt></infProt></protCTe>";
    p.versao = "3.00";
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    // The next three searches check the OS names at the opening, the join and the end; the last
    // two also require that nothing stands between the adjoining tags.
    EXPECT_NE(x.find("<cteOSProc versao=\"3.00\""), std::string::npos);
    EXPECT_NE(x.find("</CTeOS><protCTe"), std::string::npos);
    EXPECT_NE(x.find("</protCTe></cteOSProc>"), std::string::npos);
}

// Each half is tried alone: first a document without a protocol, then a protocol without a
// document. Both must return false and say why in the alerts.
TEST_F(ProcessadoCTe, HalfAnEnvelopeIsRefusedWithAnAlert) {
    TProcCTe p;
    p.XMLCTe = documento_;
    EXPECT_FALSE(p.GeraXML());
    EXPECT_NE(Alertas(p).find("PROTOCOLO/CTe"), std::string::npos);
    EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.empty());

    TProcCTe q;
    q.XMLProtocolo = "<protCTe/>";
    EXPECT_FALSE(q.GeraXML());
    EXPECT_NE(Alertas(q).find("Nenhum valor informado"), std::string::npos);
}

// A path that does not exist raises no exception. GeraXML goes on after the first alert, so one
// run reports both the file not found and the key that could not be had without it.
TEST_F(ProcessadoCTe, MissingFilesAreAlerts) {
    TProcCTe p;
    p.ArquivoCTe = dir_.filePath("nao_existe.xml").toStdString();
    EXPECT_FALSE(p.GeraXML());
    std::string a = Alertas(p);
    EXPECT_NE(a.find("ID:XR04/CTe() - Arquivo não encontrado."), std::string::npos) << a;
    EXPECT_NE(a.find("ID:XR01/ID/CTe(Numero da chave do CTe) - Nenhum valor informado."),
              std::string::npos)
        << a;
}

}  // namespace
}  // namespace zx::fiscal::cte
