// One call of a web service, with the exchange handed to the component's transmit event: a
// service without an address sends nothing, an action of "*" goes as none, and a transport
// that reports an internal error fails the call.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe_webservices.h"

namespace zx::fiscal {
namespace {

using teste::ComponenteTeste;

// Returns a visible marker when nothing is thrown, so a call that wrongly succeeds shows up in the
// failure message instead of as an empty text.
std::string ErroDaChamada(TNFeEnvioWebService& e) {
    try {
        e.Executa();
    } catch (const std::exception& ex) {
        return ex.what();
    }
    return "(nenhum erro)";
}

// Counts the calls and keeps the address and action of the last one. The reply is well formed with
// HTTP 200, so a failure can only come from what a test changes.
struct ChamadaRegistrada {
    ChamadaRegistrada() {
        t.nfe.OnTransmit = [this](const std::string&, const std::string& url,
                                  const std::string& acao, const std::string&,
                                  std::string& resposta, int& http, int& interno) {
            ++chamadas;
            urlRecebida = url;
            acaoRecebida = acao;
            http = 200;
            // Read when the event runs, not when it is installed, so a test may set erroInterno
            // after construction.
            interno = erroInterno;
            resposta = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                       "<soap:Body><resposta>ok</resposta></soap:Body></soap:Envelope>";
        };
        // This service has its request and address assigned directly, so both are filled here and
        // each test changes just the property it is about.
        TNFeEnvioWebService& e = t.nfe.WebServices().EnvioWebService;
        e.XMLDados = "<consStatServ versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>";
        e.URLDestino = "https://127.0.0.1:9/ws/NFeStatusServico4";
    }
    ComponenteTeste t;
    int chamadas = 0;
    int erroInterno = 0;
    std::string urlRecebida, acaoRecebida;
};

}  // namespace

TEST(ChamadaServico, AServiceWithoutAnAddressSaysSoAndSendsNothing) {
    ChamadaRegistrada c;
    TNFeEnvioWebService& e = c.t.nfe.WebServices().EnvioWebService;
    e.URLDestino.clear();
    // The action is given so that the address is the only thing lacking.
    e.SoapAction = "urn:acao";
    EXPECT_NE(ErroDaChamada(e).find("URL não definida para: TNFeEnvioWebService"),
              std::string::npos);
    EXPECT_EQ(c.chamadas, 0);
}

TEST(ChamadaServico, AnActionOfAStarGoesAsNoneAndANamedOneAsItIs) {
    for (const char* acao : {"*", "urn:acao"}) {
        SCOPED_TRACE(acao);
        ChamadaRegistrada c;
        TNFeEnvioWebService& e = c.t.nfe.WebServices().EnvioWebService;
        e.SoapAction = acao;
        EXPECT_EQ(ErroDaChamada(e), "(nenhum erro)");
        EXPECT_EQ(c.chamadas, 1);
        EXPECT_EQ(c.urlRecebida, "https://127.0.0.1:9/ws/NFeStatusServico4");
        // "*" must arrive as an empty action, while "urn:acao" arrives unchanged.
        EXPECT_EQ(c.acaoRecebida, std::string(acao) == "*" ? "" : acao);
    }
}

TEST(ChamadaServico, ATransportThatReportsAnInternalErrorFailsTheCall) {
    ChamadaRegistrada c;
    // HTTP stays 200 and the reply stays readable, so the internal error alone has to fail the
    // call.
    c.erroInterno = 12;
    TNFeEnvioWebService& e = c.t.nfe.WebServices().EnvioWebService;
    e.SoapAction = "urn:acao";
    const std::string erro = ErroDaChamada(e);
    EXPECT_NE(erro.find("Erro ao Transmitir"), std::string::npos) << erro;
    // No error handler is installed, so nothing asks for a second send.
    EXPECT_EQ(c.chamadas, 1);
}

}  // namespace zx::fiscal
