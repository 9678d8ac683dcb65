/*
 * Declares the NF-e web service calls, each a class that fills in the steps TNFeWebService leaves
 * open, and TWebServices, which owns one object of each. A caller sets the input fields, runs the
 * call and reads the reply from fields of the same object, so an object holds one exchange at a
 * time. The steps depend on their order: DefinirURL settles address and version,
 * DefinirServicoEAction the names, DefinirDadosMsg the message, and TratarResposta reads what came
 * back. The batch services share TNFeServicoLote, and the two receipt queries share
 * TNFeServicoRecibo below it. Results held in unique_ptr belong to the service, while note
 * collections and events are borrowed from the caller.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/nfe/nfe_webservices_base.h"

namespace zx::fiscal {

// The status reply's receipt time: the virtual authority SVRS has answered an hour ahead, so a
// time of its more than 50 minutes off the local clock, outside daylight-saving time of the
// state, loses that hour.
TDateTime HorarioRecebimentoCorrigido(std::string_view URL, int cUF, TDateTime recebido,
                                      TDateTime agora);

class TNFeStatusServico : public TNFeWebService {
public:
    // A virtual call inside a constructor runs the version of the class under construction, so
    // this is TNFeStatusServico's own Limpa. A class derived from it would have to call its own
    // Limpa again.
    explicit TNFeStatusServico(TZxNFe& componente) : TNFeWebService(componente) { Limpa(); }
    std::string NomeClasse() const override { return "TNFeStatusServico"; }
    std::string versao;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    int tMed = 0;
    TDateTime dhRetorno;
    std::string xObs;
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string MontaMsgErro(const std::exception&) override;
};

// Common ground of the batch services: the batch's version, lookup and header.
class TNFeServicoLote : public TNFeWebService {
public:
    TNFeServicoLote(TZxNFe& componente, TNotasFiscais& notas)
        : TNFeWebService(componente), NotasFiscais(notas) {}
    // Borrowed from the caller, so the collection has to outlive the service. A reference cannot
    // be rebound: one service object stays with one collection for its whole life.
    TNotasFiscais& NotasFiscais;
    TdfeVersaoDF VersaoDF = ve400;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;

protected:
    void Inicializa() override;
    void DefinirURL() override;
    TdfeLayoutNFe LayoutDoLote(bool envio) const;
    TdfeModeloDF modelo_ = moNFe;
    bool envio_ = false;
};

class TNFeRecepcao : public TNFeServicoLote {
public:
    TNFeRecepcao(TZxNFe& componente, TNotasFiscais& notas);
    std::string NomeClasse() const override { return "TNFeRecepcao"; }
    std::string Lote, Recibo;
    std::string versao, verAplic, xMotivo;
    int cStat = 0;
    TDateTime dhRecbto;
    int tMed = 0;
    bool EnvioSincrono = false;
    bool Compactado = false;
    // Both results belong to the service. A pointer taken from them with get() dies as soon as the
    // service puts a new object in their place.
    std::unique_ptr<TRetConsSitNFe> RetornoSincrono;
    std::unique_ptr<TretEnvNFe> RetornoLote;
    std::string ObtemLote() const;
    std::string ObtemRecibo() const;
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string ObtemPrefixoArquivo() override;
    std::string MontaMsgLog() override;
};

// Query of a batch receipt: what the polling and the plain receipt query share.
class TNFeServicoRecibo : public TNFeServicoLote {
public:
    std::string Recibo;
    std::string versao, verAplic, xMotivo, xMsg;
    int cStat = 0, cMsg = 0;
    std::unique_ptr<TRetConsReciDFe> RetornoRecibo;
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    // Protected, so this class serves as a base and is not created on its own. The derived class
    // names the status here once; status_ is private, so it cannot change it afterwards.
    TNFeServicoRecibo(TZxNFe& componente, TNotasFiscais& notas, TdfeStatusNFe status)
        : TNFeServicoLote(componente, notas), status_(status) {}
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    // Reads the reply into RetornoRecibo and the fields above.
    void LeRetornoRecibo();

private:
    TdfeStatusNFe status_;
};

// Overrides Executa, unlike the other services here, because one run of it may stand for several
// queries of the same receipt. Work meant for the end of the whole polling therefore does not
// belong in a step that runs with each query.
class TNFeRetRecepcao : public TNFeServicoRecibo {
public:
    TNFeRetRecepcao(TZxNFe& componente, TNotasFiscais& notas);
    std::string NomeClasse() const override { return "TNFeRetRecepcao"; }
    std::string nProt, chNFe;
    std::string ObtemRecibo() const;
    void Limpa() override;
    // The polling of the receipt.
    bool Executa() override;
    // The waits of the polling, in milliseconds; tests put a clock of their own here.
    std::function<void(unsigned)> Espera;

protected:
    bool TratarResposta() override;
    // The status stays the polling's between its queries, waits included.
    void Finaliza() override { RestauraCabecalho(); }
    std::string ObtemPrefixoArquivo() override;
    std::string MontaMsgLog() override;
    bool AtualizaNotasFiscais();
};

// Keeps the inherited Executa and Finaliza, which is what sets it apart from TNFeRetRecepcao: the
// component's status goes back to idle when its query ends.
class TNFeRecibo : public TNFeServicoRecibo {
public:
    TNFeRecibo(TZxNFe& componente, TNotasFiscais& notas);
    std::string NomeClasse() const override { return "TNFeRecibo"; }

protected:
    bool TratarResposta() override;
};

class TNFeConsulta : public TNFeWebService {
public:
    TNFeConsulta(TZxNFe& componente, TNotasFiscais& notas);
    std::string NomeClasse() const override { return "TNFeConsulta"; }
    // Holds digits without punctuation, and is empty until DefineNFeChave has accepted a key.
    // Limpa leaves it alone, so the key may be set before the other fields are reset.
    const std::string& NFeChave() const { return nfeChave_; }
    void DefineNFeChave(const std::string& chave);
    // Borrowed. The first note supplies the environment for the address, and the note whose
    // ObtemNumID equals the key is updated from the reply. With an empty collection the query runs
    // on the key alone.
    TNotasFiscais& NotasFiscais;
    // For a cancelled note, nProt and dhRecbto are those of the cancellation, not of the
    // authorisation. The protocol's own number and time stay readable in protNFe.
    std::string nProt;
    TDateTime dhRecbto;
    std::string xMotivo, versao, verAplic;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    // Joins the note's XML with the events of the reply, so it is filled when the reply carries
    // events and the queried note is in NotasFiscais.
    std::string XMLNFeDFe;
    // Limpa creates these three objects and the constructor calls Limpa, so they are not null from
    // the start. TratarResposta and MontaMsgLog dereference them without a test and rely on that.
    std::unique_ptr<TProcNFe> protNFe;
    std::unique_ptr<TRetCancNFe> retCancNFe;
    std::unique_ptr<TRetEventoNFeCollection> procEventoNFe;
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    // Sends the state found in the access key, so a note from another state is queried under that
    // state's code and not under the configured one.
    std::string MontaUFSoap() override;
    bool TratarResposta() override;
    std::string ObtemPrefixoArquivo() override;
    std::string MontaMsgLog() override;

private:
    std::string nfeChave_;
};

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TZxNFe& componente) : TNFeWebService(componente) { Limpa(); }
    std::string NomeClasse() const override { return "TNFeInutilizacao"; }
    // ID is known once DefinirDadosMsg has built the request. Its digits prefix the names of the
    // saved files, so nothing can be saved under the right name before that step.
    std::string ID, nProt;
    // The document model as a number, 55 for NF-e and 65 for NFC-e. DefinirURL raises an exception
    // for a number that ModeloDFDoTexto does not recognise.
    int mod = 55, serie = 0;
    std::string CNPJ;
    // The year and the ends of the number range go into the request as they stand. To void a
    // single number, both ends carry it: 120 and 120.
    int ano = 0, nNFIni = 0, nNFFin = 0;
    const std::string& xJust() const { return xJust_; }
    void DefineJustificativa(const std::string& texto);
    std::string versao, verAplic, xMotivo;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    TDateTime dhRecbto;
    // Set by TratarResposta for reply codes 102 and 563. The name is composed even when the file
    // settings keep the file from being written, so it is no proof that the file exists.
    std::string NomeArqProcInut, XMLProcInut;
    std::string ObtemPathInutilizacao();
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string ObtemPrefixoArquivo() override;
    void SalvaEnvio() override;
    void SalvaResposta() override;
    std::string MontaMsgLog() override;

private:
    std::string xJust_;
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TZxNFe& componente) : TNFeWebService(componente) { Limpa(); }
    std::string NomeClasse() const override { return "TNFeConsultaCadastro"; }
    // Holds the body element between Inicializa, which may change it for Mato Grosso, and
    // Finaliza, which puts it back.
    std::string ElementoCorpoAnterior;
    std::string versao, verAplic, xMotivo;
    int cStat = 0;
    // The inputs of the query, which Limpa does not touch. An empty UF is replaced by the
    // configured state in DefinirURL, and that value then stays in the field.
    std::string UF, IE, CNPJ, CPF;
    int cUF = 0;
    TDateTime dhCons;
    // Replaced by a new object in Limpa and again with each reply, so references into an earlier
    // result do not survive the next query.
    std::unique_ptr<TRetConsCad> RetornoCadastro;
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    void Inicializa() override;
    void Finaliza() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string MontaUFSoap() override;
    bool TratarResposta() override;
};

class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TZxNFe& componente, TEventoNFe& evento);
    std::string NomeClasse() const override { return "TNFeEnvEvento"; }
    int64_t idLote = 0;
    // Borrowed: the event has to live as long as this service does.
    TEventoNFe& EventoNFe;
    int cStat = 0;
    std::string xMotivo;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string CNPJ;
    std::unique_ptr<TRetEventoNFe> RetornoEvento;
    std::string ObtemPathEventoLote(const std::string& cnpj);
    void Limpa() override;

protected:
    void DefineParametrosIntegrador() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string ObtemPrefixoArquivo() override;
    // A path that is not empty sends the saved files of this service there, under the prefix of
    // ObtemPrefixoArquivo. An empty one makes TNFeWebService fall back to the general saving.
    std::string PastaArquivos() override { return ObtemPathEventoLote(CNPJ); }
    std::string MontaMsgLog() override;
};

// Has no DefinirURL of its own, so the address is looked up by Layout in
// TNFeWebService::DefinirURL. Whatever Layout holds at that moment decides where the request goes.
class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TZxNFe& componente) : TNFeWebService(componente) { Limpa(); }
    std::string NomeClasse() const override { return "TAdministrarCSCNFCe"; }
    std::string raizCNPJ;
    TdfeOperacaoCSC indOp = ocsConsultar;
    int idCsc = 0;
    std::string codigoCsc;
    std::unique_ptr<TRetAdmCSCNFCe> RetornoCSC;
    void Limpa() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgErro(const std::exception&) override;
    // The security codes are the issuer's secrets: the saved exchange keeps them masked.
    void GravaArquivoChamada(const std::string& nome, const std::string& texto,
                             const std::string& pasta, bool jaUTF8) override;
};

class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TZxNFe& componente) : TNFeWebService(componente) { Limpa(); }
    std::string NomeClasse() const override { return "TDistribuicaoDFe"; }
    int cUFAutor = 0;
    // Text keeps leading zeros: 000000000000123 held as a number would come back as 123.
    std::string CNPJouCPF, ultNSU, NSU, chNFe;
    std::string NomeArquivo;
    std::vector<std::string> ListaArquivos;
    std::unique_ptr<TRetDistDFeInt> RetornoDistribuicao;
    std::string ObtemPathDocumento(const TdocZipCollectionItem& item);
    void Limpa() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string MontaMsgLog() override;
    std::string MontaMsgErro(const std::exception&) override;
};

class TNFeEnvioWebService : public TNFeWebService {
public:
    explicit TNFeEnvioWebService(TZxNFe& componente) : TNFeWebService(componente) { Limpa(); }
    std::string NomeClasse() const override { return "TNFeEnvioWebService"; }
    // The caller supplies the message and the address as well as SoapAction, instead of having
    // them derived from a layout.
    std::string XMLDados, URLDestino, versao;
    void Limpa() override;

protected:
    // Does not call the inherited version, which would empty SoapAction and so lose the value that
    // DefinirServicoEAction reads next.
    void DefinirURL() override { URL = URLDestino; }
    void DefinirServicoEAction() override { Servico = SoapAction; }
    void DefinirDadosMsg() override;
    // Replaces the inherited version, which falls back to the version of Layout when VersaoServico
    // is empty; this service has a versao field of its own.
    std::string GerarVersaoDadosSoap() override;
    bool TratarResposta() override;
    std::string MontaMsgErro(const std::exception&) override;

private:
    std::string acaoChamador_;
};

// The NF-e services of the component, one object each, and the chained operations.
class TWebServices {
public:
    // Each service keeps a reference to the component, so the component has to outlive this
    // object.
    explicit TWebServices(TZxNFe& componente);
    ~TWebServices();
    TZxNFe& Componente;
    // Members are built in this order and destroyed in reverse. The services are separate objects,
    // so the reply fields of one stay readable while another runs.
    TNFeStatusServico StatusServico;
    TNFeRecepcao Recepcao;
    TNFeRetRecepcao RetRecepcao;
    TNFeRecibo ConsultaRecibo;
    TNFeConsulta Consulta;
    TNFeInutilizacao Inutilizacao;
    TNFeConsultaCadastro ConsultaCadastro;
    TNFeEnvEvento EnvEvento;
    TAdministrarCSCNFCe AdministrarCSC;
    TDistribuicaoDFe DistribuicaoDFe;
    TNFeEnvioWebService EnvioWebService;

    bool EnviaLote(const std::string& lote, bool sincrono = false, bool zipado = false);
    bool InutilizaNumeracao(const std::string& CNPJ, const std::string& justificativa, int ano,
                            int modelo, int serie, int inicial, int final);
};

// Saves an NF-e whose XML a protocol changed: over its own file when it has one, and under its
// standard name, as the file settings say.
void SalvaNotaComProtocolo(TNFeWebService& servico, NotaFiscal& nota);

// Makes the nfeProc of the document and its protocol the NF-e's XML. When it cannot be
// assembled the stored XML stays as it was and EZxNFeException says why.
void DefineNFeProcessada(TNFeWebService& servico, NotaFiscal& nota, const std::string& documento,
                         const std::string& protocolo, const std::string& versao);

// The processed statuses of a protocol: authorised (100, 150) or denied (110, 301, 302, 303).
bool CStatProcessadoNFe(int cStat);

}  // namespace zx::fiscal
