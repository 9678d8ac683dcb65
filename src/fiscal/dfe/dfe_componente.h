#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/dfe/dfe_configuracoes.h"
#include "fiscal/dfe/dfe_ini.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/xml/conversao.h"

namespace zx::integrador {
class TZxIntegrador;
}

namespace zx::fiscal {

using TZxGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;
using TZxDFeOnTransmit =
    std::function<void(const std::string& Dados, const std::string& URL,
                       const std::string& SoapAction, const std::string& MimeType,
                       std::string& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
using TZxDFeOnTransmitError = std::function<void(
    int HttpError, int InternalError, const std::string& URL, const std::string& DadosEnviados,
    const std::string& SoapAction, bool& Retentar, bool& Tratado)>;

// Base of the fiscal-document components: configuration, SSL provider, the services table,
// the schema folder, file saving and the one error exit.
class TZxDFe {
public:
    TZxDFe();
    virtual ~TZxDFe();
    TZxDFe(const TZxDFe&) = delete;
    TZxDFe& operator=(const TZxDFe&) = delete;

    TConfiguracoes& Configuracoes() const { return *configuracoes_; }
    TDFeSSL& ProvedorSSL() { return provedorSSL_; }
    std::string SeparadorVersao = "_v";
    std::vector<std::string> ListaSchemas;
    std::string PathSchemasLista;
    TMemIniFile IniParamsServicos;
    bool ParamsServicosCarregados = false;

    TZxGravarLog OnGerarLog;
    TZxDFeOnTransmit OnTransmit;
    TZxDFeOnTransmitError OnTransmitError;
    std::function<void(TZxDFe&)> OnStatusChange;
    // The Integrador the web-service calls go through instead of HTTP; the link is cleared when
    // that Integrador is destroyed.
    integrador::TZxIntegrador* Integrador() const { return integrador_; }
    void DefineIntegrador(integrador::TZxIntegrador* integrador);
    const TDFeSSLAntesDeAssinar& OnAntesDeAssinar() const { return provedorSSL_.OnAntesDeAssinar; }
    void DefineOnAntesDeAssinar(TDFeSSLAntesDeAssinar f) {
        provedorSSL_.OnAntesDeAssinar = std::move(f);
    }

    void CarregaParamsServicos(bool somenteSeNecessario);
    void LeChaveServico(std::string_view secao, std::string_view chave, double& versao,
                        std::string& valor);
    void ObtemDadosServico(std::string_view modelo, std::string_view UF, TdfeTipoAmbiente ambiente,
                           std::string_view servico, double& versao, std::string& URL,
                           std::string& servicoNS, std::string& soapAction);
    void ObtemURLServico(std::string_view modelo, std::string_view UF, TdfeTipoAmbiente ambiente,
                         std::string_view servico, double& versao, std::string& URL);
    double ObtemVersaoDoServico(std::string_view modelo, std::string_view UF,
                                TdfeTipoAmbiente ambiente, std::string_view servico,
                                double versaoBase);
    std::string ObtemURLDoServico(std::string_view modelo, std::string_view UF,
                                  TdfeTipoAmbiente ambiente, std::string_view servico,
                                  double versaoBase);

    virtual std::string ObtemNomeSchemaServico(std::string_view servico) const { return {}; }
    std::string ExtraiVersaoSchema(std::string_view arquivo) const;
    static std::string FormataVersaoSchema(double versao);
    static double ConverteVersaoSchema(std::string_view texto);
    std::string ObtemArquivoSchema(std::string_view nomeBase, double& versao);
    // True when the schema folder holds at least one ".xsd" (the list is read then).
    bool SchemasDisponiveis();
    // Validates against the schema file. A file that is not there (its package is not on this
    // machine) leaves the document unvalidated, which is valid for sending, and says so once.
    bool ValidaSchema(const std::string& xml, const std::string& arquivoSchema, std::string& msg);
    // A document goes out unvalidated: the notice is given once per schema folder and run.
    void RegistraSemValidacao();
    // The notice still to be shown to the user (empty when none); taking it clears it.
    std::string TomaAvisoValidacao();
    virtual std::string ObtemNomeModeloDFe() const { return {}; }
    virtual std::string ObtemNameSpaceURI() const { return {}; }

    bool GravaArquivo(std::string_view nomeArquivo, std::string_view conteudo,
                      std::string_view pasta = {}, bool conteudoUTF8 = false);
    void GeraLog(const std::string& mensagem, bool& tratado);
    // Logs "ERRO: " + message and raises EZxDFeException unless the log handler took it.
    void GeraExcecao(const std::string& mensagem, const std::exception* excecao = nullptr);

protected:
    // Called by the subclass constructor's end (virtual factories cannot run in the base's).
    void Inicializa();
    virtual std::unique_ptr<TConfiguracoes> CriaConfiguracoes();

private:
    TDFeSSL provedorSSL_;
    integrador::TZxIntegrador* integrador_ = nullptr;
    std::string avisoValidacao_;
    std::unique_ptr<TConfiguracoes> configuracoes_;
};

// The text as UTF-8 with its declaration: left alone when it already declares UTF-8 in its
// first 50 characters; otherwise the declaration is put in front (texts in memory are UTF-8).
std::string ConverteXMLParaUTF8(std::string_view texto);
// The same for a text the caller gives up: moved, not copied, when it is left alone.
std::string ConverteXMLParaUTF8(std::string&& texto);
// Whether ConverteXMLParaUTF8 leaves the text alone; else it puts kDeclaracaoUTF8 in front.
bool DeclaraUTF8(std::string_view texto);
inline constexpr std::string_view kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

}  // namespace zx::fiscal
