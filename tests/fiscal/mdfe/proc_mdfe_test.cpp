// The processed MDF-e: the signed manifest joined with its protocol from texts, from the record's
// fields or from the authority's replies saved as files, and the alerts when a part is missing.
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fstream>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::mdfe {
namespace {

const std::string kChaveProc = "41240311222333000181580010000000771000000770";

std::string ManifestoAssinado() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/"
           "mdfe\"><infMDFe Id=\"MDFe" +
           kChaveProc + "\" versao=\"3.00\"><ide><nMDF>77</nMDF></ide></infMDFe></MDFe>";
}

class ProcessadoMDFe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    static void TearDownTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
    std::string Grava(const std::string& nome, const std::string& texto) {
        std::string caminho = dir_.filePath(QString::fromStdString(nome)).toStdString();
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }
    static std::string Alertas(const TProcMDFe& p) {
        std::string s;
        for (const auto& a : p.Gerador.ListaDeAlertas) {
            s += a + "\n";
        }
        return s;
    }
    QTemporaryDir dir_;
};

// The texts handed by the service layer: one declaration, the envelope with its version and
// namespace, the manifest from its start tag to its end tag, the protocol as it came.
TEST_F(ProcessadoMDFe, TwoTextsMakeOneEnvelopeWithOneDeclaration) {
    TProcMDFe p;
    p.VersaoLayout = "3.00";
    p.TextoMDFe = "<mdfeProc>" + ManifestoAssinado() + "</mdfeProc>lixo";
    p.TextoProtocolo = "<protMDFe versao=\"3.00\"><infProt><nProt>941240000000001</nProt></infProt></protMDFe>";
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(x,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe xmlns=\"http://www.portalfiscal.inf.br/"
              "mdfe\"><infMDFe Id=\"MDFe" +
                  kChaveProc +
                  "\" versao=\"3.00\"><ide><nMDF>77</nMDF></ide></infMDFe></MDFe>" + p.TextoProtocolo +
                  "</mdfeProc>");

    // One text without the other is no processed manifest.
    TProcMDFe q;
    q.VersaoLayout = "3.00";
    q.TextoMDFe = ManifestoAssinado();
    EXPECT_FALSE(q.GeraXML());
    EXPECT_TRUE(q.Gerador.ArquivoFormatoXML.empty());
    EXPECT_FALSE(q.Gerador.ListaDeAlertas.empty());
}

// From the record's fields: the key read from the file, the offset of the key's state, and no
// infFisco group without a message.
TEST_F(ProcessadoMDFe, FromTheFieldsTheKeyComesFromTheFileAndNoMessageMeansNoInfFisco) {
    TProcMDFe p;
    p.VersaoLayout = "3.00";
    p.ArquivoMDFe = Grava("mdfe.xml", ManifestoAssinado());
    p.nProt = "941240000000001";
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso do MDF-e";
    p.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 0, 0);
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    EXPECT_EQ(p.chMDFe, kChaveProc);
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("<protMDFe versao=\"3.00\"><infProt>"), std::string::npos) << x;
    EXPECT_NE(x.find("<chMDFe>" + kChaveProc + "</chMDFe>"), std::string::npos) << x;
    EXPECT_NE(x.find("<dhRecbto>2024-03-15T10:00:00-03:00</dhRecbto>"), std::string::npos) << x;
    EXPECT_NE(x.find("<nProt>941240000000001</nProt>"), std::string::npos) << x;
    EXPECT_EQ(x.find("infFisco"), std::string::npos) << x;
    EXPECT_EQ(x.find("<?xml", 1), std::string::npos) << x;  // the file's own declaration dropped

    p.cMsg = 200;
    p.xMsg = "Mensagem do fisco";
    p.TextoMDFe.clear();
    p.TextoProtocolo.clear();
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    EXPECT_NE(p.Gerador.ArquivoFormatoXML.find("<infFisco><cMsg>200</cMsg><xMsg>Mensagem do fisco</xMsg></infFisco>"),
              std::string::npos)
        << p.Gerador.ArquivoFormatoXML;
}

// A receipt reply: the group of another key gives its alert, the group of the manifest's key
// clears it and becomes the protocol as the file holds it.
TEST_F(ProcessadoMDFe, TheReceiptsGroupOfTheKeyIsTheProtocol) {
    TProcMDFe p;
    p.VersaoLayout = "3.00";
    p.ArquivoMDFe = Grava("mdfe.xml", ManifestoAssinado());
    const std::string grupo = "<protMDFe versao=\"3.00\"><infProt><chMDFe>" + kChaveProc +
                              "</chMDFe><nProt>941240000000002</nProt><cStat>100</cStat></infProt></protMDFe>";
    p.ArquivoRetornoRecibo =
        Grava("rec.xml", "<retConsReciMDFe><protMDFe versao=\"3.00\"><infProt><chMDFe>" + std::string(44, '9') +
                             "</chMDFe><nProt>1</nProt></infProt></protMDFe>" + grupo + "</retConsReciMDFe>");
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    EXPECT_EQ(p.nProt, "941240000000002");
    EXPECT_TRUE(p.Gerador.ListaDeAlertas.empty());
    EXPECT_NE(p.Gerador.ArquivoFormatoXML.find("</MDFe>" + grupo + "</mdfeProc>"), std::string::npos)
        << p.Gerador.ArquivoFormatoXML;
}

// A situation reply of a cancelled manifest: the protocol is built from the cancellation's own
// group, the authorisation group passed over.
TEST_F(ProcessadoMDFe, ASituationReplyOfACancelledManifestTakesTheCancellationsProtocol) {
    TProcMDFe p;
    p.VersaoLayout = "3.00";
    p.ArquivoMDFe = Grava("mdfe.xml", ManifestoAssinado());
    p.ArquivoRetornoSituacao = Grava(
        "sit.xml", "<retConsSitMDFe><tpAmb>1</tpAmb><cStat>101</cStat><xMotivo>Cancelamento homologado"
                   "</xMotivo><protMDFe><infProt><dhRecbto>2024-03-10T08:00:00-03:00</dhRecbto><nProt>1"
                   "</nProt></infProt></protMDFe><infCanc><tpAmb>1</tpAmb><verAplic>RS1</verAplic><chMDFe>" +
                       kChaveProc +
                       "</chMDFe><dhRecbto>2024-03-11T09:30:00-03:00</dhRecbto><nProt>941240000000099"
                       "</nProt><cStat>135</cStat><xMotivo>Evento registrado</xMotivo></infCanc>"
                       "</retConsSitMDFe>");
    ASSERT_TRUE(p.GeraXML()) << Alertas(p);
    const std::string& x = p.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("<protMDFe versao=\"3.00\"><infProt><tpAmb>1</tpAmb><verAplic>RS1</verAplic><chMDFe>" +
                     kChaveProc +
                     "</chMDFe><dhRecbto>2024-03-11T09:30:00-03:00</dhRecbto><nProt>941240000000099</nProt>"),
              std::string::npos)
        << x;
    EXPECT_EQ(x.find("<nProt>1</nProt>"), std::string::npos) << x;

    // Any other status: the authorisation group.
    TProcMDFe q;
    q.VersaoLayout = "3.00";
    q.ArquivoMDFe = p.ArquivoMDFe;
    q.ArquivoRetornoSituacao = Grava(
        "sit2.xml", "<retConsSitMDFe><cStat>100</cStat><protMDFe><infProt><chMDFe>" + kChaveProc +
                        "</chMDFe><nProt>941240000000003</nProt><cStat>100</cStat></infProt></protMDFe>"
                        "<infCanc><nProt>9</nProt></infCanc></retConsSitMDFe>");
    ASSERT_TRUE(q.GeraXML()) << Alertas(q);
    EXPECT_NE(q.Gerador.ArquivoFormatoXML.find("<nProt>941240000000003</nProt>"), std::string::npos)
        << q.Gerador.ArquivoFormatoXML;
}

TEST_F(ProcessadoMDFe, MissingFilesAndKeysAreAlertsAndNothingIsAssembled) {
    struct Caso {
        const char* nome;
        bool manifesto;
        const char* recibo;
        const char* situacao;
        const char* alerta;
    };
    const Caso casos[] = {
        {"no manifest file", false, nullptr, nullptr, "Arquivo não encontrado"},
        {"no reply and no protocol fields", true, nullptr, nullptr, nullptr},
        {"receipt file missing", true, "nao_existe.xml", nullptr, "PROTOCOLO"},
        {"situation file missing", true, nullptr, "nao_existe.xml", "SITUAÇÃO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcMDFe p;
        p.VersaoLayout = "3.00";
        p.ArquivoMDFe = c.manifesto ? Grava("mdfe.xml", "<MDFe xmlns=\"x\"><infMDFe Id=\"MDFe\"/></MDFe>")
                                    : dir_.filePath(QStringLiteral("nenhum.xml")).toStdString();
        if (c.recibo) {
            p.ArquivoRetornoRecibo = dir_.filePath(QString::fromLatin1(c.recibo)).toStdString();
        }
        if (c.situacao) {
            p.ArquivoRetornoSituacao = dir_.filePath(QString::fromLatin1(c.situacao)).toStdString();
        }
        EXPECT_FALSE(p.GeraXML());
        EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.empty());
        const std::string a = Alertas(p);
        EXPECT_NE(a.find("Numero da chave do MDFe"), std::string::npos) << a;  // the key is blank
        if (c.alerta) {
            EXPECT_NE(a.find(c.alerta), std::string::npos) << a;
        }
    }
}

}  // namespace
}  // namespace zx::fiscal::mdfe
