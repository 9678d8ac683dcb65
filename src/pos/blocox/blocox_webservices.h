#pragma once
// The Bloco X web services of the Santa Catarina tax authority: send a Z reduction or stock
// file, query a receipt, validate a file, and the nine file operations (processing, history,
// list, download, cancel, reprocess, pending items of a taxpayer or of a PAF-ECF developer).
// Each operation is one call of the fiscal-document web-service base: the caller sets its
// inputs, calls Executa and reads its results and its reply record Retorno.

#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/dfe/dfe_webservice.h"
#include "pos/blocox/blocox_componente.h"
#include "pos/blocox/blocox_retornos.h"

namespace zx::pos::blocox {

// Where the services live. The state serves them over plain HTTP only.
struct TServidoresBlocoX {
    std::string HostProducao = "webservices.sef.sc.gov.br";
    std::string HostHomologacao = "webservices.homologacao.sef.sc.gov.br";
};

// What tells one operation from another: its name (the body element, the action's last part
// and the "?op=" query), the service it lives in, its namespace and the reply element searched.
struct TOperacaoBlocoX {
    const char* Nome;
    bool ServicoBlocoX;    // the Bloco X service path; else the reception service path
    bool NamespacePadrao;  // the ASP.NET default namespace; else the state's
    bool ComConsulta;      // the address ends in "?op=" + Nome
    const char* Resposta;  // the reply element holding the answer
};

class TWebServiceBlocoX : public fiscal::TDFeWebService {
public:
    TWebServiceBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores,
                      const TOperacaoBlocoX& operacao);

    uint8_t UsarServicoBlocoX = 0;
    uint8_t UsarNamespacePadrao = 0;
    uint8_t UsarCDATA = 0;

    std::string NomeClasse() const override;

protected:
    TZxBlocoX& BlocoX;
    const TOperacaoBlocoX& Operacao;

    void DefinirURL() override;
    void DefinirServicoEAction() override;
    std::string GerarVersaoDadosSoap() override { return {}; }
    // The state's services answer over plain HTTP, which the shared transport refuses unless
    // asked; a caller's own transmit handler still takes over.
    void EnviaDados() override;
    // The answer inside the operation's reply element, decoded, into RespostaXML; true when
    // there is one.
    bool ExtraiRespostaBlocoX();
    // "<pXml>" + xml + "</pXml>", in a CDATA section with UsarCDATA.
    std::string DadosPXml(const std::string& xml) const;
    // XMLZipado, made from XML (one entry named after the operation) when empty.
    std::string ObtemXMLZipado(const std::string& xml, std::string& xmlZipado);

private:
    const TServidoresBlocoX& servidores_;
    std::string zipadoFeito_;  // the last zip made here, and the XML it holds
    std::string xmlDoZipado_;
};

// An operation whose reply is read into the record TRet, made anew by every call.
template <class TRet>
class TWebServiceBlocoXRetorno : public TWebServiceBlocoX {
public:
    using TWebServiceBlocoX::TWebServiceBlocoX;
    std::unique_ptr<TRet> Retorno = std::make_unique<TRet>();

    void Limpa() override {
        TWebServiceBlocoX::Limpa();
        LimpaResultados();
        Retorno = std::make_unique<TRet>();
    }

protected:
    virtual void LimpaResultados() = 0;
    // The record's fields into the operation's results.
    virtual void CopiaResultados() = 0;
    bool TratarResposta() override {
        bool ok = ExtraiRespostaBlocoX();
        Retorno->Leitor.AtribuiArquivo(RespostaXML);
        Retorno->LeXML();
        CopiaResultados();
        return ok;
    }
};

class TEnviarBlocoX : public TWebServiceBlocoXRetorno<TRetEnvBlocoX> {
public:
    TEnviarBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    std::string XML, XMLZipado;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr, Recibo, Mensagem, Tipo, Versao;

protected:
    void DefinirDadosMsg() override;
    void LimpaResultados() override;
    void CopiaResultados() override;
};

class TConsultarBlocoX : public TWebServiceBlocoXRetorno<TRetEnvBlocoX> {
public:
    TConsultarBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    // Input and result: the reply's receipt replaces it.
    std::string Recibo;
    int SituacaoProcCod = 0;

protected:
    void DefinirDadosMsg() override;
    void LimpaResultados() override;
    void CopiaResultados() override;
};

class TValidarBlocoX : public TWebServiceBlocoX {
public:
    TValidarBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    std::string XML;
    bool ValidarPafEcfEEcf = false;
    bool ValidarAssinaturaDigital = false;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

class TTransmitirArquivoBlocoX : public TWebServiceBlocoXRetorno<TRetTransmitirBlocoX> {
public:
    TTransmitirArquivoBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    std::string XML, XMLZipado;
    std::string Recibo;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr, Mensagem;

protected:
    void DefinirDadosMsg() override;
    void LimpaResultados() override;
    void CopiaResultados() override;
};

// The nine file operations send a signed request message (its XMLAssinado) in pXml.
template <class TRet>
class TWebServiceBlocoXMensagem : public TWebServiceBlocoXRetorno<TRet> {
public:
    using TWebServiceBlocoXRetorno<TRet>::TWebServiceBlocoXRetorno;
    std::string XML;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;

protected:
    void DefinirDadosMsg() override { this->DadosMsg = this->DadosPXml(XML); }
    void LimpaResultados() override {
        SituacaoOperCod = 0;
        SituacaoOperStr.clear();
    }
    void CopiaResultados() override {
        SituacaoOperCod = this->Retorno->SituacaoOperCod;
        SituacaoOperStr = this->Retorno->SituacaoOperStr;
    }
};

// The three maintenance operations: the file's receipt and processing state come back.
template <class TRet>
class TWebServiceBlocoXManutencao : public TWebServiceBlocoXMensagem<TRet> {
public:
    using TWebServiceBlocoXMensagem<TRet>::TWebServiceBlocoXMensagem;
    std::string Recibo;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr;

protected:
    void LimpaResultados() override {
        TWebServiceBlocoXMensagem<TRet>::LimpaResultados();
        Recibo.clear();
        SituacaoProcCod = 0;
        SituacaoProcStr.clear();
    }
    void CopiaResultados() override {
        TWebServiceBlocoXMensagem<TRet>::CopiaResultados();
        Recibo = this->Retorno->Recibo;
        SituacaoProcCod = this->Retorno->SituacaoProcCod;
        SituacaoProcStr = this->Retorno->SituacaoProcStr;
    }
};

class TConsultarProcessamentoArquivoBlocoX
    : public TWebServiceBlocoXManutencao<TRetConsultaArquivoBlocoX> {
public:
    TConsultarProcessamentoArquivoBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
};

class TCancelarArquivoBlocoX : public TWebServiceBlocoXManutencao<TRetCancelarBlocoX> {
public:
    TCancelarArquivoBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
};

class TReprocessarArquivoBlocoX : public TWebServiceBlocoXManutencao<TRetReprocessarBlocoX> {
public:
    TReprocessarArquivoBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
};

class TConsultarHistoricoArquivoBlocoX : public TWebServiceBlocoXMensagem<TRetConsHistBlocoX> {
public:
    TConsultarHistoricoArquivoBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
};

class TListarArquivosBlocoX : public TWebServiceBlocoXMensagem<TRetListarBlocoX> {
public:
    TListarArquivosBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    std::string IE;

protected:
    void LimpaResultados() override;
    void CopiaResultados() override;
};

class TDownloadArquivoBlocoX : public TWebServiceBlocoXMensagem<TRetDownloadBlocoX> {
public:
    TDownloadArquivoBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    std::string Arquivo;

protected:
    void LimpaResultados() override;
    void CopiaResultados() override;
};

class TConsultarPendenciasContribuinteBlocoX
    : public TWebServiceBlocoXMensagem<TRetConsPendContribuinteBlocoX> {
public:
    TConsultarPendenciasContribuinteBlocoX(TZxBlocoX& owner, const TServidoresBlocoX& servidores);
    std::string IE;

protected:
    void LimpaResultados() override;
    void CopiaResultados() override;
};

class TConsultarPendenciasDesenvolvedorPafEcfBlocoX
    : public TWebServiceBlocoXMensagem<TRetConsPendDesenvolvedorPafEcfBlocoX> {
public:
    TConsultarPendenciasDesenvolvedorPafEcfBlocoX(TZxBlocoX& owner,
                                                  const TServidoresBlocoX& servidores);
    // Names the request files ("blx-cdv") saved under their date-time prefix.
    void Limpa() override;
};

// The twelve operations of a component, made with it and living as long as it.
class TZxBlocoX_WebServices {
public:
    explicit TZxBlocoX_WebServices(TZxBlocoX& owner);
    TZxBlocoX_WebServices(const TZxBlocoX_WebServices&) = delete;
    TZxBlocoX_WebServices& operator=(const TZxBlocoX_WebServices&) = delete;

    // Configuration: the hosts of the production and test environments.
    TServidoresBlocoX Servidores;

    TEnviarBlocoX Enviar;
    TConsultarBlocoX Consultar;
    TValidarBlocoX Validar;
    TTransmitirArquivoBlocoX TransmitirArquivo;
    TConsultarProcessamentoArquivoBlocoX ConsultarProcessamentoArquivo;
    TConsultarHistoricoArquivoBlocoX ConsultarHistoricoArquivo;
    TListarArquivosBlocoX ListarArquivos;
    TDownloadArquivoBlocoX DownloadArquivo;
    TCancelarArquivoBlocoX CancelarArquivo;
    TReprocessarArquivoBlocoX ReprocessarArquivo;
    TConsultarPendenciasContribuinteBlocoX ConsultarPendenciasContribuinte;
    TConsultarPendenciasDesenvolvedorPafEcfBlocoX ConsultarPendenciasDesenvolvedorPafEcf;
};

// Lets every component make its operations (cria_webservices_blocox); the program calls it
// once at start-up, as does this unit's own initialisation.
void instala_webservices_blocox();

}  // namespace zx::pos::blocox
