/*
 * Runs one web service call as a fixed sequence that derived services fill in through virtual
 * steps. Executa drives it: resolve URL and service, build DadosMsg, wrap it into EnvelopeSoap,
 * save the request, send it, interpret the reply, then log and save that reply. The steps
 * communicate only through the object's string members, so their order matters: each reads what an
 * earlier one left there. EnviaDados picks one of three transports (a handler of the component,
 * the Integrador, or an HTTPS post) and leaves the answer in RespostaSoap, from which
 * ExtraiResposta cuts RespostaXML. The remaining helpers serve document distribution answers and
 * the polling of batch results.
 */
#include "fiscal/dfe/dfe_webservice.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/gerador.h"
#include "platform/crypto/certificate.h"
#include "platform/net/https_client.h"
#include "pos/integrador/integrador.h"

namespace zx::fiscal {

namespace {

// Works byte by byte, so the result has the same length as the input; ConteudoDoElemento relies on
// this to use offsets found in the lowered copy on the original text.
std::string MinusculasEnvio(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of accented text can be.
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The system's message for a failure of the exchange.
std::string MensagemTransporte(const net::NetError& e, const std::string& url, long timeoutMs) {
    switch (e.kind()) {
        case net::NetError::Kind::Timeout:
            return "Tempo de espera esgotado: o webservice não respondeu em " +
                   std::to_string(timeoutMs) + " ms (" + url + ")";
        case net::NetError::Kind::Connection:
            return "Falha de comunicação com o webservice " + url + ": " + e.what();
        case net::NetError::Kind::ServerCertificate:
            return "Certificado do servidor não confiável: " + url + " (" + e.what() + ")";
        case net::NetError::Kind::Tls:
            return "Falha ao estabelecer a conexão segura com " + url + ": " + e.what();
        case net::NetError::Kind::ClientCertificate:
            return "O certificado digital não pôde ser usado na conexão: " + std::string(e.what());
        case net::NetError::Kind::TooLarge:
            return "Resposta do webservice maior que o permitido: " + url;
        default:
            return "Erro ao comunicar com o webservice " + url + ": " + e.what();
    }
}

}  // namespace

std::string FormataVersao(double versao) {
    return FormataDouble(versao, 2);
}

// Tries the plain name first, then a prefixed one. With the text "<a:Ret>1</a:Ret>" and the name
// "Ret", "<ret" is not found, the prefix "a" is taken from the text, and the second search for
// "a:Ret" returns "1". The result is empty both for a missing element and for one without content.
std::string ConteudoDoElemento(std::string_view texto, std::string_view nome) {
    std::string baixo = MinusculasEnvio(texto);
    auto procura = [&](const std::string& n) -> std::string {
        std::string ln = MinusculasEnvio(n);
        size_t abre = baixo.find("<" + ln);
        if (abre == std::string::npos)
            return {};
        // Searching for the closing bracket separately lets the opening tag carry attributes, such
        // as an xmlns.
        size_t inicio = baixo.find('>', abre);
        if (inicio == std::string::npos)
            return {};
        ++inicio;
        size_t fim = baixo.find("</" + ln + ">", inicio);
        if (fim == std::string::npos)
            return {};
        // The content is cut from the original text, not from the lowered copy, so its case is
        // kept; only the surrounding blanks go.
        return std::string(Apara(texto.substr(inicio, fim - inicio)));
    };
    std::string r = procura(std::string(nome));
    // An element that is present but empty ends the search here with an empty result, rather than
    // going on to look for a prefixed one.
    if (!r.empty() || baixo.find("<" + MinusculasEnvio(nome)) != std::string::npos)
        return r;
    size_t dois = texto.find(":" + std::string(nome));
    if (dois == std::string_view::npos)
        return {};
    // Walks back from the colon to the start of the tag. In "<a:Ret>" the colon is at 2 and the
    // bracket at 0, which leaves "a" as the prefix.
    size_t lt = texto.rfind('<', dois);
    if (lt == std::string_view::npos)
        return {};
    std::string prefixo(texto.substr(lt + 1, dois - lt - 1));
    // If the match was in a closing tag, as in "</a:Ret>", the slash is not part of the prefix.
    if (!prefixo.empty() && prefixo[0] == '/')
        prefixo.erase(0, 1);
    return procura(prefixo + ":" + std::string(nome));
}

// Keeps references to the component and its configuration, so the component must outlive the
// service. The soap12 prefix declared in AtributosEnvelope has to agree with VersaoSoap, which
// MontaEnvelope uses as the prefix of the envelope's tags; change both together.
TDFeWebService::TDFeWebService(TZxDFe& componente)
    : VersaoSoap("soap12"),
      AtributosEnvelope(
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
          "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\""),
      ElementoCabecalho("nfeCabecMsg"),
      ElementoCorpo("nfeDadosMsg"),
      Configuracoes(componente.Configuracoes()),
      Componente(componente) {}

TDFeWebService::~TDFeWebService() = default;

// Leaves EnvelopeSoap, URL and the result codes alone; later steps of the call overwrite them.
void TDFeWebService::Limpa() {
    DadosMsg.clear();
    RespostaSoap.clear();
    RespostaXML.clear();
    Msg.clear();
    if (UsaIntegrador())
        Componente.Integrador()->LimpaComando();
}

bool TDFeWebService::UsaIntegrador() const {
    return Componente.Integrador() != nullptr;
}

// Begins with LimpaComando, so an override that adds parameters should call this one first.
// Executa calls it after DefinirDadosMsg, and "dados" is added only when sending.
void TDFeWebService::DefineParametrosIntegrador() {
    integrador::TZxIntegrador* i = Componente.Integrador();
    if (!i)
        return;
    i->LimpaComando();
    i->DefineParametro("versaoDados", VersaoServico);
    i->DefineParametro("cUF", std::to_string(Configuracoes.WebServices().UFCodigo()));
}

// Judges the form only. "QUI=" passes, "QQ=A" fails because "=" stands before the end, and "A==="
// fails for having three of them. An empty text passes.
bool EhBase64Valido(std::string_view t) {
    if (t.size() % 4 != 0)
        return false;
    size_t iguais = 0;
    // The size check stops the count on a text made only of "=" characters.
    while (iguais < t.size() && t[t.size() - 1 - iguais] == '=')
        ++iguais;
    if (iguais > 2)
        return false;
    for (char c : t.substr(0, t.size() - iguais))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/')
            return false;
    return true;
}

// The number of answer fields decides the outcome: fewer than three is an unusable answer, three
// to six carry an error text in the third, and seven or more carry the reply in the seventh. The
// exceptions are raised within an attempt of EnviaDados, so OnTransmitError sees them too.
void TDFeWebService::EnviaPeloIntegrador(const std::string& envelope) {
    integrador::TZxIntegrador& i = *Componente.Integrador();
    i.DefineParametro("dados", crypto::toBase64(envelope));
    i.ExecutaMetodo(true);
    const std::vector<std::string>& campos = i.Respostas;
    if (campos.size() < 3)
        throw EZxDFeException("Resposta do Integrador inválida");
    if (campos.size() < 7)
        throw EZxDFeException(campos[2]);
    // A reply that came as plain XML is kept as it is: "<" is not a Base64 character, so it fails
    // the test.
    RespostaSoap = EhBase64Valido(campos[6]) ? crypto::fromBase64(campos[6]) : campos[6];
}

void TDFeWebService::GeraLog(const std::string& texto, bool) {
    if (texto.empty())
        return;
    bool tratado = false;
    Componente.GeraLog(texto, tratado);
}

void TDFeWebService::GeraExcecao(const std::string& texto, const std::exception* excecao) {
    Componente.GeraExcecao(texto, excecao);
}

void TDFeWebService::AplicaOpcoesGerador(TGeradorOpcoes& o) {
    const TGeralConf& g = Configuracoes.Geral();
    o.FormatoAlerta = g.FormatoAlerta();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    o.QuebraLinha = Configuracoes.WebServices().QuebradeLinha;
    // The time zone goes to the object returned by ConfiguracaoFusoHorario() and not into `o`, so
    // its effect is not confined to the options passed in.
    ConfiguracaoFusoHorario().Assign(Configuracoes.WebServices().TimeZoneConf);
}

// Errors are handled in two zones. What fails while preparing the request leaves directly, while
// std exceptions from sending, interpreting, logging or saving the reply are reported through
// GeraExcecao with the text of MontaMsgErro. If GeraExcecao returns, the result is false.
bool TDFeWebService::Executa() {
    // Must be emptied first, because ObtemPrefixoArquivo returns a stored prefix instead of
    // reading the clock.
    prefixoChamada_.clear();
    // The qualified name bypasses overrides, so the stored value is the plain date and time.
    prefixoChamada_ = TDFeWebService::ObtemPrefixoArquivo();
    // Clears the prefix on every way out, exceptions included, so that a later use outside a call
    // gets a fresh time.
    struct SoltaPrefixo {
        std::string& p;
        ~SoltaPrefixo() { p.clear(); }
    } soltaPrefixo{prefixoChamada_};
    GeraLog("Inicio " + NomeClasse(), false);
    // Runs before the guard below exists: when Inicializa throws, Finaliza is not called.
    Inicializa();
    bool resultado = false;
    // Destroyed before the prefix guard, so Finaliza still sees the prefix of this call. Since it
    // runs inside a destructor, an override that lets an exception out would terminate the
    // program.
    struct FinalizaSempre {
        TDFeWebService& s;
        ~FinalizaSempre() { s.Finaliza(); }
    } finaliza{*this};
    DefinirDadosMsg();
    if (UsaIntegrador())
        DefineParametrosIntegrador();
    MontaEnvelope();
    // Saved before sending, so the request file exists even when the exchange fails.
    SalvaEnvio();
    try {
        // The inner block logs and saves whatever reply was received before passing the failure
        // on; an unexpected answer that TratarResposta rejects is thus still on disk.
        try {
            EnviaDados();
            resultado = TratarResposta();
        } catch (...) {
            GeraLog(MontaMsgLog(), true);
            SalvaResposta();
            throw;
        }
        GeraLog(MontaMsgLog(), true);
        SalvaResposta();
    } catch (const std::exception& e) {
        resultado = false;
        GeraExcecao(MontaMsgErro(e), &e);
    }
    return resultado;
}

// Limpa comes first so that nothing of a previous call on the same object survives. The URL and
// the service are then resolved through the overrides and must not be empty.
void TDFeWebService::Inicializa() {
    Limpa();
    DefinirURL();
    if (URL.empty())
        GeraExcecao("URL não definida para: " + NomeClasse());
    DefinirServicoEAction();
    if (Servico.empty())
        GeraExcecao("Servico não definido para: " + NomeClasse());
    if (SoapAction.empty())
        GeraExcecao("SoapAction não definido para: " + NomeClasse());
    // "*" is how a service declares that it has no action: it passes the emptiness check above and
    // is then turned into an empty string.
    if (SoapAction == "*")
        SoapAction.clear();
}

// The base versions of this and the following steps only report that the service did not supply
// them.
void TDFeWebService::DefinirServicoEAction() {
    Servico.clear();
    SoapAction.clear();
    GeraExcecao("DefinirServicoEAction não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirURL() {
    GeraExcecao("DefinirURL não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirDadosMsg() {
    DadosMsg.clear();
    GeraExcecao("DefinirDadosMsg não implementado para: " + NomeClasse());
}

bool TDFeWebService::TratarResposta() {
    GeraExcecao("TratarResposta não implementado para: " + NomeClasse());
    return false;
}

std::string TDFeWebService::ObtemNamespaceWsdl() {
    return Componente.ObtemNameSpaceURI() + "/wsdl/";
}

std::string TDFeWebService::MontaCabecalhoSoap() {
    return MontaUFSoap() + GerarVersaoDadosSoap();
}

std::string TDFeWebService::GerarVersaoDadosSoap() {
    GeraExcecao("GerarVersaoDadosSoap não implementado para: " + NomeClasse());
    return {};
}

std::string TDFeWebService::MontaUFSoap() {
    return "<cUF>" + std::to_string(Configuracoes.WebServices().UFCodigo()) + "</cUF>";
}

// During Executa this returns the stored prefix; otherwise it formats the current local time, so 5
// March 2024 at 14:07:09 gives "20240305140709".
std::string TDFeWebService::ObtemPrefixoArquivo() {
    if (!prefixoChamada_.empty())
        return prefixoChamada_;
    std::time_t t = std::time(nullptr);
    struct tm lt {};
    localtime_r(&t, &lt);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &lt);
    return buf;
}

// Joins the parts as text without escaping, so DadosMsg must already be well-formed XML, and
// without an XML declaration, which is not allowed inside the body. Servico is the namespace of
// both the header and the body element.
void TDFeWebService::MontaEnvelope() {
    const std::string& v = VersaoSoap;
    std::string e = "<" + v + ":Envelope " + AtributosEnvelope + ">";
    // With an empty ElementoCabecalho there is no header and MontaCabecalhoSoap is not called, so
    // such a service need not override GerarVersaoDadosSoap.
    if (!ElementoCabecalho.empty())
        e += "<" + v + ":Header><" + ElementoCabecalho + " xmlns=\"" + Servico + "\">" +
             MontaCabecalhoSoap() + "</" + ElementoCabecalho + "></" + v + ":Header>";
    e += "<" + v + ":Body><" + ElementoCorpo + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" +
         ElementoCorpo + "></" + v + ":Body></" + v + ":Envelope>";
    EnvelopeSoap = std::move(e);
}

void TDFeWebService::GravaArquivoChamada(const std::string& nome, const std::string& texto,
                                         const std::string& pasta, bool jaUTF8) {
    Componente.GravaArquivo(nome, texto, pasta, jaUTF8);
}

// The two settings are independent: one saves the bare message, the other the whole envelope with
// "-soap" in its name. Signed text is passed as already being UTF-8.
void TDFeWebService::SalvaEnvio() {
    if (NomeArqEnvio.empty())
        return;
    std::string p = ObtemPrefixoArquivo();
    if (Configuracoes.Geral().Salvar)
        GravaArquivoChamada(p + "-" + NomeArqEnvio + ".xml", DadosMsg, {},
                            XMLEstaAssinado(DadosMsg));
    if (Configuracoes.WebServices().Salvar)
        GravaArquivoChamada(p + "-" + NomeArqEnvio + "-soap.xml", EnvelopeSoap, {},
                            XMLEstaAssinado(EnvelopeSoap));
}

void TDFeWebService::SalvaResposta() {
    if (NomeArqResposta.empty())
        return;
    std::string p = ObtemPrefixoArquivo();
    if (Configuracoes.Geral().Salvar && !RespostaXML.empty())
        GravaArquivoChamada(p + "-" + NomeArqResposta + ".xml", RespostaXML, {}, true);
    if (Configuracoes.WebServices().Salvar && !RespostaSoap.empty())
        GravaArquivoChamada(p + "-" + NomeArqResposta + "-soap.xml", RespostaSoap, {}, true);
}

// A signature covers the exact content, so signed text goes out untouched; converting it could
// invalidate the signature. An empty MimeType counts as XML because EnviaDados then uses the SOAP
// 1.2 content type.
std::string TDFeWebService::EnvelopeParaEnvio() const {
    bool xml = MimeType.empty() || MinusculasEnvio(MimeType).find("xml") != std::string::npos;
    if (!xml || XMLEstaAssinado(EnvelopeSoap))
        return EnvelopeSoap;
    return ConverteXMLParaUTF8(EnvelopeSoap);
}

// Returns normally with the reply in RespostaSoap, or with both replies empty when the handler
// took care of the error; otherwise it throws.
void TDFeWebService::EnviaDados() {
    RespostaXML.clear();
    RespostaSoap.clear();
    TCertificadosConf& cert = Configuracoes.Certificados();
    TDFeSSL& ssl = Componente.ProvedorSSL();
    bool comCertificado =
        !cert.NumeroSerie().empty() || !cert.DadosPFX().empty() || !cert.ArquivoPFX().empty();
    // Checked before the loop, so an expired certificate ends the call without consulting
    // OnTransmitError. The expiry is read only when a certificate is configured and the check is
    // on.
    if (comCertificado && cert.VerificarValidade && std::time(nullptr) > ssl.CertDataVenc())
        throw EZxDFeException("Data de Validade do Certificado já expirou: " +
                              FormataDataDMA(ssl.CertDataVenc()));
    const std::string envelope = EnvelopeParaEnvio();
    // A handler may ask for another attempt; never more than the configured attempts, so a
    // handler that always asks cannot hang the call.
    const int maximoTentativas = std::max(1, Configuracoes.WebServices().Tentativas()) + 1;
    for (int tentativa = 1;; ++tentativa) {
        // Reset on each pass so that OnTransmitError receives the codes of this attempt, not of
        // the one before.
        RespostaXML.clear();
        RespostaSoap.clear();
        HTTPResultCode = 0;
        InternalErrorCode = 0;
        try {
            // The handler replaces the transport entirely and takes precedence over the
            // Integrador. Only its internal code signals failure; the HTTP status is stored but
            // not judged.
            if (Componente.OnTransmit) {
                std::string resposta;
                int http = 0, interno = 0;
                Componente.OnTransmit(envelope, URL, SoapAction, MimeType, resposta, http, interno);
                RespostaSoap = resposta;
                HTTPResultCode = http;
                InternalErrorCode = interno;
                if (interno != 0)
                    throw EZxDFeException("Erro ao Transmitir");
                return;
            }
            if (UsaIntegrador()) {
                EnviaPeloIntegrador(envelope);
                return;
            }
            net::HttpRequest req;
            req.url = URL;
            req.body = envelope;
            req.contentType = MimeType.empty() ? net::soap12ContentType(SoapAction) : MimeType;
            // A zero or negative setting falls back to 5000 ms.
            req.timeoutMs = ssl.TimeOut > 0 ? ssl.TimeOut : 5000;
            req.caFile = Configuracoes.WebServices().ArquivoCA;
            if (!ssl.ProxyHost.empty()) {
                req.proxy = ssl.ProxyHost + (ssl.ProxyPort.empty() ? "" : ":" + ssl.ProxyPort);
                if (!ssl.ProxyUser.empty())
                    req.proxyUserPass = ssl.ProxyUser + ":" + ssl.ProxyPass;
            }
            if (comCertificado) {
                const crypto::Certificate& c = ssl.Certificado();
                req.client.certificate = c.x509();
                req.client.privateKey = c.privateKey();
            }
            net::HttpResponse resp;
            try {
                resp = net::post(req);
            } catch (const net::NetError& e) {
                // Shifted by one so that a kind whose value is 0 still differs from the 0 that
                // means no transport error.
                InternalErrorCode = static_cast<int>(e.kind()) + 1;
                throw EZxDFeException(MensagemTransporte(e, URL, req.timeoutMs));
            }
            HTTPResultCode = static_cast<int>(resp.status);
            // SOAP faults commonly arrive with status 500, so an error status is accepted when the
            // body holds a prefixed envelope; the service then interprets it. Any other body with
            // a status outside 200 to 299 raises the HTTP error.
            bool soap = MinusculasEnvio(resp.body).find(":envelope") != std::string::npos;
            if ((resp.status < 200 || resp.status >= 300) && !soap)
                throw EZxDFeException("Erro HTTP " + std::to_string(resp.status) +
                                      " ao comunicar com o webservice " + URL);
            RespostaSoap = std::move(resp.body);
            return;
        } catch (const std::exception& e) {
            // Both flags start false, so without a handler the exception is rethrown. A request to
            // retry wins over `tratado` while attempts remain; after the last one, `tratado`
            // decides. There is no pause between attempts.
            bool retentar = false, tratado = false;
            if (Componente.OnTransmitError)
                Componente.OnTransmitError(HTTPResultCode, InternalErrorCode, URL, envelope,
                                           SoapAction, retentar, tratado);
            if (retentar && tentativa < maximoTentativas)
                continue;
            // Whatever came with the failed attempt is no reply: the call ends unanswered.
            if (tratado) {
                RespostaSoap.clear();
                RespostaXML.clear();
                return;
            }
            throw;
        }
    }
}

// The order of the candidates is their priority. An element that is present but empty is passed
// over just like a missing one.
void TDFeWebService::ExtraiResposta(std::initializer_list<std::string_view> elementos) {
    RespostaXML.clear();
    for (std::string_view e : elementos) {
        RespostaXML = ConteudoDoElemento(RespostaSoap, e);
        if (!RespostaXML.empty())
            break;
    }
}

// The raw reply is appended to the message, so an answer in an unexpected format can be diagnosed
// from the error alone.
void TDFeWebService::VerificaResposta() {
    if (!RespostaXML.empty())
        return;
    std::string m = "Erro ao obter resposta do webservice.";
    if (!RespostaSoap.empty())
        m += "\r\n" + RespostaSoap;
    throw EZxDFeException(m);
}

// If signing throws, the assignment does not take place and DadosMsg keeps its former content; the
// failure is reported through GeraExcecao, preceded by `textoErro` when given.
void TDFeWebService::AssinaDadosMsg(const std::string& ConteudoXML, const std::string& docElement,
                                    const std::string& infElement, const std::string& textoErro) {
    try {
        DadosMsg = Componente.ProvedorSSL().Assinar(ConteudoXML, docElement, infElement);
    } catch (const std::exception& e) {
        GeraExcecao(textoErro.empty() ? std::string(e.what())
                                      : textoErro + "\r\n" + std::string(e.what()));
    }
}

// With 3 attempts configured there are at most 4 queries: one after the first wait and three
// repeats. With 0 there is just the first. A final true means the result was still pending when
// the attempts ran out.
bool ConsultaEnquantoProcessa(const TWebServicesConf& conf, const std::function<void(unsigned)>& espera,
                              const std::function<bool()>& consulta) {
    espera(conf.AguardarConsultaRet);
    // The minimum applies only between queries; the first wait is used as configured.
    const unsigned intervalo = std::max(conf.IntervaloTentativas(), 1000u);
    bool emProcessamento = consulta();
    for (int feitas = 0; emProcessamento && feitas < conf.Tentativas(); ++feitas) {
        espera(intervalo);
        emProcessamento = consulta();
    }
    return emProcessamento;
}

std::vector<std::string> TDFeWebService::GravaDistribuidos(
    TRetDistDFeInt& r, TArquivosConf& a, bool pastaPorEmissao,
    std::initializer_list<TSchemaDFe> documentos, TSchemaDFe evento, std::string_view sufixo,
    std::string_view sufixoEvento, std::string& nomeAtual) {
    // Holds only the documents that yielded a name, so its positions need not match those in
    // docZip.
    std::vector<std::string> nomes;
    for (size_t i = 0; i < r.docZip.Count(); ++i) {
        TdocZipCollectionItem& d = r.docZip.ObtemItem(i);
        // Cleared for each item, so a last document that is empty or unnamed leaves it empty
        // instead of keeping the previous name.
        nomeAtual.clear();
        if (d.XML.empty())
            continue;
        bool ehEvento = false;
        std::string nome;
        if (std::find(documentos.begin(), documentos.end(), d.schema) != documentos.end()) {
            // The server's key names a file: only a key of 44 digits does.
            std::string chave = SoDigitos(d.resDFe.chDFe);
            // Comparing with the original rejects a key containing anything but digits, rather
            // than quietly cleaning it; path separators therefore cannot reach the file name.
            if (chave.size() == 44 && chave == d.resDFe.chDFe)
                nome = chave + std::string(sufixo);
        } else if (d.schema == evento) {
            std::string id = SoDigitos(d.procEvento.Id);
            // Rebuilds the Id from its digits and compares: "ID123" gives "123", while "ID12/3"
            // also yields 123 but does not match and names nothing.
            if (!id.empty() && "ID" + id == d.procEvento.Id)
                nome = id + std::string(sufixoEvento);
            ehEvento = true;
        }
        if (nome.empty())
            continue;
        // Recorded before the save setting is looked at, so the caller gets the names even when
        // nothing is written.
        nomes.push_back(nome);
        nomeAtual = nome;
        if (!a.Salvar)
            continue;
        TDateTime data;
        // A zero issue date counts as absent and the event's date is used instead. With the option
        // off, the default-constructed date is passed on.
        if (pastaPorEmissao)
            data = d.resDFe.dhEmi.valor != 0 ? d.resDFe.dhEmi : d.procEvento.dhEvento;
        std::string pasta =
            ehEvento ? a.ObtemPathDownloadEvento(d.procEvento.tpEvento, d.resDFe.xNome,
                                                 SoDigitos(d.procEvento.CNPJ), data)
                     : a.ObtemPathDownload(d.resDFe.xNome, SoDigitos(d.resDFe.CNPJouCPF), data);
        Componente.GravaArquivo(nome, d.XML, pasta, true);
    }
    return nomes;
}

// The options must be set before GeraXML, which produces the text that is then copied into
// DadosMsg.
void TDFeWebService::DefineDadosDistribuicao(TDistDFeInt& m, TdfeTipoAmbiente ambiente,
                                             int cUFAutor, std::string_view CNPJCPF,
                                             std::string_view ultNSU, std::string_view NSU,
                                             std::string_view chave) {
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.tpAmb = ambiente;
    m.cUFAutor = cUFAutor;
    m.CNPJouCPF = std::string(CNPJCPF);
    m.ultNSU = std::string(ultNSU);
    m.NSU = std::string(NSU);
    m.chDFe = std::string(Apara(chave));
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

// Expects ExtraiResposta to have filled RespostaXML. Documents are saved before the status is
// judged, and neither the warnings nor a false result undoes that.
bool TDFeWebService::TrataDistribuicao(TRetDistDFeInt& r, TArquivosConf& arquivos,
                                       bool pastaPorEmissao,
                                       std::initializer_list<TSchemaDFe> documentos,
                                       TSchemaDFe evento, std::string_view sufixo,
                                       std::string_view sufixoEvento,
                                       std::vector<std::string>& nomes, std::string& nomeAtual) {
    VerificaResposta();
    // The reader decodes each value once; the documents stay exactly as they came.
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    nomes = GravaDistribuidos(r, arquivos, pastaPorEmissao, documentos, evento, sufixo,
                              sufixoEvento, nomeAtual);
    std::string avisos;
    for (size_t i = 0; i < r.docZip.Count(); ++i) {
        // Each document contributes at most one warning: its own error if it has one, otherwise
        // the outcome of the signature check.
        if (!r.docZip.ObtemItem(i).Erro.empty())
            avisos += r.docZip.ObtemItem(i).Erro + "\r\n";
        else if (std::string aviso = AvisoAssinatura(r.docZip.ObtemItem(i)); !aviso.empty())
            avisos += aviso + "\r\n";
    }
    DefineMsgDistribuicao(r, avisos);
    return r.cStat == 137 || r.cStat == 138;
}

// Each warning in `avisos` already ends with a line break, so only the one after the reason is
// added here. The log is written only when there are warnings.
void TDFeWebService::DefineMsgDistribuicao(const TRetDistDFeInt& r, const std::string& avisos) {
    Msg = r.xMotivo;
    if (!avisos.empty()) {
        Msg += "\r\n" + avisos;
        GeraLog(avisos, false);
    }
}

std::string TDFeWebService::MontaMsgLogDistribuicao(const TRetDistDFeInt& r) {
    using ws::Linha;
    return Linha("Versão Layout: ", r.versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(r.tpAmb))) +
           Linha("Versão Aplicativo: ", r.verAplic) +
           Linha("Status Código: ", std::to_string(r.cStat)) +
           Linha("Status Descrição: ", r.xMotivo) +
           Linha("Resposta: ", ws::DataHoraDMA(r.dhResp)) + Linha("Último NSU: ", r.ultNSU) +
           Linha("Máximo NSU: ", r.maxNSU);
}

std::string TDFeWebService::MontaMsgErroDistribuicao() {
    return std::string("WebService Distribuição de DFe:") + ws::kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

}  // namespace zx::fiscal
