#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/dfe/dfe_servico.h"

namespace zx::fiscal::cte {

// What the shared service templates need to know of the CT-e.
struct TracosCTe {
    using Componente = TZxCTe;
    using Configuracoes = TConfiguracoesCTe;
    using Etapa = TStatusCTe;
    using Layout = TLayoutCTe;
    using Excecao = EZxCTeException;
    using Documento = Conhecimento;
    using Evento = TEventoCTe;
    using EventoItem = TEventoCTeItem;
    using InfEvento = TInfEventoCTe;
    using RetEvento = TRetEventoCTe;
    static constexpr TStatusCTe Ocioso = stCTeIdle;
    static constexpr const char* Cabecalho = "cteCabecMsg";
    static constexpr const char* Corpo = "cteDadosMsg";
    static constexpr const char* Sigla = "CTe";
    static constexpr const char* RaizEvento = "eventoCTe";
    static constexpr const char* ResultadoRetRecepcao = "cteRetRecepcaoResult";
    static constexpr const char* ResultadoEvento = "cteRecepcaoEventoResult";
    static constexpr const char* NaoConfirmados = "Conhecimento(s) não confirmados:";
    static constexpr const char* SiglaStatus = "Cte";
    static constexpr const char* ResultadoStatus = "cteStatusServicoCTResult";
    static bool EmOperacao(int cStat) { return cStat == 107 || cStat == 113; }
    static std::string_view Namespace() { return kNamespaceCTe; }
    static void DefineEtapa(TZxCTe& c, TStatusCTe s) { c.DefineStatus(s); }
    static TConhecimentos& Lista(TZxCTe& c) { return c.Conhecimentos; }
    static TdfeTipoAmbiente Ambiente(Conhecimento& d);
    static int Numero(Conhecimento& d);
    static TEventoCTe& Eventos(TZxCTe& c) { return c.EventoCTe(); }
    static const std::string& ChaveDoEvento(const TInfEventoCTe& e) { return e.chCTe; }
    static const std::string& ChaveDoResultado(const TRetInfEventoCTe& r) { return r.chCTe; }
    static const std::string& XMLDoResultado(const TRetInfEventoCTe& r) { return r.XML; }
    static std::string VersaoAplicativo(const TRetEventoCTe&) { return {}; }
    static void GuardaResultado(TRetInfEventoCTe& dest, TRetInfEventoCTe& res,
                                const std::string& proc, const std::string& arquivo);
};

// The frame of every CT-e service: the URL by the CT-e layout, cteCabecMsg/cteDadosMsg and the
// component status while it runs.
class TCTeWebService : public TDFeServico<TracosCTe> {
public:
    TCTeWebService(TZxCTe& componente, TStatusCTe status, TLayoutCTe layout);

protected:
    void DefinirURL() override;
    std::string GerarVersaoDadosSoap() override;
    // Asks the authorizer chosen by the emission type for the layout's URL and version.
    void DefineURLAutorizador(TModeloCTe modelo, int cUF, double versao);
    // The same, for the model, state and version of the first CT-e loaded (the configuration's
    // when none is); a CT-e of another environment is refused.
    void DefineURLAutorizadorDaLista();
    // Applies a protocol to the loaded CT-e with its key and saves it; false when none has it.
    bool AplicaProtocolo(const TProcCTe& prot, const std::string& protXML, TdfeTipoAmbiente tpAmb,
                         const std::string& verAplic);
};

class TCTeStatusServico : public TDFeStatusServicoBase<TCTeWebService> {
public:
    explicit TCTeStatusServico(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeStatusServico"; }

protected:
    void DefinirServicoEAction() override;
};

class TCTeRecepcao : public TCTeWebService {
public:
    explicit TCTeRecepcao(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeRecepcao"; }
    std::string idLote;
    bool EnvioSincrono = false;
    std::string versao, verAplic, xMotivo, nRec;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0, tMed = 0;
    // A CT-e OS or synchronous reply: its protocol's reception time, the key it carries.
    TDateTime dhRecbto;
    std::string chCTe;
    std::string XMLEnviadoSincrono;
    std::unique_ptr<TretEnvCTe> RetEnvio;
    std::unique_ptr<TRetConsSitCTe> RetOS, RetSincrono;
    std::string ObtemLote() const;
    void Limpa() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;
};

// The batch result, polled while the authority answers 105.
class TCTeRetRecepcao : public TDFeRetRecepcaoServico<TCTeWebService> {
public:
    explicit TCTeRetRecepcao(TZxCTe& componente, TStatusCTe status = stCTeRetRecepcao);
    std::string NomeClasse() const override { return "TCTeRetRecepcao"; }
    std::string nRec;
    std::string chCTe, nProt;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    const std::string& ReciboConsultado() const override { return nRec; }
    void AplicaProtocoloDoLote(Conhecimento& c, const TProtDFeCollectionItem& p) override;
    void GuardaPrimeiroProtocolo(const TProtDFeCollectionItem& p) override;
};

// The same query once, leaving the protocols to the caller.
class TCTeRecibo : public TDFeReciboServico<TCTeRetRecepcao> {
public:
    explicit TCTeRecibo(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeRecibo"; }
};

class TCTeConsulta : public TCTeWebService {
public:
    explicit TCTeConsulta(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeConsulta"; }
    const std::string& CTeChave() const { return chave_; }
    void DefineCTeChave(const std::string& chave);
    std::string versao, verAplic, xMotivo, nProt, CTeDFe;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    TDateTime dhRecbto;
    std::string dhRecbtoFuso;  // as the answer wrote it
    TProcCTe protCTe;
    TRetCancCTe retCancCTe;
    std::vector<TRetEventoCTeSituacao> EventosRetornados;
    void Limpa() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string MontaUFSoap() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;

private:
    std::string chave_;
    int cUFChave_ = 0;
};

class TCTeInutilizacao : public TCTeWebService {
public:
    explicit TCTeInutilizacao(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeInutilizacao"; }
    std::string CNPJ;
    int mod = 57, serie = 0, ano = 0, nCTIni = 0, nCTFin = 0;
    const std::string& xJust() const { return xJust_; }
    // False when refused (the log handler may have taken the message).
    bool DefineJustificativa(const std::string& texto);
    std::string Id, versao, verAplic, xMotivo, nProt, XMLProcInut, NomeArquivoProcInut;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    TDateTime dhRecbto;
    void Limpa() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void SalvaEnvio() override;
    void SalvaResposta() override;
    std::string MontaMsgLog() override;
    std::string ObtemPrefixoArquivo() override;
    std::string ObtemPastaInutilizacao();

private:
    std::string xJust_;
};

// Sends one event of the component's batch (Indice) in a request of its own, validated against
// the schemas first; a registered event becomes procEventoCTe, saved under its Id.
class TCTeEnvEvento : public TDFeEnvEventoServico<TCTeWebService> {
public:
    explicit TCTeEnvEvento(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeEnvEvento"; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void MontaEnvelope() override;
    void PreparaEvento(TEventoCTe& lote, TInfEventoCTe& inf) override;
    std::string SchemaDoPedido() override;
    std::string SchemaDoDetalhe(TdfeTipoEvento tipo) override;
    std::string GrupoDoDetalhe(TdfeTipoEvento tipo) override;
    std::string PastaDoEvento(TdfeTipoEvento tipo, const std::string& CNPJ) override;
    bool Registrado(int cStat) const override;
    std::string VersaoDoProcesso() override;
};

class TCTeConsultaCadastro : public TCTeWebService {
public:
    explicit TCTeConsultaCadastro(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeConsultaCadastro"; }
    std::string UF, IE, CNPJ, CPF;
    std::string versao, verAplic, xMotivo;
    int cStat = 0, cUF = 0;
    TDateTime dhCons;
    std::unique_ptr<TRetConsCad> RetConsCad;
    void Limpa() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontaEnvelope() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;

private:
    std::string ns_, acao_;
};

// The national distribution of the documents of a CNPJ or CPF; each CT-e and event returned is
// saved under a name made of its key's or Id's digits only.
class TDistribuicaoDFe : public TCTeWebService {
public:
    explicit TDistribuicaoDFe(TZxCTe& componente);
    std::string NomeClasse() const override { return "TDistribuicaoDFe"; }
    int cUFAutor = 0;
    std::string CNPJCPF, ultNSU, NSU, chCTe;
    std::unique_ptr<TRetDistDFeInt> RetDistDFeInt;
    std::vector<std::string> ArquivosBaixados;
    std::string NomeArquivoAtual;
    void Limpa() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string MontaMsgErro(const std::exception&) override;
};

// Sends a prepared message to a given address with a given action; no files are written.
class TCTeEnvioWebService : public TDFeEnvioGenericoServico<TCTeWebService> {
public:
    explicit TCTeEnvioWebService(TZxCTe& componente);
    std::string NomeClasse() const override { return "TCTeEnvioWebService"; }
};

// One object per service; the holder's operations raise the service's message on failure.
class TWebServicesCTe {
public:
    explicit TWebServicesCTe(TZxCTe& componente);
    ~TWebServicesCTe();
    TZxCTe& Componente;
    std::unique_ptr<TCTeStatusServico> StatusServico;
    std::unique_ptr<TCTeRecepcao> Enviar;
    std::unique_ptr<TCTeRetRecepcao> Retorno;
    std::unique_ptr<TCTeRecibo> Recibo;
    std::unique_ptr<TCTeConsulta> Consulta;
    std::unique_ptr<TCTeInutilizacao> Inutilizacao;
    std::unique_ptr<TCTeEnvEvento> EnvEvento;
    std::unique_ptr<TCTeConsultaCadastro> ConsultaCadastro;
    std::unique_ptr<TDistribuicaoDFe> Distribuicao;
    std::unique_ptr<TCTeEnvioWebService> EnvioGenerico;

    bool Envia(const std::string& lote, bool sincrono = false);
    bool EnviaOS(const std::string& lote);
    bool InutilizaNumeracao(const std::string& CNPJ, const std::string& justificativa, int ano,
                            int modelo, int serie, int numeroInicial, int numeroFinal);

private:
    bool Falha(TDFeWebService& s);
};

}  // namespace zx::fiscal::cte

namespace zx::fiscal {
extern template class TDFeServico<cte::TracosCTe>;
extern template class TDFeStatusServicoBase<cte::TCTeWebService>;
extern template class TDFeRetRecepcaoServico<cte::TCTeWebService>;
extern template class TDFeReciboServico<cte::TCTeRetRecepcao>;
extern template class TDFeEnvEventoServico<cte::TCTeWebService>;
extern template class TDFeEnvioGenericoServico<cte::TCTeWebService>;
}  // namespace zx::fiscal
