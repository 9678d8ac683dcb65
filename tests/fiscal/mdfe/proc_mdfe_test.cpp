// The processed manifest (mdfeProc) assembled from texts, or from the manifest's file with a
// receipt answer, a situation answer or the record's own protocol fields.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::mdfe {
namespace {

// Read in parts: state 35, period 1905, the CNPJ, model 58, series 001, number 000000301, emission
// type 1, code 00000301 and check digit 4.
constexpr const char* kChaveProc = "35190511222333000181580010000003011000003014";

// A minimal manifest without an XML declaration, so a test that needs one puts it in front. The
// key appears just in the Id, after the "MDFe" prefix, and that is where TProcMDFe has to find it.
std::string ManifestoProc() {
    return std::string("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe") +
           kChaveProc + "\" versao=\"3.00\"><ide><cUF>35</cUF></ide></infMDFe></MDFe>";
}

// The infProt here has no Id, and its status is fixed at 100; key and protocol number tell one
// group from another.
std::string ProtocoloProc(const std::string& chave, const std::string& nProt) {
    return "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>" + chave +
           "</chMDFe><nProt>" + nProt + "</nProt><cStat>100</cStat></infProt></protMDFe>";
}

// GoogleTest builds a new fixture for each test, so the temporary folder and its files are not
// shared between tests. The zone mode is global state: SetUp fixes it so that the expected -03:00
// does not depend on the machine, and TearDown sets it to the system's.
class ProcMDFeMontagem : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
    // The unnamed stream is closed at the end of its statement, so the file is complete when the
    // path is returned. Writing to the same name again replaces the content, which the looping
    // tests rely on.
    std::string Grava(const char* nome, const std::string& conteudo) {
        std::string caminho = dir.filePath(nome).toStdString();
        std::ofstream(caminho) << conteudo;
        return caminho;
    }
    // Looks for part of an alert, so a test need not spell out its identifier or field name. An
    // empty list gives false.
    bool Alerta(const TProcMDFe& p, const std::string& texto) {
        for (const std::string& a : p.Gerador.ListaDeAlertas)
            if (a.find(texto) != std::string::npos)
                return true;
        return false;
    }
    QTemporaryDir dir;
};

// Texts handed over: one declaration, the manifest without what enclosed it, the protocol
// character for character.
TEST_F(ProcMDFeMontagem, TextModeKeepsOneDeclarationAndTheProtocolAsItCame) {
    TProcMDFe p;
    // The manifest comes already wrapped, with an old protocol beside it: both the wrapper and
    // "velho" must be gone from the result.
    p.TextoMDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\">" +
                  ManifestoProc() + "<protMDFe>velho</protMDFe></mdfeProc>";
    // The trailing space is deliberate: it reappears before the closing tag below, which shows
    // that the protocol is not trimmed.
    p.TextoProtocolo = ProtocoloProc(kChaveProc, "935190000000001") + " ";
    p.VersaoLayout = "3.00";
    ASSERT_TRUE(p.GeraXML());
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
                  ManifestoProc() + ProtocoloProc(kChaveProc, "935190000000001") +
                  " </mdfeProc>");
}

// A receipt answer: the group of the manifest's key, copied whole; a group of another key
// leaves an alert that the right group clears.
TEST_F(ProcMDFeMontagem, TheReceiptAnswerGivesTheGroupOfTheOwnKey) {
    TProcMDFe p;
    p.ArquivoMDFe = Grava("mdfe.xml", "<?xml version=\"1.0\"?>" + ManifestoProc());
    // The Id, the spaces around the number and the escaped ampersand would be easily lost if the
    // group were rebuilt from its values, so they prove a literal copy.
    const std::string proprio =
        "<protMDFe versao=\"3.00\"><infProt Id=\"ID2\"><tpAmb>2</tpAmb><chMDFe>" +
        std::string(kChaveProc) + "</chMDFe><nProt> 935190000000002 </nProt>"
        "<xMotivo>Autorizado o uso do MDF-e &amp; ok</xMotivo></infProt></protMDFe>";
    // The group of the other key, for manifest 999, comes first, so taking the first protocol
    // found would fail the test.
    p.ArquivoRetornoRecibo = Grava(
        "rec.xml", "<retConsReciMDFe versao=\"3.00\">" +
                       ProtocoloProc("35190511222333000181580010000009991000009990", "935190000000001") +
                       proprio + "</retConsReciMDFe>");
    p.VersaoLayout = "3.00";
    ASSERT_TRUE(p.GeraXML()) << p.Gerador.ListaDeAlertas.at(0);
    // No key was assigned to p; it was read from the manifest's file.
    EXPECT_EQ(p.chMDFe, kChaveProc);
    EXPECT_EQ(p.TextoProtocolo, proprio);
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("</MDFe>" + proprio + "</mdfeProc>"), std::string::npos) << x;
    EXPECT_EQ(x.find("935190000000001"), std::string::npos);
    // The file's declaration has no encoding, so this exact text could come only from the manifest
    // having been embedded with it.
    EXPECT_EQ(x.find("<?xml version=\"1.0\"?>"), std::string::npos);
}

// A cancelled manifest's situation takes its fields from the cancellation block; any other
// status from the authorisation's, so a closed manifest keeps the protocol's own 100.
TEST_F(ProcMDFeMontagem, TheSituationAnswerTakesTheBlockOfItsStatus) {
    struct Caso {
        const char* cStat;
        const char* protocolo;  // the fields expected inside infProt, in order
    };
    // For 101 the cancellation block has no digVal, so the tag is expected empty. For 132 the
    // result carries the authorisation's 100 and reason, not the 132 and "Resposta" of the answer
    // itself.
    const Caso casos[] = {
        {"101", "<tpAmb>2</tpAmb><verAplic>SP-C</verAplic><chMDFe>K</chMDFe><dhRecbto>B"
                "</dhRecbto><nProt>222</nProt><digVal></digVal><cStat>101</cStat><xMotivo>"
                "Cancelado</xMotivo>"},
        {"132", "<tpAmb>2</tpAmb><verAplic>SP-A</verAplic><chMDFe>K</chMDFe><dhRecbto>A"
                "</dhRecbto><nProt>111</nProt><digVal>dv=</digVal><cStat>100</cStat><xMotivo>"
                "Autorizado</xMotivo>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        TProcMDFe p;
        p.ArquivoMDFe = Grava("mdfe.xml", ManifestoProc());
        // Both blocks are present in both cases, so the status alone decides which is used. The
        // values K, A and B are neither a real key nor real times: they are expected back as plain
        // text.
        p.ArquivoRetornoSituacao = Grava(
            "sit.xml",
            std::string("<retConsSitMDFe><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>") +
                c.cStat + "</cStat><xMotivo>Resposta</xMotivo><protMDFe><infProt Id=\"ID111\">"
                "<tpAmb>2</tpAmb><verAplic>SP-A</verAplic><chMDFe>K</chMDFe><dhRecbto>A"
                "</dhRecbto><nProt>111</nProt><digVal>dv=</digVal><cStat>100</cStat><xMotivo>"
                "Autorizado</xMotivo></infProt></protMDFe><infCanc><tpAmb>2</tpAmb><verAplic>"
                "SP-C</verAplic><chMDFe>K</chMDFe><dhRecbto>B</dhRecbto><nProt>222</nProt>"
                "<cStat>101</cStat><xMotivo>Cancelado</xMotivo></infCanc></retConsSitMDFe>");
        p.VersaoLayout = "3.00";
        ASSERT_TRUE(p.GeraXML());
        // The Id belongs to the authorisation's infProt and must not pass to a protocol made from
        // the cancellation.
        const std::string id = std::string(c.cStat) == "101" ? "" : " Id=\"ID111\"";
        EXPECT_EQ(p.TextoProtocolo, "<protMDFe versao=\"3.00\"><infProt" + id + ">" +
                                        c.protocolo + "</infProt></protMDFe>");
    }
}

// Without answer files the record's own fields make the protocol; the fiscal message only when
// it has a code or a text.
TEST_F(ProcMDFeMontagem, TheRecordsFieldsMakeTheProtocolWithTheFiscalMessageOnlyWhenThere) {
    struct Caso {
        int cMsg;
        const char* xMsg;
        bool fisco;
    };
    // Neither part, the code alone, and the text alone: either one is enough for the infFisco
    // group.
    for (const Caso c : {Caso{0, "", false}, Caso{5, "", true}, Caso{0, "Aviso", true}}) {
        SCOPED_TRACE(c.cMsg);
        // chMDFe is left unset, so the key expected below has to come from the manifest's Id.
        TProcMDFe p;
        p.ArquivoMDFe = Grava("mdfe.xml", ManifestoProc());
        p.VersaoLayout = "3.00";
        p.tpAmb = taHomologacao;
        p.verAplic = "SP-MDFe";
        p.nProt = "935190000000003";
        p.dhRecbto = CodificaDataHora(2019, 5, 10, 9, 30, 0);
        p.digVal = "abc=";
        p.cStat = 100;
        p.xMotivo = "Autorizado o uso do MDF-e";
        p.cMsg = c.cMsg;
        p.xMsg = c.xMsg;
        ASSERT_TRUE(p.GeraXML());
        // The search starts at tpAmb, so it fixes the order and the values of the fields but says
        // nothing about the attributes of infProt.
        EXPECT_NE(p.TextoProtocolo.find("<tpAmb>2</tpAmb><verAplic>SP-MDFe</verAplic><chMDFe>" +
                                        std::string(kChaveProc) +
                                        "</chMDFe><dhRecbto>2019-05-10T09:30:00-03:00</dhRecbto>"
                                        "<nProt>935190000000003</nProt><digVal>abc=</digVal>"
                                        "<cStat>100</cStat>"),
                  std::string::npos)
            << p.TextoProtocolo;
        EXPECT_EQ(p.TextoProtocolo.find("<infFisco>") != std::string::npos, c.fisco);
        EXPECT_NE(p.Gerador.ArquivoFormatoXML.find("</MDFe><protMDFe"), std::string::npos);
    }
}

// Missing files, a receipt without any protocol of the manifest, or one text alone: an alert,
// false, and nothing assembled.
TEST_F(ProcMDFeMontagem, WhatIsMissingIsAnAlertAndNothingIsAssembled) {
    // A protocol number is given, so the manifest's file is the one thing that can't be found.
    TProcMDFe semArquivo;
    semArquivo.ArquivoMDFe = dir.filePath("nao_existe.xml").toStdString();
    semArquivo.nProt = "1";
    EXPECT_FALSE(semArquivo.GeraXML());
    EXPECT_TRUE(Alerta(semArquivo, "Arquivo não encontrado"));
    EXPECT_TRUE(semArquivo.Gerador.ArquivoFormatoXML.empty());

    TProcMDFe semRecibo;
    semRecibo.ArquivoMDFe = Grava("mdfe.xml", ManifestoProc());
    semRecibo.ArquivoRetornoRecibo = dir.filePath("rec_nao_existe.xml").toStdString();
    EXPECT_FALSE(semRecibo.GeraXML());
    EXPECT_TRUE(Alerta(semRecibo, "Arquivo não encontrado"));

    // The receipt exists and is well formed but holds no protocol group, which must also stop the
    // assembly instead of giving a wrapper without a protocol.
    TProcMDFe reciboVazio;
    reciboVazio.ArquivoMDFe = Grava("mdfe.xml", ManifestoProc());
    reciboVazio.ArquivoRetornoRecibo = Grava("rec.xml", "<retConsReciMDFe versao=\"3.00\"/>");
    EXPECT_FALSE(reciboVazio.GeraXML());
    EXPECT_TRUE(reciboVazio.Gerador.ArquivoFormatoXML.empty());

    // Text mode needs both parts: with the manifest's text alone, the empty protocol text raises
    // the alert.
    TProcMDFe soManifesto;
    soManifesto.TextoMDFe = ManifestoProc();
    EXPECT_FALSE(soManifesto.GeraXML());
    EXPECT_TRUE(Alerta(soManifesto, "Nenhum valor informado"));
    EXPECT_TRUE(soManifesto.Gerador.ArquivoFormatoXML.empty());
}

}  // namespace
}  // namespace zx::fiscal::mdfe
