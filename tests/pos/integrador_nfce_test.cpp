// The NF-e services with an Integrador linked: an NFC-e call goes through the Integrador's folders
// to the responder, which hands it to the authority simulator; an NF-e call goes directly.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/net/simulador_teste.h"
#include "pos/integrador/integrador.h"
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

// Every NF-e service of the services table, at an address nothing answers: through the
// Integrador only its responder is reached.
std::string TabelaServicos(const std::string& status) {
    std::string servicos = "NfeStatusServico_4.00=" + status + "\n";
    for (const char* s :
         {"NfeAutorizacao_4.00", "NfeRetAutorizacao_4.00", "NfeConsultaProtocolo_4.00",
          "NfeInutilizacao_4.00", "RecepcaoEvento_1.00", "NfeConsultaCadastro_2.00"})
        servicos += std::string(s) + "=https://127.0.0.1:9/ws/nenhum\n";
    const std::string nfce = servicos +
                             "URL-QRCode=https://nfce.sp.teste/qrcode\n"
                             "URL-ConsultaNFCe=https://nfce.sp.teste/consulta\n";
    return "[NFe_SP_H]\n" + servicos + "[NFCe_SP_H]\n" + nfce + "[NFCe_SP_P]\n" + nfce;
}

// The company's NF-e component, the authority simulator and the Integrador responder that
// forwards to `autoridade` (the simulator's services when empty) or answers as `cenario` says.
struct NFCePeloIntegrador {
    explicit NFCePeloIntegrador(const std::string& cenario = {}, const std::string& autoridade = {})
        : r(cenario, {"--autoridade", autoridade.empty() ? sim.Url("/ws/") : autoridade, "--ca",
                      Simulador::ArquivoCA(), "--certificado",
                      crypto::teste::PastaCertificados() + "empresa.pem", "--chave",
                      crypto::teste::PastaCertificados() + "empresa.key"}) {
        std::ofstream(t.pasta + "integrador.ini")
            << TabelaServicos(sim.Url("/ws/NFeStatusServico4"));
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
    NFCePeloIntegrador a({}, "https://127.0.0.1:" + std::to_string(test::portaLivre()) + "/ws/");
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

// The names and values of the command's parameters, in order, as xmllint reads them.
std::vector<std::pair<std::string, std::string>> ParametrosDoComando(const std::string& arquivo) {
    std::vector<std::pair<std::string, std::string>> r;
    const int n = std::stoi("0" + XPath(arquivo, "count(//Parametro)"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "string(//Parametro[" + std::to_string(i) + "]/";
        r.emplace_back(XPath(arquivo, p + "Nome)"), XPath(arquivo, p + "Valor)"));
    }
    return r;
}

std::string DataHoraCompactaTeste(fiscal::TDateTime t) {
    const fiscal::PartesDataHora p = fiscal::DecodificaDataHora(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", p.ano, p.mes, p.dia, p.hora,
                  p.minuto, p.segundo);
    return buf;
}

TEST(IntegradorNFCe, EachServiceNamesItsMethodAndGivesItsParameters) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    using Chamada = std::function<void(NFCePeloIntegrador&)>;
    auto nfce = [](NFCePeloIntegrador& a) -> fiscal::NotaFiscal& {
        fiscal::NotaFiscal& n = a.t.Nota([](fiscal::TNFe& nfe) {
            nfe.ide.mod = 65;
            nfe.ide.tpImp = fiscal::tiNFCe;
            nfe.ide.indFinal = fiscal::icfConsumidorFinal;
            nfe.ide.dhSaiEnt = fiscal::TDateTime();
            nfe.dest = fiscal::TDest();
        });
        n.Assina();
        return n;
    };
    auto evento = [nfce](fiscal::TdfeTipoEvento tipo) -> Chamada {
        return [nfce, tipo](NFCePeloIntegrador& a) {
            fiscal::NotaFiscal& n = nfce(a);
            fiscal::TEventoNFe& lote = a.t.nfe.EventoNFe();
            lote.evento.Clear();
            fiscal::TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
            e.chNFe = n.ObtemNumID();
            e.tpEvento = tipo;
            e.dhEvento = fiscal::CodificaDataHora(2024, 3, 16, 9, 0, 0);
            e.detEvento.nProt = "135240000000001";
            e.detEvento.xJust = "Cliente desistiu da compra antes da entrega";
            e.detEvento.xCorrecao = "Endereco de entrega corrigido para a rua dois";
            a.t.nfe.EnviaEvento(1);
        };
    };
    struct Caso {
        const char* nome;
        Chamada chamada;
        bool producao;
        const char* metodo;
        std::vector<std::string> parametros;  // names after numeroSessao, "dados" last
        bool dadosDaNFCe;
        const char* versaoDados = "4.00";
    } casos[] = {
        {"status",
         [](NFCePeloIntegrador& a) { a.t.nfe.WebServices().StatusServico.Executa(); },
         false,
         "HNfeStatusServico2Soap12",
         {"versaoDados", "cUF", "dados"},
         false},
        {"status em produção",
         [](NFCePeloIntegrador& a) { a.t.nfe.WebServices().StatusServico.Executa(); },
         true,
         "NfeStatusServico2Soap12",
         {"versaoDados", "cUF", "dados"},
         false},
        {"envio",
         [nfce](NFCePeloIntegrador& a) {
             nfce(a);
             a.t.nfe.EnviaLote("7");
         },
         false,
         "HNfeAutorizacaoLote12",
         {"versaoDados", "cUF", "NumeroNFCe", "DataHoraNFCeGerado", "ValorNFCe", "dados"},
         true},
        {"recibo",
         [](NFCePeloIntegrador& a) {
             fiscal::TNFeRecibo& r = a.t.nfe.WebServices().ConsultaRecibo;
             r.Recibo = "351000000000001";
             r.Executa();
         },
         false,
         "HNfeRetAutorizacaoLote12",
         {"versaoDados", "cUF", "dados"},
         false},
        {"consulta",
         [nfce](NFCePeloIntegrador& a) { a.t.nfe.ConsultaSituacao(nfce(a).ObtemNumID()); },
         false,
         "HNfeConsulta2Soap12",
         {"versaoDados", "cUF", "dados"},
         false},
        {"inutilização",
         [](NFCePeloIntegrador& a) {
             a.t.nfe.WebServices().InutilizaNumeracao(
                 "11222333000181", "Numeracao pulada por falha no sistema", 2024, 65, 1, 500, 510);
         },
         false,
         "HNfeInutilizacao2Soap12",
         {"versaoDados", "cUF", "dados"},
         false},
        {"cadastro",
         [](NFCePeloIntegrador& a) {
             fiscal::TNFeConsultaCadastro& c = a.t.nfe.WebServices().ConsultaCadastro;
             c.UF = "SP";
             c.CNPJ = "11222333000181";
             c.Executa();
         },
         false,
         "HCadConsultaCadastro2Soap12",
         {"versaoDados", "cUF", "dados"},
         false},
        {"cancelamento",
         evento(fiscal::tevCancelamento),
         false,
         "HRecepcaoEvento",
         {"versaoDados", "cUF", "NumeroNFCe", "DataHoraNFCeGerado", "ValorNFCe", "dados"},
         true},
        // The event service's own version: only a cancellation gives the NFC-e's.
        {"carta de correção",
         evento(fiscal::tevCCe),
         false,
         "HRecepcaoEvento",
         {"versaoDados", "cUF", "dados"},
         false,
         "1.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NFCePeloIntegrador a(R"({"resposta": "texto", "retorno": "1|2|Recusado pelo teste"})");
        a.t.nfe.Configuracoes().Geral().DefineModeloDF(moNFCe);
        if (c.producao)
            a.t.nfe.Configuracoes().WebServices().Ambiente = fiscal::taProducao;
        std::string m;
        try {
            c.chamada(a);
        } catch (const std::exception& e) {
            m = e.what();
        }
        EXPECT_NE(m.find("Recusado pelo teste"), std::string::npos) << m;
        const auto recebidos = ResponderIntegrador::Arquivos(a.r.recebidos);
        ASSERT_EQ(recebidos.size(), 1u);
        const std::string arquivo = a.r.recebidos + recebidos[0];
        EXPECT_EQ(XPath(arquivo, "string(/Integrador/Componente/Metodo/@Nome)"), c.metodo);
        EXPECT_EQ(XPath(arquivo, "string(/Integrador/Componente/@Nome)"), "NFCE");
        const auto parametros = ParametrosDoComando(arquivo);
        std::vector<std::string> nomes;
        for (const auto& [nome, valor] : parametros)
            nomes.push_back(nome);
        std::vector<std::string> esperados{"numeroSessao"};
        esperados.insert(esperados.end(), c.parametros.begin(), c.parametros.end());
        EXPECT_EQ(nomes, esperados);
        std::map<std::string, std::string> valor(parametros.begin(), parametros.end());
        EXPECT_EQ(valor["versaoDados"], c.versaoDados);
        EXPECT_EQ(valor["cUF"], "35");
        if (c.dadosDaNFCe) {
            const fiscal::TNFe& n = a.t.nfe.NotasFiscais.ObtemItem(0).NFe;
            EXPECT_EQ(valor["NumeroNFCe"], n.infNFe.Id.substr(3));
            EXPECT_EQ(valor["NumeroNFCe"].size(), 44u);
            EXPECT_EQ(valor["DataHoraNFCeGerado"], DataHoraCompactaTeste(n.ide.dhEmi));
            EXPECT_EQ(valor["ValorNFCe"], n.total.ICMSTot.vNF.Formata(2, '.'));
        }
    }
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
