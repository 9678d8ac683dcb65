// One status-service call with the exchange handed to the component's transmit event: the
// envelope of each layout, the files of the exchange, the transport's errors and retries, and an
// expired certificate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal {
namespace envelope_servico {

namespace fs = std::filesystem;
using teste::ComponenteTeste;

// A readable status reply with cStat 107. It is the answer whenever a test queues no reply of its
// own, so a test that only checks what was sent still sees a call that succeeds.
constexpr const char* kRespostaEmOperacao =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
    "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><cStat>107</cStat>"
    "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2027-01-01T10:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>"
    "</nfeResultMsg></soap12:Body></soap12:Envelope>";

// The component with a transmit event that records what it is handed and answers in turn.
struct Transmissao {
    // The transmit event keeps a pointer to this object, so the object has to stay where it was
    // built. The tests make it as a local variable and neither copy nor move it.
    Transmissao() {
        TWebServicesConf& ws = t.nfe.Configuracoes().WebServices();
        // State SP with taHomologacao leads to the [NFe_SP_H] section of the fixture's services
        // table, which is where the addresses expected below come from.
        ws.DefineUF("SP");
        ws.Ambiente = taHomologacao;
        t.nfe.OnTransmit = [this](const std::string& dados, const std::string& url,
                                  const std::string&, const std::string&, std::string& resposta,
                                  int& http, int& interno) {
            enviados.push_back(dados);
            urls.push_back(url);
            http = 200;
            // Counted after the push, so the first send has index 0. The queues are read by that
            // index, and a send beyond their end gets internal error 0 and the default reply. With
            // internos = {5, 0} the first send fails and the second goes through.
            const size_t i = enviados.size() - 1;
            interno = i < internos.size() ? internos[i] : 0;
            resposta = i < respostas.size() ? respostas[i] : kRespostaEmOperacao;
        };
    }
    // Turns the outcome into text: the exception's message, or an empty string when nothing was
    // thrown. `resultado` is assigned only if Executa returns, so after an exception it keeps its
    // initial false.
    std::string Erro() {
        try {
            resultado = t.nfe.WebServices().StatusServico.Executa();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    ComponenteTeste t;
    // Both grow by one entry per send, so their size counts the attempts and the same index in
    // each belongs to the same attempt.
    std::vector<std::string> enviados, urls;
    std::vector<int> internos;
    std::vector<std::string> respostas;
    bool resultado = false;
};

TEST(EnvelopeServico, EachLayoutGetsItsEnvelopeAndTheHeaderNameComesBackAfterTheCall) {
    // The declaration and the opening envelope tag, equal in both layouts. What follows it is the
    // part that differs by version.
    const std::string inicio =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";
    const struct {
        TdfeVersaoDF versao;
        const char* url;
        // Where a header is expected, cUF 35 is the code for SP and versaoDados has to agree with
        // the version set in the same row.
        const char* cabecalho;  // "" = no header at all
    } casos[] = {
        {ve400, "https://nfe.sp.teste/ws/status4", ""},
        {ve310, "https://nfe.sp.teste/ws/status310",
         "<soap12:Header><nfeCabecMsg "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2\"><cUF>35</cUF>"
         "<versaoDados>3.10</versaoDados></nfeCabecMsg></soap12:Header>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url);
        Transmissao x;
        x.t.nfe.Configuracoes().Geral().VersaoDF = c.versao;
        EXPECT_EQ(x.Erro(), "");
        EXPECT_TRUE(x.resultado);
        ASSERT_EQ(x.enviados.size(), 1u);
        EXPECT_EQ(x.urls[0], c.url);
        const std::string& e = x.enviados[0];
        // rfind with position 0 can match only at the start, so this is a prefix test: nothing may
        // come before the XML declaration.
        EXPECT_EQ(e.rfind(inicio, 0), 0u) << e;
        // The header must stand directly between the envelope tag and the body, so the three
        // pieces are searched as one string. Without a header, the word must not appear anywhere
        // in the envelope.
        if (*c.cabecalho)
            EXPECT_NE(e.find(inicio + c.cabecalho + "<soap12:Body><nfeDadosMsg xmlns=\""),
                      std::string::npos)
                << e;
        else
            EXPECT_EQ(e.find("Header"), std::string::npos) << e;
        EXPECT_NE(e.find("</nfeDadosMsg></soap12:Body></soap12:Envelope>"), std::string::npos);
        // The 4.00 call sends no header, yet the element name must be set again afterwards, or a
        // later call on the same service object would find it changed.
        EXPECT_EQ(x.t.nfe.WebServices().StatusServico.ElementoCabecalho, "nfeCabecMsg");
        EXPECT_EQ(x.t.nfe.WebServices().StatusServico.cStat, 107);
    }
}

// With the error_code form of the iterator, a folder that cannot be opened gives an empty list
// instead of an exception. Directory order is unspecified, so the names are sorted before the
// tests pick them by position.
std::vector<std::string> Arquivos(const std::string& pasta) {
    std::vector<std::string> r;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

TEST(EnvelopeServico, WithBothSaveSettingsOneCallWritesItsFourFilesUnderOnePrefix) {
    Transmissao x;
    x.t.nfe.Configuracoes().Geral().Salvar = true;
    x.t.nfe.Configuracoes().WebServices().Salvar = true;
    EXPECT_EQ(x.Erro(), "");
    const std::vector<std::string> a = Arquivos(x.t.pasta + "Docs");
    // ASSERT stops the test here, because the lines below index four entries. The message reads
    // a[0] only when the list has one.
    ASSERT_EQ(a.size(), 4u) << (a.empty() ? "" : a[0]);
    // The prefix is taken from the first file and demanded of the other three. Under one prefix
    // the sorted order is fixed: "-ped" comes before "-sta", and "-soap" before ".xml" because '-'
    // sorts before '.'.
    const std::string prefixo = a[0].substr(0, 14);
    EXPECT_EQ(a[0], prefixo + "-ped-sta-soap.xml");
    EXPECT_EQ(a[1], prefixo + "-ped-sta.xml");
    EXPECT_EQ(a[2], prefixo + "-sta-soap.xml");
    EXPECT_EQ(a[3], prefixo + "-sta.xml");
}

TEST(EnvelopeServico, AReplyThatCannotBeReadIsStillLoggedAndSavedBeforeItIsReported) {
    Transmissao x;
    x.t.nfe.Configuracoes().WebServices().Salvar = true;
    x.respostas = {"<html>manutencao</html>"};
    std::vector<std::string> log;
    // The handler leaves its bool alone, so the error is not taken as dealt with and still reaches
    // Erro as an exception.
    x.t.nfe.OnGerarLog = [&](const std::string& l, bool&) { log.push_back(l); };
    const std::string erro = x.Erro();
    // The raw reply follows the message in the exception text, so the user can see what the server
    // really answered.
    EXPECT_NE(erro.find("\r\nErro ao obter resposta do webservice.\r\n<html>manutencao</html>"),
              std::string::npos)
        << erro;
    EXPECT_FALSE(x.resultado);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Inicio TNFeStatusServico");
    EXPECT_EQ(log.back().rfind("ERRO: ", 0), 0u);
    // The reply's name sorts last, since "-sta-soap.xml" comes after the request's
    // "-ped-sta-soap.xml" under the same prefix.
    std::ifstream f(x.t.pasta + "Docs/" + Arquivos(x.t.pasta + "Docs").back());
    const std::string salvo((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(salvo.find("<html>manutencao</html>"), std::string::npos) << salvo;
}

TEST(EnvelopeServico, TransportErrorsAreRetriedOrTakenAsTheErrorHandlerSays) {
    const struct {
        const char* nome;
        bool retentar, tratar;
        size_t envios;
        const char* erro;
        bool resultado;
    } casos[] = {
        {"sem tratador o erro sobe", false, false, 1, "Erro ao Transmitir", false},
        {"retentar envia de novo", true, false, 2, "", true},
        // A reply that came with the error is no reply: the call ends unanswered.
        {"só tratado termina sem resposta", false, true, 1, "Erro ao obter resposta do webservice.",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Transmissao x;
        // Only the first attempt reports an internal error. A retry therefore meets 0 and the
        // default reply, which is why that case ends with two sends and a true result.
        x.internos = {5, 0};
        int erros = 0;
        // The first case installs no handler at all, which covers the path where nobody can ask
        // for a retry or take the error.
        if (c.retentar || c.tratar)
            x.t.nfe.OnTransmitError = [&](int, int interno, const std::string& url,
                                          const std::string& dados, const std::string&,
                                          bool& retentar, bool& tratado) {
                ++erros;
                EXPECT_EQ(interno, 5);
                // The transmit event recorded this attempt before it returned the error, so the
                // last entries are the failed send itself.
                EXPECT_EQ(url, x.urls.back());
                EXPECT_EQ(dados, x.enviados.back());
                retentar = c.retentar;
                tratado = c.tratar;
            };
        const std::string erro = x.Erro();
        if (*c.erro)
            EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
        else
            EXPECT_EQ(erro, "");
        EXPECT_EQ(x.enviados.size(), c.envios);
        EXPECT_EQ(x.resultado, c.resultado);
        // The condition reads as (retentar || tratar) ? 1 : 0. Even with a retry the handler runs
        // once, because the second send succeeds.
        EXPECT_EQ(erros, c.retentar || c.tratar ? 1 : 0);
    }
}

TEST(EnvelopeServico, AnExpiredCertificateStopsTheCallBeforeAnythingIsSent) {
    Transmissao x;
    auto& cert = x.t.nfe.Configuracoes().Certificados();
    cert.DefineArquivoPFX(crypto::teste::PastaCertificados() + "vencido.pfx");
    cert.DefineSenha("senha123");
    // The check has to be switched on for the expiry date to stop the call.
    cert.VerificarValidade = true;
    EXPECT_NE(x.Erro().find("Data de Validade do Certificado já expirou: 01/01/2021"),
              std::string::npos);
    // An empty list shows that the transmit event did not run, so the certificate was checked
    // ahead of the exchange.
    EXPECT_TRUE(x.enviados.empty());
}

}  // namespace envelope_servico
}  // namespace zx::fiscal
