// The processed CT-e's envelope: which envelope a key names, and the protocol built from a
// situation reply.
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fstream>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"

namespace zx::fiscal::cte::envelope_teste {
namespace {

std::string Documento(bool os, std::string* chave = nullptr) {
    auto c = os ? CTeOSExemplo() : CTeExemplo();
    TCTeW w(*c);
    w.MontaXML();
    if (chave)
        *chave = w.Chave;
    return w.Gerador.ArquivoFormatoXML;
}

// The key in the document with its check digit changed: no longer a valid key.
std::string ComChaveInvalida(std::string xml, const std::string& chave) {
    std::string errada = chave;
    errada.back() = errada.back() == '9' ? '0' : static_cast<char>(errada.back() + 1);
    for (size_t p = xml.find(chave); p != std::string::npos; p = xml.find(chave, p))
        xml.replace(p, chave.size(), errada);
    return xml;
}

std::string Alertas(const TProcCTe& p) {
    std::string s;
    for (const auto& a : p.Gerador.ListaDeAlertas)
        s += a + "\n";
    return s;
}

const char* kProtocolo = "<protCTe versao=\"3.00\"><infProt><nProt>1</nProt></infProt></protCTe>";

// The key's model names the envelope; a key that is not valid is read as model 57, so a
// CT-e keeps its cteProc and a CT-e OS, whose CTeOS element the cteProc cannot hold, is refused.
TEST(EnvelopeProcessadoCTe, TheKeysModelNamesTheEnvelope) {
    std::string chave, chaveOS;
    const std::string cte = Documento(false, &chave), os = Documento(true, &chaveOS);
    ASSERT_EQ(chave.substr(20, 2), "57");
    ASSERT_EQ(chaveOS.substr(20, 2), "67");
    struct Caso {
        std::string nome, xml;
        bool aceito;
        const char* envelope;
    };
    const Caso casos[] = {
        {"CT-e", cte, true, "<cteProc versao=\"3.00\""},
        {"CT-e OS", os, true, "<cteOSProc versao=\"3.00\""},
        {"CT-e, key not valid", ComChaveInvalida(cte, chave), true, "<cteProc versao=\"3.00\""},
        {"CT-e OS, key not valid", ComChaveInvalida(os, chaveOS), false, nullptr},
    };
    for (const Caso& c : casos) {
        TProcCTe p;
        p.XMLCTe = c.xml;
        p.XMLProtocolo = kProtocolo;
        p.versao = "3.00";
        EXPECT_EQ(p.GeraXML(), c.aceito) << c.nome << "\n" << Alertas(p);
        const std::string& x = p.Gerador.ArquivoFormatoXML;
        if (!c.aceito) {
            EXPECT_TRUE(x.empty()) << c.nome;
            EXPECT_NE(Alertas(p).find("Conteúdo inválido"), std::string::npos) << c.nome;
            continue;
        }
        const std::string raiz = std::string(c.envelope).substr(1, std::string(c.envelope).find(' ') - 1);
        const std::string elemento = raiz == "cteProc" ? "CTe" : "CTeOS";
        EXPECT_EQ(x.find(c.envelope), 38u) << c.nome << "\n" << x;
        // The signed element copied whole, then the protocol, then the closing tag.
        size_t i = c.xml.find("<" + elemento + " xmlns");
        size_t f = c.xml.find("</" + elemento + ">");
        ASSERT_NE(f, std::string::npos);
        EXPECT_NE(x.find(c.xml.substr(i, f - i) + "</" + elemento + ">" + kProtocolo + "</" +
                         raiz + ">"),
                  std::string::npos)
            << c.nome << "\n" << x;
    }
}

// A situation reply: the authorisation's infProt with its Id and the authority's message in
// infFisco; a cancelled status without infCanc keeps the authorisation's values.
TEST(EnvelopeProcessadoCTe, TheSituationReplysProtocolKeepsItsIdAndTheAuthoritysMessage) {
    std::string chave;
    const std::string cte = Documento(false, &chave);
    struct Caso {
        const char* status;
        const char* fisco;
        std::string esperado;
    };
    const std::string corpo = "<tpAmb>2</tpAmb><verAplic>SP-3</verAplic><chCTe>" + chave +
                              "</chCTe><dhRecbto>2019-05-06T10:11:12-03:00</dhRecbto><nProt>"
                              "135190000000007</nProt><digVal>abc=</digVal>";
    const Caso casos[] = {
        {"100", "<cMsg>12</cMsg><xMsg>Aviso</xMsg>",
         "<protCTe versao=\"3.00\"><infProt Id=\"CTe135190000000007\">" + corpo +
             "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt><infFisco><cMsg>12</cMsg>"
             "<xMsg>Aviso</xMsg></infFisco></protCTe>"},
        {"101", "",
         "<protCTe versao=\"3.00\"><infProt Id=\"CTe135190000000007\">" + corpo +
             "<cStat>101</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe>"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir dir;
        std::string doc = dir.filePath("cte.xml").toStdString();
        std::string sit = dir.filePath("sit.xml").toStdString();
        std::ofstream(doc, std::ios::binary) << cte;
        std::ofstream(sit, std::ios::binary)
            << "<retConsSitCTe versao=\"3.00\"><cStat>" << c.status
            << "</cStat><protCTe versao=\"3.00\"><infProt Id=\"CTe135190000000007\">" << corpo
            << "<cStat>" << c.status << "</cStat><xMotivo>Autorizado</xMotivo>" << c.fisco
            << "</infProt></protCTe></retConsSitCTe>";
        TProcCTe p;
        p.ArquivoCTe = doc;
        p.ArquivoRetSituacao = sit;
        p.versao = "3.00";
        ASSERT_TRUE(p.GeraXML()) << c.status << "\n" << Alertas(p);
        EXPECT_EQ(p.XMLProtocolo, c.esperado) << c.status;
        EXPECT_NE(p.Gerador.ArquivoFormatoXML.find("</CTe>" + c.esperado + "</cteProc>"),
                  std::string::npos)
            << c.status;
    }
}

}  // namespace
}  // namespace zx::fiscal::cte::envelope_teste
