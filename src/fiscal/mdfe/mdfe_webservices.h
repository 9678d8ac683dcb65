#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/dfe/dfe_webservice.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_eventos.h"

namespace zx::fiscal::mdfe {

// The base of the MDF-e services: mdfeCabecMsg/mdfeDadosMsg in the service's namespace, the
// component's stage while it runs, and requests the component refused never sent.
class TMDFeWebService : public TDFeWebService {
public:
    TMDFeWebService(TZxMDFe& componente, TEtapaMDFe etapa, TServicoMDFe layout);
    TZxMDFe& ComponenteMDFe;
    TConfiguracoesMDFe& ConfiguracoesMDFe;
    TEtapaMDFe Etapa;
    TServicoMDFe Layout;
    void Limpa() override;

protected:
    void Inicializa() override;
    void Finaliza() override;
    void DefinirURL() override;
    std::string GerarVersaoDadosSoap() override;
    void EnviaDados() override;
    void DefineServico(const std::string& servico, const std::string& operacao);
    // The address of the manifest services: the state of the first loaded manifest, whose
    // environment must be the configured one.
    void DefineURLDosManifestos();
    // Reports a refusal through the component and keeps the request from leaving, whoever
    // took the message.
    void Recusa(const std::string& mensagem);
    bool recusado_ = false;
};

class TMDFeStatusServico : public TMDFeWebService {
public:
    explicit TMDFeStatusServico(TZxMDFe& componente);
    std::string versao, verAplic, xMotivo, xObs;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0, tMed = 0;
    TDateTime dhRecbto, dhRetorno;
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeStatusServico"; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string MontaMsgErro(const std::exception&) override;
};

// The protocol of one manifest as an answer carries it.
struct TProtMDFeLido {
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic, chMDFe, nProt, digVal, xMotivo, XML;
    TDateTime dhRecbto;
    int cStat = 0;
};

class TMDFeRecepcao : public TMDFeWebService {
public:
    explicit TMDFeRecepcao(TZxMDFe& componente);
    std::string Lote;
    bool Sincrono = false;
    std::string versao, verAplic, xMotivo, Recibo;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0, TMed = 0;
    TDateTime dhRecbto;
    TProtMDFeLido Protocolo;  // of a synchronous answer
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeRecepcao"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;
};

class TMDFeRetRecepcao : public TMDFeWebService {
public:
    explicit TMDFeRetRecepcao(TZxMDFe& componente);
    std::string Recibo;
    std::string versao, verAplic, xMotivo, xMsg, ChaveMDFe, Protocolo;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0, cMsg = 0;
    std::unique_ptr<TRetConsReciDFe> RetornoRecibo;
    // The wait between polls; tests replace it.
    std::function<void(unsigned)> Espera;
    void Limpa() override;
    bool Executa() override;
    std::string NomeClasse() const override { return "TMDFeRetRecepcao"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;
};

// Sends event `Indice` of the component's batch in a request of its own and keeps the registered
// event as procEventoMDFe.
class TMDFeEnvEvento : public TMDFeWebService {
public:
    explicit TMDFeEnvEvento(TZxMDFe& componente);
    int idLote = 0;
    size_t Indice = 0;
    int cStat = 0;
    std::string xMotivo;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::unique_ptr<TRetEventoMDFe> RetornoEvento;
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeEnvEvento"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;
};

// The situation of a manifest by its key, with the events the authority lists.
class TMDFeConsulta : public TMDFeWebService {
public:
    explicit TMDFeConsulta(TZxMDFe& componente);
    std::string MDFeChave;
    std::string versao, verAplic, xMotivo, nProt;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    std::vector<std::string> EventosRetornados;  // each procEventoMDFe as it came
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeConsulta"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;
};

// The manifests of a CNPJ or CPF the authority still has open (not closed nor cancelled).
class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
public:
    explicit TMDFeConsultaMDFeNaoEnc(TZxMDFe& componente);
    struct Aberto {
        std::string chMDFe, nProt;
    };
    std::string CNPJCPF;
    std::string versao, verAplic, xMotivo, MensagemRetorno;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    std::vector<Aberto> InfMDFe;
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeConsultaMDFeNaoEnc"; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string MontaMsgErro(const std::exception&) override;
};

// The authority's distribution of the documents of a CNPJ or CPF; each processed manifest and
// event returned is saved under a name made of its key's or Id's digits only.
class TDistribuicaoDFe : public TMDFeWebService {
public:
    explicit TDistribuicaoDFe(TZxMDFe& componente);
    std::string CNPJCPF, ultNSU, NSU, chMDFe;
    std::unique_ptr<TRetDistDFeInt> RetDistDFeInt;
    std::vector<std::string> ArquivosGravados;
    std::string NomeArquivoDistribuido;
    void Limpa() override;
    std::string NomeClasse() const override { return "TDistribuicaoDFe"; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string MontaMsgErro(const std::exception&) override;
};

class TWebServicesMDFe {
public:
    explicit TWebServicesMDFe(TZxMDFe& componente);
    ~TWebServicesMDFe();
    TZxMDFe& Componente;
    std::unique_ptr<TMDFeStatusServico> StatusServico;
    std::unique_ptr<TMDFeRecepcao> Envio;
    std::unique_ptr<TMDFeRetRecepcao> Retorno;
    std::unique_ptr<TMDFeConsulta> Consulta;
    std::unique_ptr<TMDFeEnvEvento> EnvEvento;
    std::unique_ptr<TMDFeConsultaMDFeNaoEnc> ConsultaNaoEncerrados;
    std::unique_ptr<TDistribuicaoDFe> Distribuicao;

    // Sends and, unless synchronous (or answered 103 with a receipt), polls the result.
    // Every failure is reported through the component and answers false.
    bool EnviaLote(const std::string& lote, bool sincrono);
};

// Applies an authority's protocol to the loaded manifest of its key: digest checked, procMDFe
// filled, and an authorised one becomes its mdfeProc, stored as the configuration says.
// Raises EZxMDFeException on a digest mismatch.
void AplicaProtocoloMDFe(TMDFeWebService& servico, Manifesto& m, const TProtMDFeLido& p,
                         const std::string& versaoServico);

}  // namespace zx::fiscal::mdfe
