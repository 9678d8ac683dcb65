#include "pos/blocox/blocox_webservices.h"

#include <algorithm>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/gerador.h"
#include "fiscal/xml/leitor.h"
#include "platform/net/https_client.h"
#include "pos/blocox/blocox_zip.h"

namespace zx::pos::blocox {

namespace {

// The namespace an ASP.NET web service carries when its author names none.
constexpr const char* kNamespacePadraoBlocoX = "http://tempuri.org/";
constexpr const char* kCaminhoBlocoX = "/wsDfeSiv/BlocoX.asmx";
constexpr const char* kCaminhoRecepcaoBlocoX = "/wsDfeSiv/Recepcao.asmx";

const TOperacaoBlocoX kOpEnviar{"Enviar", false, true, false, "EnviarResponse"};
const TOperacaoBlocoX kOpConsultar{"Consultar", false, true, true, "ConsultarResponse"};
const TOperacaoBlocoX kOpValidar{"Validar", false, true, true, "ValidarResponse"};
const TOperacaoBlocoX kOpTransmitir{"TransmitirArquivo", true, false, true,
                                    "TransmitirArquivoResult"};
const TOperacaoBlocoX kOpProcessamento{"ConsultarProcessamentoArquivo", true, false, true,
                                       "ConsultarProcessamentoArquivoResult"};
const TOperacaoBlocoX kOpHistorico{"ConsultarHistoricoArquivo", true, false, true,
                                   "ConsultarHistoricoArquivoResult"};
const TOperacaoBlocoX kOpListar{"ListarArquivos", true, false, true, "ListarArquivosResult"};
const TOperacaoBlocoX kOpDownload{"DownloadArquivo", true, false, true, "DownloadArquivoResult"};
const TOperacaoBlocoX kOpCancelar{"CancelarArquivo", true, false, true, "CancelarArquivoResult"};
const TOperacaoBlocoX kOpReprocessar{"ReprocessarArquivo", true, false, true,
                                     "ReprocessarArquivoResult"};
const TOperacaoBlocoX kOpPendContribuinte{"ConsultarPendenciasContribuinte", true, false, true,
                                          "ConsultarPendenciasContribuinteResult"};
const TOperacaoBlocoX kOpPendDesenvolvedor{"ConsultarPendenciasDesenvolvedorPafEcf", true, false,
                                           true, "ConsultarPendenciasDesenvolvedorPafEcfResult"};

// The system's message for a failed exchange with the state's service.
std::string MensagemFalhaBlocoX(const net::NetError& e, const std::string& url, long timeoutMs) {
    if (e.kind() == net::NetError::Kind::Timeout)
        return "Tempo de espera esgotado: o webservice não respondeu em " +
               std::to_string(timeoutMs) + " ms (" + url + ")";
    return "Falha de comunicação com o webservice " + url + ": " + e.what();
}

bool EhEnvelopeSoapBlocoX(const std::string& corpo) {
    std::string baixo(corpo);
    std::transform(baixo.begin(), baixo.end(), baixo.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return baixo.find(":envelope") != std::string::npos;
}

const char* BooleanoBlocoX(bool v) {
    return v ? "true" : "false";
}

// Whether the component sends through an Integrador (where the component knows of one).
template <class TComponente>
bool TemIntegradorBlocoX(const TComponente& c) {
    if constexpr (requires { c.Integrador(); })
        return c.Integrador() != nullptr;
    else
        return false;
}

// Made at start-up so that every component finds its operations.
[[maybe_unused]] const bool kWebServicesBlocoXInstalados = (instala_webservices_blocox(), true);

}  // namespace

// --- the shared steps

TWebServiceBlocoX::TWebServiceBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores,
                                     const TOperacaoBlocoX& operacao)
    : fiscal::TDFeWebService(owner), BlocoX(owner), Operacao(operacao), servidores_(servidores) {
    // No SOAP header; the body element is the operation's, set with the address.
    ElementoCabecalho.clear();
    ElementoCorpo.clear();
}

std::string TWebServiceBlocoX::NomeClasse() const {
    return std::string("T") + Operacao.Nome + "BlocoX";
}

void TWebServiceBlocoX::DefinirURL() {
    UsarServicoBlocoX = Operacao.ServicoBlocoX ? 1 : 0;
    const bool producao = Configuracoes.WebServices().Ambiente == fiscal::taProducao;
    URL = "http://" + (producao ? servidores_.HostProducao : servidores_.HostHomologacao) +
          (UsarServicoBlocoX == 1 ? kCaminhoBlocoX : kCaminhoRecepcaoBlocoX);
    if (Operacao.ComConsulta)
        URL += std::string("?op=") + Operacao.Nome;
    ElementoCorpo = Operacao.Nome;
}

void TWebServiceBlocoX::DefinirServicoEAction() {
    UsarNamespacePadrao = Operacao.NamespacePadrao ? 1 : 0;
    // The state's namespace is its production address, in both environments.
    Servico = UsarNamespacePadrao == 1 ? std::string(kNamespacePadraoBlocoX)
                                       : "http://" + servidores_.HostProducao + "/wsDfeSiv/";
    SoapAction = Servico + Operacao.Nome;
}

void TWebServiceBlocoX::EnviaDados() {
    if (Componente.OnTransmit || TemIntegradorBlocoX(Componente)) {
        fiscal::TDFeWebService::EnviaDados();
        return;
    }
    // The base sends through the transmit handler when there is one: for this call the
    // handler is the plain-HTTP post, so the base's certificate check, retries and error
    // path stay as they are for every service. A caller's handler or Integrador goes first.
    struct Restaura {
        fiscal::TZxDFe& c;
        ~Restaura() { c.OnTransmit = nullptr; }
    } restaura{Componente};
    fiscal::TDFeSSL& ssl = Componente.ProvedorSSL();
    Componente.OnTransmit = [&ssl](const std::string& dados, const std::string& url,
                                   const std::string& acao, const std::string& mime,
                                   std::string& resposta, int& http, int& interno) {
        net::HttpRequest req;
        req.url = url;
        req.body = dados;
        req.contentType = mime.empty() ? net::soap12ContentType(acao) : mime;
        req.timeoutMs = ssl.TimeOut > 0 ? ssl.TimeOut : 5000;
        req.allowPlainHttp = true;
        if (!ssl.ProxyHost.empty()) {
            req.proxy = ssl.ProxyHost + (ssl.ProxyPort.empty() ? "" : ":" + ssl.ProxyPort);
            if (!ssl.ProxyUser.empty())
                req.proxyUserPass = ssl.ProxyUser + ":" + ssl.ProxyPass;
        }
        net::HttpResponse resp;
        try {
            resp = net::post(req);
        } catch (const net::NetError& e) {
            interno = static_cast<int>(e.kind()) + 1;
            throw fiscal::EZxDFeException(MensagemFalhaBlocoX(e, url, req.timeoutMs));
        }
        http = static_cast<int>(resp.status);
        if ((resp.status < 200 || resp.status >= 300) && !EhEnvelopeSoapBlocoX(resp.body))
            throw fiscal::EZxDFeException("Erro HTTP " + std::to_string(resp.status) +
                                          " ao comunicar com o webservice " + url);
        resposta = std::move(resp.body);
    };
    fiscal::TDFeWebService::EnviaDados();
}

bool TWebServiceBlocoX::ExtraiRespostaBlocoX() {
    // The answer is a text whose XML comes escaped: decoded once, values keep their own
    // entities. Texts are UTF-8 all through, so no code page conversion is needed.
    RespostaXML =
        fiscal::DecodificaEntidadesXML(fiscal::ConteudoDoElemento(RespostaSoap, Operacao.Resposta));
    return !RespostaXML.empty();
}

std::string TWebServiceBlocoX::DadosPXml(const std::string& xml) const {
    if (UsarCDATA == 1)
        return "<pXml><![CDATA[" + xml + "]]></pXml>";
    return "<pXml>" + xml + "</pXml>";
}

std::string TWebServiceBlocoX::ObtemXMLZipado(const std::string& xml, std::string& xmlZipado) {
    // A zip this operation made itself follows its XML: a later call with another XML zips
    // again instead of sending the earlier file. One the caller gave goes as it is.
    if (!xmlZipado.empty() && xmlZipado == zipadoFeito_ && xml != xmlDoZipado_)
        xmlZipado.clear();
    if (xmlZipado.empty() && !xml.empty()) {
        xmlZipado = ZiparXML(xml, ElementoCorpo + ".xml");
        zipadoFeito_ = xmlZipado;
        xmlDoZipado_ = xml;
    }
    return xmlZipado;
}

// --- reception service

TEnviarBlocoX::TEnviarBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXRetorno(owner, servidores, kOpEnviar) {}

void TEnviarBlocoX::DefinirDadosMsg() {
    DadosMsg = "<pXmlZipado>" + ObtemXMLZipado(XML, XMLZipado) + "</pXmlZipado>";
}

void TEnviarBlocoX::LimpaResultados() {
    SituacaoProcCod = 0;
    SituacaoProcStr.clear();
    Recibo.clear();
    Mensagem.clear();
    Tipo.clear();
    Versao.clear();
}

void TEnviarBlocoX::CopiaResultados() {
    SituacaoProcCod = Retorno->SituacaoProcCod;
    SituacaoProcStr = Retorno->SituacaoProcStr;
    Recibo = Retorno->Recibo;
    Mensagem = Retorno->Mensagem;
    Tipo = Retorno->Tipo;
    Versao = Retorno->Versao;
}

TConsultarBlocoX::TConsultarBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXRetorno(owner, servidores, kOpConsultar) {}

void TConsultarBlocoX::DefinirDadosMsg() {
    DadosMsg = "<pRecibo>" + Recibo + "</pRecibo>";
}

void TConsultarBlocoX::LimpaResultados() {
    SituacaoProcCod = 0;
}

void TConsultarBlocoX::CopiaResultados() {
    Recibo = Retorno->Recibo;
    SituacaoProcCod = Retorno->SituacaoProcCod;
}

TValidarBlocoX::TValidarBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoX(owner, servidores, kOpValidar) {}

void TValidarBlocoX::DefinirDadosMsg() {
    DadosMsg = "<pXml>" + fiscal::EscapaXML(XML) + "</pXml><pValidarPafEcfEEcf>" +
               BooleanoBlocoX(ValidarPafEcfEEcf) +
               "</pValidarPafEcfEEcf><pValidarAssinaturaDigital>" +
               BooleanoBlocoX(ValidarAssinaturaDigital) + "</pValidarAssinaturaDigital>";
}

bool TValidarBlocoX::TratarResposta() {
    return ExtraiRespostaBlocoX();
}

// --- Bloco X service

TTransmitirArquivoBlocoX::TTransmitirArquivoBlocoX(TZxBlocoX& owner,
                                                   const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXRetorno(owner, servidores, kOpTransmitir) {}

void TTransmitirArquivoBlocoX::DefinirDadosMsg() {
    DadosMsg = "<pXmlCompactado>" + ObtemXMLZipado(XML, XMLZipado) + "</pXmlCompactado>";
}

void TTransmitirArquivoBlocoX::LimpaResultados() {
    Recibo.clear();
    SituacaoProcCod = 0;
    SituacaoProcStr.clear();
    Mensagem.clear();
}

void TTransmitirArquivoBlocoX::CopiaResultados() {
    Recibo = Retorno->Recibo;
    SituacaoProcCod = Retorno->SituacaoProcCod;
    SituacaoProcStr = Retorno->SituacaoProcStr;
    Mensagem = Retorno->Mensagem;
}

TConsultarProcessamentoArquivoBlocoX::TConsultarProcessamentoArquivoBlocoX(
    TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXManutencao(owner, servidores, kOpProcessamento) {}

TCancelarArquivoBlocoX::TCancelarArquivoBlocoX(TZxBlocoX& owner,
                                               const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXManutencao(owner, servidores, kOpCancelar) {}

TReprocessarArquivoBlocoX::TReprocessarArquivoBlocoX(TZxBlocoX& owner,
                                                     const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXManutencao(owner, servidores, kOpReprocessar) {}

TConsultarHistoricoArquivoBlocoX::TConsultarHistoricoArquivoBlocoX(
    TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXMensagem(owner, servidores, kOpHistorico) {}

TListarArquivosBlocoX::TListarArquivosBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXMensagem(owner, servidores, kOpListar) {}

void TListarArquivosBlocoX::LimpaResultados() {
    TWebServiceBlocoXMensagem::LimpaResultados();
    IE.clear();
}

void TListarArquivosBlocoX::CopiaResultados() {
    TWebServiceBlocoXMensagem::CopiaResultados();
    IE = Retorno->IE;
}

TDownloadArquivoBlocoX::TDownloadArquivoBlocoX(TZxBlocoX& owner,
                                               const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXMensagem(owner, servidores, kOpDownload) {}

void TDownloadArquivoBlocoX::LimpaResultados() {
    TWebServiceBlocoXMensagem::LimpaResultados();
    Arquivo.clear();
}

void TDownloadArquivoBlocoX::CopiaResultados() {
    TWebServiceBlocoXMensagem::CopiaResultados();
    Arquivo = Retorno->Arquivo;
}

TConsultarPendenciasContribuinteBlocoX::TConsultarPendenciasContribuinteBlocoX(
    TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXMensagem(owner, servidores, kOpPendContribuinte) {}

void TConsultarPendenciasContribuinteBlocoX::LimpaResultados() {
    TWebServiceBlocoXMensagem::LimpaResultados();
    IE.clear();
}

void TConsultarPendenciasContribuinteBlocoX::CopiaResultados() {
    TWebServiceBlocoXMensagem::CopiaResultados();
    IE = Retorno->IE;
}

TConsultarPendenciasDesenvolvedorPafEcfBlocoX::TConsultarPendenciasDesenvolvedorPafEcfBlocoX(
    TZxBlocoX& owner, const TServidoresBlocoX& servidores)
    : TWebServiceBlocoXMensagem(owner, servidores, kOpPendDesenvolvedor) {
    NomeArqEnvio = "blx-cdv";
}

void TConsultarPendenciasDesenvolvedorPafEcfBlocoX::Limpa() {
    TWebServiceBlocoXMensagem::Limpa();
    NomeArqEnvio = "blx-cdv";
}

// --- the component's operations

TZxBlocoX_WebServices::TZxBlocoX_WebServices(TZxBlocoX& owner)
    : Enviar(owner, Servidores),
      Consultar(owner, Servidores),
      Validar(owner, Servidores),
      TransmitirArquivo(owner, Servidores),
      ConsultarProcessamentoArquivo(owner, Servidores),
      ConsultarHistoricoArquivo(owner, Servidores),
      ListarArquivos(owner, Servidores),
      DownloadArquivo(owner, Servidores),
      CancelarArquivo(owner, Servidores),
      ReprocessarArquivo(owner, Servidores),
      ConsultarPendenciasContribuinte(owner, Servidores),
      ConsultarPendenciasDesenvolvedorPafEcf(owner, Servidores) {}

void instala_webservices_blocox() {
    if (cria_webservices_blocox)
        return;
    cria_webservices_blocox = [](TZxBlocoX& c) {
        return std::make_shared<TZxBlocoX_WebServices>(c);
    };
}

}  // namespace zx::pos::blocox
