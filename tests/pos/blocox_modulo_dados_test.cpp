// The data module's Bloco X component as it is delivered: the transport and retry settings the
// authority's slow answers need, without any caller setting them.
#include "pos/blocox/blocox_componente.h"

#include <gtest/gtest.h>

namespace zx::pos::blocox {
namespace blocox_modulo_dados_teste {

TEST(BlocoXModuloDados, TheSharedComponentWaitsAndRetriesAsDeliveredAndItsTransportFollows) {
    TZxBlocoX& c = ZxBlocoX();
    auto& ws = c.Configuracoes().WebServices();
    EXPECT_EQ(ws.TimeOut(), 30000);
    EXPECT_EQ(ws.Tentativas(), 50);
    EXPECT_EQ(ws.IntervaloTentativas(), 5000u);
    EXPECT_EQ(ws.AguardarConsultaRet, 30000u);
    EXPECT_EQ(ws.QuebradeLinha, "|");
    auto& geral = c.Configuracoes().Geral();
    EXPECT_FALSE(geral.ValidarDigest);
    EXPECT_EQ(geral.SSLLib(), fiscal::libCapicom);
    EXPECT_EQ(geral.SSLCryptLib(), fiscal::cryCapicom);
    EXPECT_EQ(geral.SSLHttpLib(), fiscal::httpWinINet);
    EXPECT_EQ(geral.SSLXmlSignLib(), fiscal::xsMsXmlCapicom);
    EXPECT_EQ(geral.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    // The plain-HTTP post takes its limit from the signing provider.
    EXPECT_EQ(c.ProvedorSSL().TimeOut, 30000);
    // A component made anew keeps the base's defaults.
    TZxBlocoX novo;
    EXPECT_EQ(novo.Configuracoes().WebServices().TimeOut(), 5000);
    EXPECT_EQ(novo.Configuracoes().WebServices().Tentativas(), 5);
}

}  // namespace blocox_modulo_dados_teste
}  // namespace zx::pos::blocox
