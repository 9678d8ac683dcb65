// What one Integrador command leaves for the next, and the authority's reply in the answer's
// seventh field: Base64 decoded only when the field is well-formed Base64, else taken as it came.
#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificate.h"
#include "pos/integrador/integrador.h"
#include "responder_integrador_teste.h"
#include "support/schemas.h"

namespace zx::integrador {
namespace integrador_campos_teste {

using teste::ResponderIntegrador;

const std::string kEnvelopeStatus =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeResultMsg><retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<tpAmb>2</tpAmb><verAplic>SP_NFCE</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao"
    "</xMotivo><cUF>35</cUF><tMed>1</tMed></retConsStatServ></nfeResultMsg></soap12:Body>"
    "</soap12:Envelope>";

// The responder's scenario that answers with these seven fields as the retorno text.
std::string Cenario(const std::string& setimo) {
    std::string retorno = "1|0000|Processado|NfeStatusServico2Soap12|35|200|" + setimo;
    std::string json;
    for (char c : retorno) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return R"({"resposta": "texto", "retorno": ")" + json + R"("})";
}

// An NFC-e status query through the Integrador; the services' addresses answer nothing.
struct StatusPeloIntegrador {
    explicit StatusPeloIntegrador(const std::string& cenario) : r(cenario) {
        std::string servicos;
        for (const char* s : {"NfeStatusServico_4.00", "NfeAutorizacao_4.00",
                              "NfeRetAutorizacao_4.00", "NfeConsultaProtocolo_4.00",
                              "NfeInutilizacao_4.00", "RecepcaoEvento_1.00",
                              "NfeConsultaCadastro_2.00"})
            servicos += std::string(s) + "=https://127.0.0.1:9/ws/nenhum\n";
        servicos += "URL-QRCode=https://nfce.sp.teste/qrcode\n"
                    "URL-ConsultaNFCe=https://nfce.sp.teste/consulta\n";
        std::ofstream(t.pasta + "integrador.ini") << "[NFCe_SP_H]\n" + servicos;
        fiscal::TConfiguracoesNFe& c = t.nfe.Configuracoes();
        c.Arquivos().DefineIniServicos(t.pasta + "integrador.ini");
        c.WebServices().Params.clear();
        t.nfe.ParamsServicosCarregados = false;
        c.Geral().DefineModeloDF(fiscal::moNFCe);
        r.Liga(integrador);
        t.nfe.DefineIntegrador(&integrador);
    }
    fiscal::teste::ComponenteTeste t;
    ResponderIntegrador r;
    TZxIntegrador integrador;
};

TEST(IntegradorCampos, TheSeventhFieldIsDecodedOnlyWhenItIsBase64) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    const struct {
        const char* rotulo;
        std::string setimo;
        std::string soap;  // what the service took as the authority's reply
        int cStat;         // 0: no status read from it
    } casos[] = {
        {"Base64 of the reply", crypto::toBase64(kEnvelopeStatus), kEnvelopeStatus, 107},
        {"the reply itself", kEnvelopeStatus, kEnvelopeStatus, 107},
        {"Base64 of four", "QUJD", "ABC", 0},
        {"two closing signs", "QQ==", "A", 0},
        {"three closing signs", "Q===", "Q===", 0},
        {"a length of five", "QUJDR", "QUJDR", 0},
        {"a sign outside Base64", "QU-D", "QU-D", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        StatusPeloIntegrador a(Cenario(c.setimo));
        fiscal::TNFeStatusServico& s = a.t.nfe.WebServices().StatusServico;
        try {
            s.Executa();
        } catch (const fiscal::EZxDFeException&) {
            // A reply that is no SOAP envelope fails the service; the text it took still shows.
        }
        ASSERT_EQ(a.integrador.Respostas.size(), 7u);
        EXPECT_EQ(a.integrador.Respostas[6], c.setimo);
        EXPECT_EQ(s.RespostaSoap, c.soap);
        if (c.cStat)
            EXPECT_EQ(s.cStat, c.cStat);
    }
}

TEST(IntegradorCampos, ANewCommandClearsWhatTheLastOneLeft) {
    // A command that got no answer, then one that does: the timeout flag goes.
    {
        ResponderIntegrador r(R"({"pega": false})");
        TZxIntegrador i;
        r.Liga(i);
        i.DefineNomeMetodo("Teste", false);
        EXPECT_THROW(i.ExecutaMetodo(true), EComandoIntegradorException);
        ASSERT_TRUE(i.ErroTimeout());
        ResponderIntegrador outro(R"({"resposta": "texto", "retorno": "a|b"})");
        outro.Liga(i);
        i.LimpaComando();
        i.DefineNomeMetodo("Teste", false);
        EXPECT_EQ(i.ExecutaMetodo(true), "a|b");
        EXPECT_FALSE(i.ErroTimeout());
        EXPECT_EQ(i.Respostas, (std::vector<std::string>{"a", "b"}));
    }
    // An answer's fields, then a command answered with an Erro group: no field of the first
    // answer is left to be taken for the second's.
    {
        ResponderIntegrador r(R"({"resposta": "texto", "retorno": "1|0|x|y|z|w|v"})");
        TZxIntegrador i;
        r.Liga(i);
        i.DefineNomeMetodo("Teste", false);
        i.ExecutaMetodo(true);
        ASSERT_EQ(i.Respostas.size(), 7u);
        ResponderIntegrador erro(R"({"resposta": "erro"})");
        erro.Liga(i);
        EXPECT_THROW(i.ExecutaMetodo(true), EIntegradorException);
        EXPECT_TRUE(i.Respostas.empty());
        EXPECT_FALSE(i.ErroTimeout());
    }
}

}  // namespace integrador_campos_teste
}  // namespace zx::integrador
