// The files of one call share one date-time prefix even when the authority answers in a later
// second than the request was written, as a reply over the network usually does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe_webservices.h"

namespace zx::fiscal {
namespace prefixo_servico {

namespace fs = std::filesystem;
using teste::ComponenteTeste;

constexpr const char* kResposta =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
    "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><cStat>107</cStat>"
    "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2027-01-01T10:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>"
    "</nfeResultMsg></soap12:Body></soap12:Envelope>";

std::vector<std::string> Arquivos(const std::string& pasta) {
    std::vector<std::string> r;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

TEST(PrefixoServico, AReplyInALaterSecondIsSavedUnderTheRequestsPrefix) {
    ComponenteTeste t;
    TWebServicesConf& ws = t.nfe.Configuracoes().WebServices();
    ws.DefineUF("SP");
    ws.Ambiente = taHomologacao;
    t.nfe.Configuracoes().Geral().Salvar = true;
    ws.Salvar = true;
    t.nfe.OnTransmit = [](const std::string&, const std::string&, const std::string&,
                          const std::string&, std::string& resposta, int& http, int& interno) {
        // The authority answers once the clock has moved to another second.
        const std::time_t enviado = std::time(nullptr);
        while (std::time(nullptr) == enviado) {
        }
        resposta = kResposta;
        http = 200;
        interno = 0;
    };
    EXPECT_TRUE(t.nfe.WebServices().StatusServico.Executa());
    const std::vector<std::string> a = Arquivos(t.pasta + "Docs");
    ASSERT_EQ(a.size(), 4u) << (a.empty() ? "" : a[0] + " " + a.back());
    const std::string prefixo = a[0].substr(0, 14);
    EXPECT_EQ(a[0], prefixo + "-ped-sta-soap.xml");
    EXPECT_EQ(a[1], prefixo + "-ped-sta.xml");
    EXPECT_EQ(a[2], prefixo + "-sta-soap.xml");
    EXPECT_EQ(a[3], prefixo + "-sta.xml");

    // The next call takes a prefix of its own time.
    EXPECT_TRUE(t.nfe.WebServices().StatusServico.Executa());
    const std::vector<std::string> b = Arquivos(t.pasta + "Docs");
    ASSERT_EQ(b.size(), 8u);
    EXPECT_NE(b.back().substr(0, 14), prefixo);
}

}  // namespace prefixo_servico
}  // namespace zx::fiscal
