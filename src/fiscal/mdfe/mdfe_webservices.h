#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/dfe/dfe_servico.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_eventos.h"

namespace zx::fiscal::mdfe {

// What the shared service templates need to know of the MDF-e.
struct TracosMDFe {
    using Componente = TZxMDFe;
    using Configuracoes = TConfiguracoesMDFe;
    using Etapa = TEtapaMDFe;
    using Layout = TServicoMDFe;
    using Excecao = EZxMDFeException;
    using Documento = Manifesto;
    using Evento = TEventoMDFe;
    using EventoItem = TEventoMDFeItem;
    using InfEvento = TInfEventoMDFe;
    using RetEvento = TRetEventoMDFe;
    static constexpr TEtapaMDFe Ocioso = etOcioso;
    static constexpr const char* Cabecalho = "mdfeCabecMsg";
    static constexpr const char* Corpo = "mdfeDadosMsg";
    static constexpr const char* Sigla = "MDFe";
    static constexpr const char* RaizEvento = "eventoMDFe";
    static constexpr const char* ResultadoRetRecepcao = "mdfeRetRecepcaoResult";
    static constexpr const char* ResultadoEvento = "mdfeRecepcaoEventoResult";
    static constexpr const char* NaoConfirmados = "Manifesto(s) não confirmado(s):";
    static constexpr const char* SiglaStatus = "MDFe";
    static constexpr const char* ResultadoStatus = "mdfeStatusServicoMDFResult";
    static bool EmOperacao(int cStat) { return cStat == 107; }
    static std::string_view Namespace();
    static void DefineEtapa(TZxMDFe& c, TEtapaMDFe e) { c.DefineEtapa(e); }
    static TManifestos& Lista(TZxMDFe& c) { return c.Manifestos; }
    static TdfeTipoAmbiente Ambiente(Manifesto& m);
    static int Numero(Manifesto& m);
    static TEventoMDFe& Eventos(TZxMDFe& c) { return c.EventoMDFe(); }
    static const std::string& ChaveDoEvento(const TInfEventoMDFe& e) { return e.chMDFe; }
    static const std::string& ChaveDoResultado(const TRetInfEventoMDFe& r) { return r.chMDFe; }
    static const std::string& XMLDoResultado(const TRetInfEventoMDFe& r) { return r.XMLEvento; }
    static std::string VersaoAplicativo(const TRetEventoMDFe& r) { return r.verAplic; }
    static void GuardaResultado(TRetInfEventoMDFe& dest, TRetInfEventoMDFe& res,
                                const std::string& proc, const std::string& arquivo);
};

// The base of the MDF-e services: mdfeCabecMsg/mdfeDadosMsg in the service's namespace, the
// component's stage while it runs, and requests the component refused never sent.
class TMDFeWebService : public TDFeServico<TracosMDFe> {
public:
    TMDFeWebService(TZxMDFe& componente, TEtapaMDFe etapa, TServicoMDFe layout);

protected:
    void DefinirURL() override;
    std::string GerarVersaoDadosSoap() override;
    // The address of the manifest services: the state of the first loaded manifest, whose
    // environment must be the configured one.
    void DefineURLDosManifestos();
};

class TMDFeStatusServico : public TDFeStatusServicoBase<TMDFeWebService> {
public:
    explicit TMDFeStatusServico(TZxMDFe& componente);
    std::string NomeClasse() const override { return "TMDFeStatusServico"; }

protected:
    void DefinirServicoEAction() override;
};

// The protocol of one manifest as an answer carries it.
struct TProtMDFeLido {
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic, chMDFe, nProt, digVal, xMotivo, XML;
    TDateTime dhRecbto;
    std::string dhRecbtoFuso;  // as the answer wrote it
    int cStat = 0;
    int cMsg = 0;
    std::string xMsg;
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

class TMDFeRetRecepcao : public TDFeRetRecepcaoServico<TMDFeWebService> {
public:
    explicit TMDFeRetRecepcao(TZxMDFe& componente, TEtapaMDFe etapa = etRetRecepcao);
    std::string Recibo;
    std::string ChaveMDFe, Protocolo;
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeRetRecepcao"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    const std::string& ReciboConsultado() const override { return Recibo; }
    void AplicaProtocoloDoLote(Manifesto& m, const TProtDFeCollectionItem& p) override;
    void GuardaPrimeiroProtocolo(const TProtDFeCollectionItem& p) override;
};

// The receipt query once: the batch's result read, the manifests left alone.
class TMDFeRecibo : public TDFeReciboServico<TMDFeRetRecepcao> {
public:
    explicit TMDFeRecibo(TZxMDFe& componente);
    std::string NomeClasse() const override { return "TMDFeRecibo"; }

protected:
    std::string MontaMsgLog() override;
};

// Sends event `Indice` of the component's batch in a request of its own and keeps the registered
// event as procEventoMDFe.
class TMDFeEnvEvento : public TDFeEnvEventoServico<TMDFeWebService> {
public:
    explicit TMDFeEnvEvento(TZxMDFe& componente);
    std::string NomeClasse() const override { return "TMDFeEnvEvento"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void PreparaEvento(TEventoMDFe& lote, TInfEventoMDFe& inf) override;
    std::string SchemaDoPedido() override;
    std::string SchemaDoDetalhe(TdfeTipoEvento tipo) override;
    std::string GrupoDoDetalhe(TdfeTipoEvento tipo) override;
    std::string PastaDoEvento(TdfeTipoEvento tipo, const std::string& CNPJ) override;
};

// The situation of a manifest by its key, with the events the authority lists.
class TMDFeConsulta : public TMDFeWebService {
public:
    explicit TMDFeConsulta(TZxMDFe& componente);
    std::string MDFeChave;
    // Takes the digits of a valid key; raises "Chave "…" inválida." for any other text.
    void DefineMDFeChave(const std::string& chave);
    std::string versao, verAplic, xMotivo, Protocolo;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    TDateTime dhRecbto;
    std::string dhRecbtoFuso;  // as the answer wrote it
    TProtMDFeLido protMDFe;
    std::vector<std::unique_ptr<TRetEventoMDFe>> procEventoMDFe;  // the events the answer lists
    // The processed manifest and the answer's events, when the answer listed any.
    std::string XMLMDFeDFe;
    void Limpa() override;
    std::string NomeClasse() const override { return "TMDFeConsulta"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string MontaUFSoap() override;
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

// Sends a prepared message to a given address with a given action; nothing is saved.
class TMDFeEnvioWebService : public TDFeEnvioGenericoServico<TMDFeWebService> {
public:
    explicit TMDFeEnvioWebService(TZxMDFe& componente);
    std::string NomeClasse() const override { return "TMDFeEnvioWebService"; }
};

class TWebServicesMDFe {
public:
    explicit TWebServicesMDFe(TZxMDFe& componente);
    ~TWebServicesMDFe();
    TZxMDFe& Componente;
    std::unique_ptr<TMDFeStatusServico> StatusServico;
    std::unique_ptr<TMDFeRecepcao> Envio;
    std::unique_ptr<TMDFeRetRecepcao> Retorno;
    std::unique_ptr<TMDFeRecibo> ConsultaRecibo;
    std::unique_ptr<TMDFeConsulta> Consulta;
    std::unique_ptr<TMDFeEnvEvento> EnvEvento;
    std::unique_ptr<TMDFeConsultaMDFeNaoEnc> ConsultaNaoEncerrados;
    std::unique_ptr<TDistribuicaoDFe> Distribuicao;
    std::unique_ptr<TMDFeEnvioWebService> EnvioGenerico;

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

namespace zx::fiscal {
extern template class TDFeServico<mdfe::TracosMDFe>;
extern template class TDFeStatusServicoBase<mdfe::TMDFeWebService>;
extern template class TDFeRetRecepcaoServico<mdfe::TMDFeWebService>;
extern template class TDFeReciboServico<mdfe::TMDFeRetRecepcao>;
extern template class TDFeEnvEventoServico<mdfe::TMDFeWebService>;
extern template class TDFeEnvioGenericoServico<mdfe::TMDFeWebService>;
}  // namespace zx::fiscal
