#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/dfe/dfe_componente.h"

namespace zx::fiscal {

struct TGeradorOpcoes;
class TRetDistDFeInt;
class TDistDFeInt;

// One call to a tax-authority web service: look the service up, build the request, wrap it in
// a SOAP 1.2 envelope, save request and reply files, send it over HTTPS with the company's
// certificate, cut the answer out of the reply, interpret it, log it and report failures. A
// service fills in only the steps that differ.
class TDFeWebService {
public:
    explicit TDFeWebService(TZxDFe& componente);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    std::string VersaoSoap;
    std::string AtributosEnvelope;
    std::string ElementoCabecalho;
    std::string ElementoCorpo;
    std::string DadosMsg;
    std::string EnvelopeSoap;
    std::string RespostaSoap;
    std::string RespostaXML;
    std::string Msg;
    std::string URL;
    std::string VersaoServico;
    TConfiguracoes& Configuracoes;
    TZxDFe& Componente;
    std::string NomeArqEnvio;
    std::string NomeArqResposta;
    std::string Servico;
    std::string SoapAction;
    std::string MimeType;
    // Of the last attempt: the HTTP status (0 when none came) and the transport's error code.
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;

    virtual bool Executa();
    virtual void Limpa();
    virtual void GeraLog(const std::string& texto, bool mostrar);
    virtual void GeraExcecao(const std::string& texto, const std::exception* excecao = nullptr);
    // The run-time class name used in the messages, such as "TNFeStatusServico".
    virtual std::string NomeClasse() const = 0;
    void AplicaOpcoesGerador(TGeradorOpcoes& opcoes);
    // The component links an Integrador: the calls go through its folders instead of HTTP.
    bool UsaIntegrador() const;

protected:
    virtual void Inicializa();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void MontaEnvelope();
    virtual void SalvaEnvio();
    // The command's parameters that every call gives the Integrador; services add their own.
    virtual void DefineParametrosIntegrador();
    virtual void EnviaDados();
    virtual bool TratarResposta();
    virtual void SalvaResposta();
    virtual void Finaliza() {}
    virtual void VerificaResposta();
    virtual std::string ObtemNamespaceWsdl();
    void AssinaDadosMsg(const std::string& ConteudoXML, const std::string& docElement,
                        const std::string& infElement, const std::string& textoErro);
    virtual std::string MontaMsgLog() { return {}; }
    virtual std::string MontaMsgErro(const std::exception&) { return {}; }
    virtual std::string MontaCabecalhoSoap();
    virtual std::string GerarVersaoDadosSoap();
    virtual std::string MontaUFSoap();
    // Names and, when the configuration saves, writes each processed document (`documentos`)
    // and event of a distribution answer: key digits + `sufixo`, event Id digits +
    // `sufixoEvento`; a server's key or Id that is not digits names nothing. `nomeAtual` is the
    // name of the last document read (empty when it named nothing).
    std::vector<std::string> GravaDistribuidos(TRetDistDFeInt& r, TArquivosConf& arquivos,
                                               bool pastaPorEmissao,
                                               std::initializer_list<TSchemaDFe> documentos,
                                               TSchemaDFe evento, std::string_view sufixo,
                                               std::string_view sufixoEvento,
                                               std::string& nomeAtual);
    // The distribution request of `m` as `DadosMsg`, the key trimmed.
    void DefineDadosDistribuicao(TDistDFeInt& m, TdfeTipoAmbiente ambiente, int cUFAutor,
                                 std::string_view CNPJCPF, std::string_view ultNSU,
                                 std::string_view NSU, std::string_view chave);
    // Reads the distribution answer in `RespostaXML` into `r`, saves its documents as
    // GravaDistribuidos does into `nomes`; true on 137 or 138.
    bool TrataDistribuicao(TRetDistDFeInt& r, TArquivosConf& arquivos, bool pastaPorEmissao,
                           std::initializer_list<TSchemaDFe> documentos, TSchemaDFe evento,
                           std::string_view sufixo, std::string_view sufixoEvento,
                           std::vector<std::string>& nomes, std::string& nomeAtual);
    // `Msg` := the reply's reason, followed by the warnings (one a line) that are also logged.
    void DefineMsgDistribuicao(const TRetDistDFeInt& r, const std::string& avisos);
    static std::string MontaMsgLogDistribuicao(const TRetDistDFeInt& r);
    static std::string MontaMsgErroDistribuicao();
    virtual std::string ObtemPrefixoArquivo();
    // Writes a file of the call through the component (PathSalvar when no folder is given);
    // a service whose messages carry secrets writes them masked.
    virtual void GravaArquivoChamada(const std::string& nome, const std::string& texto,
                             const std::string& pasta, bool jaUTF8);

    // Content of the first of the candidate elements found in RespostaSoap, into RespostaXML.
    void ExtraiResposta(std::initializer_list<std::string_view> elementos);
    // The request written by the transport: the envelope made UTF-8 unless it is signed.
    std::string EnvelopeParaEnvio() const;

private:
    // The date-time prefix of the call under way: its request and reply files are one pair even
    // when the reply comes in a later second.
    std::string prefixoChamada_;
    // The envelope as the Integrador command's "dados"; its seventh answer field is the reply.
    void EnviaPeloIntegrador(const std::string& envelope);
};

// True for a text the Integrador sent Base64-encoded: a multiple of 4 long, only Base64
// characters, at most two "=" at the end.
bool EhBase64Valido(std::string_view texto);

// Content of the first element `nome` in the text, by the rules of the reply extraction:
// case ignored, a namespace prefix taken from "prefix:name" when the plain name is absent.
std::string ConteudoDoElemento(std::string_view texto, std::string_view nome);

// Number as "0.00" with a point.
std::string FormataVersao(double versao);

// A batch result asked for as the configuration says: a first wait, then the query again, at
// least a second apart, while `consulta` answers that the authority is still processing it, up
// to the configured attempts. Returns the last answer.
bool ConsultaEnquantoProcessa(const TWebServicesConf& conf, const std::function<void(unsigned)>& espera,
                              const std::function<bool()>& consulta);

}  // namespace zx::fiscal
