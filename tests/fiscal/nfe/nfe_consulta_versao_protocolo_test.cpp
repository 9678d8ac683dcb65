// A situation query that joins the authority's protocol to the signed NF-e writes the processed
// document (nfeProc) at the protocol's own layout version, against the authority simulator on
// loopback.
#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/simulador_nfe_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

using net::teste::Simulador;
using teste::ComponenteTeste;

using teste::ApontaParaSimulador;

TEST(NFeConsultaVersaoProtocolo, TheProcessedDocumentTakesTheVersionOfTheQueriedProtocol) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Simulador sim({"--versao-protocolo-consulta", "4.01"});
    ComponenteTeste emissor;
    ApontaParaSimulador(emissor, sim);
    NotaFiscal& n = emissor.Nota([](TNFe& nfe) { nfe.ide.nNF = 72; });
    ASSERT_TRUE(emissor.nfe.EnviaLote("1")) << sim.Erros();
    ASSERT_EQ(n.NFe.procNFe.cStat, 100) << n.NFe.procNFe.xMotivo;
    ASSERT_NE(n.XMLGerado.find("<nfeProc versao=\"4.00\""), std::string::npos);
    const size_t inicio = n.XMLGerado.find("<NFe");
    const std::string assinado =
        n.XMLGerado.substr(inicio, n.XMLGerado.find("</NFe>") + 6 - inicio);

    ASSERT_TRUE(emissor.nfe.ConsultaSituacao()) << sim.Erros();
    EXPECT_NE(n.XMLGerado.find("<nfeProc versao=\"4.01\""), std::string::npos)
        << n.XMLGerado.substr(0, 200);
    EXPECT_NE(n.XMLGerado.find("<protNFe versao=\"4.01\""), std::string::npos);
    EXPECT_NE(n.XMLGerado.find(assinado), std::string::npos) << "the signed element as it was";
    EXPECT_EQ(n.NFe.procNFe.versao, "4.01");
}

}  // namespace
}  // namespace zx::fiscal
