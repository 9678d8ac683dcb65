// The NF-e services with an Integrador linked: an NFC-e call goes through the Integrador's folders
// to the responder, which hands it to the authority simulator; an NF-e call goes directly.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/net/simulador_teste.h"
#include "pos/integrador/ZxIntegrador.h"
#include "responder_integrador_teste.h"
#include "support/processos_teste.h"
#include "support/schemas.h"

namespace zx::integrador {
namespace {

using fiscal::moNFCe;
using fiscal::moNFe;
using fiscal::TNFeStatusServico;
using net::teste::Simulador;
using teste::ResponderIntegrador;
using teste::XPath;

// The company's NF-e component, the authority simulator and the Integrador responder that
// forwards to `autoridade` (the simulator's services when empty).
struct NFCePeloIntegrador {
    explicit NFCePeloIntegrador(const std::string& autoridade = {})
        : r({}, {"--autoridade", autoridade.empty() ? sim.Url("/ws/") : autoridade, "--ca",
                 Simulador::ArquivoCA(), "--certificado",
                 crypto::teste::PastaCertificados() + "empresa.pem", "--chave",
                 crypto::teste::PastaCertificados() + "empresa.key"}) {
        const std::string status = sim.Url("/ws/NFeStatusServico4");
        std::ofstream(t.pasta + "integrador.ini")
            << "[NFe_SP_H]\nNfeStatusServico_4.00=" + status +
                   "\n[NFCe_SP_H]\nNfeStatusServico_4.00=" + status + "\n";
        fiscal::TConfiguracoesNFe& c = t.nfe.Configuracoes();
        c.Arquivos().DefineIniServicos(t.pasta + "integrador.ini");
        c.WebServices().Params.clear();
        t.nfe.ParamsServicosCarregados = false;
        c.WebServices().ArquivoCA = Simulador::ArquivoCA();
        c.WebServices().DefineTimeOut(8000);
        r.Liga(integrador);
        t.nfe.DefineIntegrador(&integrador);
    }
    Simulador sim;
    fiscal::teste::ComponenteTeste t;
    ResponderIntegrador r;
    TZxIntegrador integrador;
};

TEST(IntegradorNFCe, AnNFCeStatusQueryGoesThroughTheIntegradorAndAnNFeQueryDirectly) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    struct Caso {
        fiscal::TdfeModeloDF modelo;
        size_t comandos;
    } casos[] = {{moNFCe, 1}, {moNFe, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo == moNFCe ? "NFC-e" : "NF-e");
        NFCePeloIntegrador a;
        a.t.nfe.Configuracoes().Geral().DefineModeloDF(c.modelo);
        TNFeStatusServico& s = a.t.nfe.WebServices().StatusServico;
        ASSERT_TRUE(s.Executa()) << s.Msg;
        EXPECT_EQ(s.cStat, 107);
        EXPECT_EQ(s.xMotivo, "Serviço em Operação");
        EXPECT_EQ(a.t.nfe.Integrador(), &a.integrador);
        const auto recebidos = ResponderIntegrador::Arquivos(a.r.recebidos);
        ASSERT_EQ(recebidos.size(), c.comandos);
        if (c.comandos == 0) {
            EXPECT_TRUE(a.r.pausas.empty());
            continue;
        }
        const std::string arquivo = a.r.recebidos + recebidos[0];
        struct Campo {
            const char* xpath;
            std::string valor;
        } campos[] = {
            {"string(/Integrador/Componente/@Nome)", "NFCE"},
            {"string(/Integrador/Componente/Metodo/@Nome)", "HNfeStatusServico2Soap12"},
            {"count(//Parametro)", "4"},
            {"string(//Parametro[1]/Nome)", "numeroSessao"},
            {"string(//Parametro[1]/Valor)", std::to_string(a.integrador.NumeroSessao)},
            {"string(//Parametro[2]/Nome)", "versaoDados"},
            {"string(//Parametro[2]/Valor)", "4.00"},
            {"string(//Parametro[3]/Nome)", "cUF"},
            {"string(//Parametro[3]/Valor)", "35"},
            {"string(//Parametro[4]/Nome)", "dados"},
        };
        for (const Campo& f : campos)
            EXPECT_EQ(XPath(arquivo, f.xpath), f.valor) << f.xpath;
        const std::string envelope =
            crypto::fromBase64(XPath(arquivo, "string(//Parametro[4]/Valor)"));
        EXPECT_EQ(envelope.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope", 0),
                  0u)
            << envelope;
        EXPECT_NE(envelope.find("<consStatServ"), std::string::npos);
        // The reply came back in the seventh field and was decoded.
        ASSERT_EQ(a.integrador.Respostas.size(), 7u);
        EXPECT_EQ(s.RespostaSoap, crypto::fromBase64(a.integrador.Respostas[6]));
    }
}

TEST(IntegradorNFCe, AnAnswerOfFewerThanSevenFieldsFailsWithItsThirdField) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // Nothing listens at the responder's authority address: it answers with three fields.
    NFCePeloIntegrador a("https://127.0.0.1:" + std::to_string(test::portaLivre()) + "/ws/");
    a.t.nfe.Configuracoes().Geral().DefineModeloDF(moNFCe);
    std::string m;
    try {
        a.t.nfe.WebServices().StatusServico.Executa();
    } catch (const fiscal::EZxDFeException& e) {
        m = e.what();
    }
    EXPECT_NE(m.find("Falha de comunicacao com a SEFAZ"), std::string::npos) << m;
    EXPECT_EQ(a.integrador.Respostas.size(), 3u);
}

TEST(IntegradorNFCe, TheLinkIsClearedWhenTheIntegradorGoes) {
    fiscal::teste::ComponenteTeste t;
    auto i = std::make_unique<TZxIntegrador>();
    t.nfe.DefineIntegrador(i.get());
    EXPECT_EQ(t.nfe.Integrador(), i.get());
    i.reset();
    EXPECT_EQ(t.nfe.Integrador(), nullptr);
}

}  // namespace
}  // namespace zx::integrador
