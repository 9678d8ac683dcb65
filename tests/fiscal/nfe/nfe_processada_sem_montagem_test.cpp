// An authorisation whose processed document (nfeProc) cannot be assembled keeps the NF-e's
// stored XML and stops the call with the reason, against the authority simulator on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/simulador_nfe_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

namespace fs = std::filesystem;
using net::teste::Simulador;
using teste::ComponenteTeste;

using teste::ApontaParaSimulador;

std::string MensagemDaChamada(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

bool HaArquivoXML(const std::string& pasta) {
    std::error_code ec;
    if (!fs::exists(pasta, ec))
        return false;
    for (const auto& e : fs::recursive_directory_iterator(pasta, ec))
        if (e.path().extension() == ".xml" &&
            e.path().filename().string().find("-nfe.xml") != std::string::npos)
            return true;
    return false;
}

TEST(NFeProcessadaSemMontagem, AQueryWhoseDocumentCannotBeAssembledKeepsTheStoredXMLAndSaysSo) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Simulador sim;
    ComponenteTeste emissor;
    ApontaParaSimulador(emissor, sim);
    NotaFiscal& enviada = emissor.Nota([](TNFe& n) { n.ide.nNF = 71; });
    ASSERT_TRUE(emissor.nfe.EnviaLote("1"));
    ASSERT_EQ(enviada.NFe.procNFe.cStat, 100) << enviada.NFe.procNFe.xMotivo;

    // Another workstation holds the same invoice by its fields and key only, its document never
    // generated: the authority's protocol has nothing to join.
    ComponenteTeste outra;
    ApontaParaSimulador(outra, sim);
    NotaFiscal& n = outra.Nota([&](TNFe& nfe) {
        nfe.ide.nNF = 71;
        nfe.infNFe.Id = enviada.NFe.infNFe.Id;
    });
    ASSERT_EQ(n.ObtemNumID(), enviada.ObtemNumID());
    ASSERT_TRUE(n.XMLGerado.empty());
    const std::string m = MensagemDaChamada([&] { outra.nfe.ConsultaSituacao(); });
    EXPECT_NE(m.find("Não foi possível montar o XML processado da NF-e " + n.ObtemNumID()),
              std::string::npos)
        << m;
    EXPECT_TRUE(n.XMLGerado.empty()) << n.XMLGerado;
    EXPECT_TRUE(n.XMLAssinado.empty());
    EXPECT_FALSE(HaArquivoXML(outra.pasta + "NFe"));
    EXPECT_FALSE(HaArquivoXML(outra.pasta + "Docs"));

    // The signed invoice is still assembled and stored with its protocol.
    ASSERT_TRUE(emissor.nfe.ConsultaSituacao());
    EXPECT_NE(enviada.XMLGerado.find("<nfeProc"), std::string::npos);
    EXPECT_NE(enviada.XMLGerado.find("<protNFe"), std::string::npos);
}

}  // namespace
}  // namespace zx::fiscal
