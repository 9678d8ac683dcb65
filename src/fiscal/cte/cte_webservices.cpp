/*
 * Talks to the tax authorities' CT-e web services: status, sending, batch results, situation,
 * voiding of numbers, events, taxpayer registry and distribution. Each service class supplies the
 * steps of one call: address, operation, message, reply and log text. The address step has to come
 * first, since it sets VersaoServico and often the layout, environment or state that later steps
 * read. The services share the component's configuration and its document list, and replies to
 * sending and to situation queries write protocols back into the listed documents. TWebServicesCTe
 * owns one instance of each service and chains them, for example fetching a batch result with the
 * receipt that sending returned.
 */
#include "fiscal/cte/cte_webservices.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fiscal/cte/cte.h"
#include "fiscal/dfe/dfe_lote.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal::cte {

using ws::DataHoraDMA;
using ws::Linha;

namespace {

std::string AmbCodigo(TdfeTipoAmbiente a) {
    return std::string(TipoAmbienteParaTexto(a));
}

// Detects a name by removing it: if the replacement leaves the text unchanged, the name was not
// there.
bool ContemSemCaixa(const std::string& texto, std::string_view nome) {
    return TrocaSemCaixaDFe(texto, nome, "") != texto;
}

// Lets a file name be appended directly, so "a/b" becomes "a/b/". An empty path stays empty,
// otherwise the result would point at the file system root.
std::string ComBarraWs(std::string p) {
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

// Picks the section of the services table. The two contingency issue types replace the state's own
// authority whatever cUF says; with any other type the state code decides, so 35 leads to the
// section of São Paulo.
std::string AutorizadorPorEmissao(TdfeTipoEmissao e, int cUF) {
    if (e == teSVCRS)
        return "SVC-RS";
    if (e == teSVCSP)
        return "SVC-SP";
    return ConverteCodigoEmUF(cUF);
}



}  // namespace

// ---- frame

TdfeTipoAmbiente TracosCTe::Ambiente(Conhecimento& d) {
    return d.CTe.ide.tpAmb;
}

int TracosCTe::Numero(Conhecimento& d) {
    return d.CTe.ide.nCT;
}

// Copies the authority's answer into the stored event, then writes the file name and the built XML
// to both objects, which is why res is not const. An empty arquivo leaves the names in both as
// they were.
void TracosCTe::GuardaResultado(TRetInfEventoCTe& dest, TRetInfEventoCTe& res,
                                const std::string& proc, const std::string& arquivo) {
    dest.tpAmb = res.tpAmb;
    dest.nProt = res.nProt;
    dest.dhRegEvento = res.dhRegEvento;
    dest.cStat = res.cStat;
    dest.xMotivo = res.xMotivo;
    dest.chCTe = res.chCTe;
    if (!arquivo.empty())
        res.NomeArquivo = dest.NomeArquivo = arquivo;
    // Kept as built: the texts inside stay escaped exactly as the authority sent them.
    res.XML = dest.XML = proc;
}

TCTeWebService::TCTeWebService(TZxCTe& componente, TStatusCTe status, TLayoutCTe layout)
    : TDFeServico<TracosCTe>(componente, status, layout) {}

// The address and version are cleared before the lookup so that nothing from an earlier call
// remains if it fills in neither.
void TCTeWebService::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    ComponenteDF.ObtemURLServicoCTe(LayoutDF, URL, versao);
    VersaoServico = FormataVersao(versao);
}

// Fills VersaoServico when no address step has set it, and the value stays in the field for later
// steps.
std::string TCTeWebService::GerarVersaoDadosSoap() {
    if (VersaoServico.empty())
        VersaoServico = ComponenteDF.ObtemVersaoServicoCTe(LayoutDF);
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

// Looks up the address by model, authorizer, environment and the current LayoutDF, so LayoutDF has
// to be right before the call. The version is formatted after the lookup, from the same variable
// that was handed to it.
void TCTeWebService::DefineURLAutorizador(TModeloCTe modelo, int cUF, double versao) {
    VersaoServico.clear();
    URL.clear();
    ComponenteDF.ObtemURLServico(
        ModeloCTeParaNome(modelo), AutorizadorPorEmissao(ConfiguracoesDF.Geral().FormaEmissao, cUF),
        ConfiguracoesDF.WebServices().Ambiente, LayoutCTeParaServico(LayoutDF), versao, URL);
    VersaoServico = FormataVersao(versao);
}

// Chooses model, state and version for a call about the listed documents. The configuration gives
// the starting values and the first document overrides them; the rest of the list is not
// consulted, so a batch should hold documents of one model and state.
void TCTeWebService::DefineURLAutorizadorDaLista() {
    const TConfiguracoesCTe& c = ConfiguracoesDF;
    TModeloCTe modelo = c.Geral().ModeloDF();
    int uf = c.WebServices().UFCodigo();
    double versao = VersaoCTeParaDouble(c.Geral().VersaoDF);
    if (Conhecimento* d = PrimeiroDocumento()) {
        TCTe& primeiro = d->CTe;
        bool ok = false;
        modelo = TextoParaModeloCTe(ok, std::to_string(primeiro.ide.mod));
        uf = primeiro.ide.cUF;
        // The addresses of the layout the writer sends, not of the one the document was read in.
        if (primeiro.infCTe.versao > 0)
            versao = VersaoCTeParaDouble(VersaoCTeEscrita(primeiro.infCTe.versao));
    }
    DefineURLAutorizador(modelo, uf, versao);
}

// Records an authorization protocol in the listed document with the same key and wraps both into
// the processed XML. Returns true when the document was found and false when no key matches; a
// digest mismatch throws.
bool TCTeWebService::AplicaProtocolo(const TProcCTe& prot, const std::string& protXML,
                                     TdfeTipoAmbiente tpAmb, const std::string& verAplic) {
    TConhecimentos& lista = ComponenteDF.Conhecimentos;
    // NumID is compared with bare digits, so any prefix or punctuation in the protocol's key has
    // to go first.
    std::string chave = SoDigitos(prot.chCTe);
    for (size_t i = 0; i < lista.Count(); ++i) {
        Conhecimento& c = lista.ObtemItem(i);
        if (c.NumID() != chave)
            continue;
        // Runs before any field is written, so a document whose digest does not match keeps the
        // protocol data it had. A protocol without a digest passes unchecked.
        if (ConfiguracoesDF.Geral().ValidarDigest && !prot.digVal.empty() &&
            prot.digVal != c.CTe.signature.DigestValue)
            throw EZxCTeException("DigestValue do documento " + chave + " não confere.");
        TProcCTe& p = c.CTe.procCTe;
        p.tpAmb = tpAmb;
        p.verAplic = verAplic;
        p.chCTe = prot.chCTe;
        p.dhRecbto = prot.dhRecbto;
        p.dhRecbtoFuso = prot.dhRecbtoFuso;
        p.nProt = prot.nProt;
        p.digVal = prot.digVal;
        p.cStat = prot.cStat;
        p.xMotivo = prot.xMotivo;
        p.Id = prot.Id;
        // With 302 the protocol fields are kept but the XML stays as signed and nothing is saved.
        // The result is still true because the document was found.
        if (prot.cStat == 302)
            return true;
        // The processed document joins the signed XML and the protocol text as received. The
        // declaration is cut from the signed XML because XML allows one only at the very start,
        // and here the text ends up inside another element.
        TProcCTe proc;
        proc.XMLCTe = ws::SemDeclaracao(c.ObtemXMLAssinado());
        proc.XMLProtocolo = protXML;
        proc.versao = VersaoServico;
        AplicaOpcoesGerador(proc.Gerador.Opcoes);
        proc.GeraXML();
        c.DefineXML(proc.Gerador.ArquivoFormatoXML);
        const TArquivosConfCTe& a = ConfiguracoesDF.Arquivos();
        // With SalvarApenasCTeProcessados off every document that gets this far is saved; with it
        // on, the document must also count as processed.
        if (a.Salvar && (!a.SalvarApenasCTeProcessados || c.Processado()))
            GravaDocumentoProcessado(ComponenteDF, c);
        return true;
    }
    return false;
}

// ---- status

TCTeStatusServico::TCTeStatusServico(TZxCTe& componente)
    : TDFeStatusServicoBase<TCTeWebService>(componente, stCTeStatusServico, LayCTeStatusServico) {}

void TCTeStatusServico::DefinirServicoEAction() {
    DefineServico("CteStatusServico", "cteStatusServicoCT");
}

// ---- sending

TCTeRecepcao::TCTeRecepcao(TZxCTe& componente)
    : TCTeWebService(componente, stCTeRecepcao, LayCTeRecepcao) {
    // Inside a constructor this call runs the version known to this class, not one from a further
    // derived class, so a subclass with its own Limpa has to call it in its own constructor.
    Limpa();
}

// File names use the trimmed number, while the batch message writes idLote as it was set.
std::string TCTeRecepcao::ObtemLote() const {
    return std::string(Apara(idLote));
}

// Returns the results to their defaults. The three reply objects are replaced, not emptied, so a
// reference taken from an earlier reply is no longer valid afterwards. idLote and EnvioSincrono
// are inputs and are not reset in this body.
void TCTeRecepcao::Limpa() {
    TCTeWebService::Limpa();
    NomeArqEnvio = "env-lot";
    NomeArqResposta = "rec";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    nRec.clear();
    chCTe.clear();
    XMLEnviadoSincrono.clear();
    cStat = tMed = 0;
    dhRecbto = TDateTime();
    tpAmb = ConfiguracoesDF.WebServices().Ambiente;
    cUF = ConfiguracoesDF.WebServices().UFCodigo();
    RetEnvio = std::make_unique<TretEnvCTe>();
    RetOS = std::make_unique<TRetConsSitCTe>();
    RetSincrono = std::make_unique<TRetConsSitCTe>();
}

// LayoutDF is settled before the lookup because DefineURLAutorizador searches by it.
void TCTeRecepcao::DefinirURL() {
    const TConfiguracoesCTe& c = ConfiguracoesDF;
    bool os = c.Geral().ModeloDF() == moCTeOS;
    // The model takes precedence over the mode: CT-e OS uses its own layout even when
    // EnvioSincrono is set. For the other models the flag decides between the single and the batch
    // service.
    LayoutDF = os ? LayCTeRecepcaoOS : EnvioSincrono ? LayCTeRecepcaoSinc : LayCTeRecepcao;
    DefineURLAutorizadorDaLista();
    tpAmb = c.WebServices().Ambiente;
}

// Repeats the choice made in DefinirURL. The two must stay in step, or the message would name an
// operation that the address does not serve.
void TCTeRecepcao::DefinirServicoEAction() {
    if (ConfiguracoesDF.Geral().ModeloDF() == moCTeOS)
        DefineServico("CteRecepcaoOS", "cteOSRecepcao");
    else if (EnvioSincrono)
        DefineServico("CteRecepcaoSinc", "cteRecepcaoSinc");
    else
        DefineServico("CteRecepcao", "cteRecepcaoLote");
}

// Builds one of three messages: the bare CTeOS element, the CTe element compressed with gzip and
// written in base64, or an enviCTe batch holding the whole list. The first two take a single
// document.
void TCTeRecepcao::DefinirDadosMsg() {
    TConhecimentos& lista = ComponenteDF.Conhecimentos;
    bool os = ConfiguracoesDF.Geral().ModeloDF() == moCTeOS;
    size_t n = lista.Count();
    if (os || EnvioSincrono) {
        // The direct services have no batch element around the document, so a second one could not
        // be carried. The refusal leaves before any message is built.
        if (n > 1) {
            Recusa(std::string(os ? "ERRO: Conjunto de CT-e OS transmitidos (máximo de 1 CT-e OS) "
                                    "excedido. Quantidade atual: "
                                  : "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) "
                                    "excedido. Quantidade atual: ") +
                   std::to_string(n));
            return;
        }
        // An empty list gives an empty document instead of reaching for item 0. ElementoDFe takes
        // just the document's element, since the stored XML may hold more around it.
        std::string doc =
            n == 0 ? std::string() : ElementoDFe(lista.ObtemItem(0).ObtemXMLAssinado(),
                                              os ? "CTeOS" : "CTe");
        if (os) {
            DadosMsg = doc;
        } else {
            // The readable text is kept apart because DadosMsg holds the compressed form from here
            // on.
            XMLEnviadoSincrono = doc;
            DadosMsg = crypto::toBase64(net::gzipCompress(doc));
        }
    } else {
        // The batch carries VersaoServico as its version, so the address step must already have
        // run.
        std::string lote = "<enviCTe " + AtributoNamespaceCTe() + " versao=\"" + VersaoServico +
                           "\"><idLote>" + idLote + "</idLote>";
        for (size_t i = 0; i < n; ++i)
            lote += ElementoDFe(lista.ObtemItem(i).ObtemXMLAssinado(), "CTe");
        DadosMsg = lote + "</enviCTe>";
    }
    // Measures the message as it will be sent, so for a synchronous CT-e it is the size after
    // compression and base64, which turns every 3 bytes into 4 characters. The limit is 500 x 1024
    // = 512000 bytes: exactly 512000 passes, while 614400 is refused and reported as 600 Kbytes.
    if (DadosMsg.size() > 512000) {
        nRec.clear();
        Recusa("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
               std::to_string(DadosMsg.size() / 1024) + " Kbytes");
    }
}

// Reads the reply into the public fields and returns whether the sending succeeded. Direct sending
// ends with a protocol, which is applied to the document at once; a batch ends with a receipt
// whose result is fetched later by TCTeRetRecepcao.
bool TCTeRecepcao::TratarResposta() {
    // A message refused in DefinirDadosMsg has no reply to read.
    if (recusado_)
        return false;
    // The element around the result is not named alike by all authorities, so each known name is
    // listed.
    ExtraiResposta({"cteRecepcaoLoteResult", "cteRecepcaoOSResult", "cteOSRecepcaoResult",
                     "cteRecepcaoOSCTResult", "cteRecepcaoSincResult"});
    VerificaResposta();
    bool os = ConfiguracoesDF.Geral().ModeloDF() == moCTeOS;
    // An authority may take a synchronous CT-e as a batch: retEnviCte with 103 and a receipt.
    bool comoLote = EnvioSincrono && !os && ContemSemCaixa(RespostaXML, "retEnviCte");
    // Direct reading covers CT-e OS and synchronous sending. A synchronous CT-e answered with
    // retEnviCte drops to the batch part below, because its reply has a receipt and not a
    // protocol.
    if ((os || EnvioSincrono) && !comoLote) {
        std::string texto = RespostaXML;
        if (os) {
            // These replies share the fields of the situation reply, so their root is renamed and
            // one reader serves them all. The loop stops at the first root found, because a single
            // rename is enough.
            for (std::string_view raiz : {"retCTeOS", "retEnviOS", "retConsReciCTe"})
                if (ContemSemCaixa(texto, raiz)) {
                    texto = TrocaSemCaixaDFe(texto, raiz, "retConsSitCTe");
                    break;
                }
        } else if (ContemSemCaixa(texto, "retCTe")) {
            texto = TrocaSemCaixaDFe(texto, "retCTe", "retConsSitCTe");
        }
        // The parsed reply stays in the member object, so callers can still read the details after
        // the call.
        TRetConsSitCTe& r = os ? *RetOS : *RetSincrono;
        r.Leitor.AtribuiArquivo(texto);
        r.LeXML();
        versao = r.versao;
        tpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cUF = r.cUF;
        nRec.clear();
        dhRecbto = r.protCTe.dhRecbto;
        chCTe = r.chCTe;
        // The protocol's status and reason win over those of the reply, which may speak of the
        // batch and not of the document. With reply 104 and protocol 100, cStat becomes 100.
        cStat = r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat;
        xMotivo = !r.protCTe.xMotivo.empty() ? r.protCTe.xMotivo : r.xMotivo;
        Msg = xMotivo;
        // Tests the protocol's own status, not the merged cStat, so a reply without a protocol is
        // not a success. Outside CT-e OS the reply itself must also say 100: reply 104 with
        // protocol 100 succeeds for CT-e OS but not for a synchronous CT-e.
        bool ok = TZxCTe::EstaProcessado(r.protCTe.cStat) && (os || r.cStat == 100);
        // The result of AplicaProtocolo is not used: ok reports what the authority decided, even
        // if no listed document has that key.
        if (ok)
            AplicaProtocolo(r.protCTe, r.protCTeXML, r.tpAmb, r.verAplic);
        return ok;
    }
    TretEnvCTe& r = *RetEnvio;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    // The receipt number is what Envia hands to the batch result service.
    nRec = r.infRec.nRec;
    dhRecbto = r.infRec.dhRecbto;
    tMed = r.infRec.tMed;
    Msg = xMotivo;
    // 103 means that the batch was received, not that its documents were authorized.
    return cStat == 103;
}

std::string TCTeRecepcao::MontaMsgLog() {
    // A CT-e OS logs the reply's own status; the others the status the service settled on.
    bool os = ConfiguracoesDF.Geral().ModeloDF() == moCTeOS;
    // Without a status in the reply itself, the log falls back to the fields of the service.
    bool direto = os && RetOS && RetOS->cStat > 0;
    std::string s = Linha("Versão Layout: ", versao) + Linha("Ambiente: ", AmbCodigo(tpAmb)) +
                    Linha("Versão Aplicativo: ", verAplic) +
                    Linha("Status Código: ", std::to_string(direto ? RetOS->cStat : cStat)) +
                    Linha("Status Descrição: ", direto ? RetOS->xMotivo : xMotivo) +
                    Linha("UF: ", ConverteCodigoEmUF(cUF));
    if (os || EnvioSincrono)
        return s + Linha("dhRecbto: ", DataHoraDMA(dhRecbto)) + Linha("chCTe: ", chCTe);
    return s + Linha("Recibo: ", nRec) + Linha("Recebimento: ", DataHoraDMA(dhRecbto)) +
           Linha("Tempo Médio: ", std::to_string(tMed));
}

// Has a side effect besides the prefix: for direct sending it changes the reply's file suffix from
// "rec" to "pro-lot". It therefore has to run before the reply file is named. Limpa puts "rec"
// back.
std::string TCTeRecepcao::ObtemPrefixoArquivo() {
    bool direto = ConfiguracoesDF.Geral().ModeloDF() == moCTeOS || EnvioSincrono;
    if (direto)
        NomeArqResposta = "pro-lot";
    return ObtemLote();
}

// ---- batch result

TCTeRetRecepcao::TCTeRetRecepcao(TZxCTe& componente, TStatusCTe status)
    : TDFeRetRecepcaoServico<TCTeWebService>(componente, status, LayCTeRetRecepcao) {
    Limpa();
}

// The address is worked out from the document list again, so the list must still hold the
// documents that were sent for the query to reach the same authority.
void TCTeRetRecepcao::DefinirURL() {
    DefineURLAutorizadorDaLista();
}

void TCTeRetRecepcao::DefinirServicoEAction() {
    DefineServico("CteRetRecepcao", "cteRetRecepcao");
}

// Records one protocol of a batch result. The status decides whether the document merely notes it
// or goes through AplicaProtocolo to become a processed document with saved XML.
void TCTeRetRecepcao::AplicaProtocoloDoLote(Conhecimento& doc, const TProtDFeCollectionItem& p) {
    // Example: 150 skips this block and gets a processed document, while 204 enters it, so its
    // status and reason are noted and the document's XML is left alone.
    if (p.cStat != 100 && p.cStat != 110 && p.cStat != 150 && p.cStat != 301) {
        // Refused or 302: the status is recorded, no processed document is built.
        TProcCTe& c = doc.CTe.procCTe;
        c.tpAmb = p.tpAmb;
        c.verAplic = p.verAplic;
        c.chCTe = p.chDFe;
        c.dhRecbto = p.dhRecbto;
        // The time zone is read from the protocol's raw text, as p.dhRecbto is copied separately
        // and goes into another field.
        c.dhRecbtoFuso = FusoDoCampoDFe(p.XMLProtocolo, "dhRecbto");
        c.nProt = p.nProt;
        c.digVal = p.digVal;
        c.cStat = p.cStat;
        c.xMotivo = p.xMotivo;
        return;
    }
    TProcCTe prot;
    // AplicaProtocolo finds its document by key and not through doc, so p.chDFe must be the key of
    // a document in the list.
    prot.Id = p.Id;
    prot.chCTe = p.chDFe;
    prot.dhRecbto = p.dhRecbto;
    prot.dhRecbtoFuso = FusoDoCampoDFe(p.XMLProtocolo, "dhRecbto");
    prot.nProt = p.nProt;
    prot.digVal = p.digVal;
    prot.cStat = p.cStat;
    prot.xMotivo = p.xMotivo;
    AplicaProtocolo(prot, p.XMLProtocolo, p.tpAmb, p.verAplic);
}

void TCTeRetRecepcao::GuardaPrimeiroProtocolo(const TProtDFeCollectionItem& p) {
    chCTe = p.chDFe;
    nProt = p.nProt;
}

TCTeRecibo::TCTeRecibo(TZxCTe& componente)
    : TDFeReciboServico<TCTeRetRecepcao>(componente, stCTeRecibo) {}

// ---- situation

TCTeConsulta::TCTeConsulta(TZxCTe& componente)
    : TCTeWebService(componente, stCTeConsulta, LayCTeConsultaCT) {
    Limpa();
}

// Setting the key already held does nothing. If the check throws, the assignment does not happen
// and the former key stays.
void TCTeConsulta::DefineCTeChave(const std::string& chave) {
    if (chave != chave_)
        chave_ = DigitosDaChaveValida<EZxCTeException>(chave);
}

// The reset matters to TratarResposta, which fills retCancCTe, nProt, the receipt time and the
// event list just when the reply carries them; without it, values of an earlier query would show
// up in the next one. chave_ is the input and is not reset in this body.
void TCTeConsulta::Limpa() {
    TCTeWebService::Limpa();
    NomeArqEnvio = "ped-sit";
    NomeArqResposta = "sit";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    nProt.clear();
    CTeDFe.clear();
    cStat = 0;
    dhRecbto = TDateTime();
    dhRecbtoFuso.clear();
    tpAmb = ConfiguracoesDF.WebServices().Ambiente;
    cUF = ConfiguracoesDF.WebServices().UFCodigo();
    protCTe = TProcCTe();
    retCancCTe = TRetCancCTe();
    EventosRetornados.clear();
}

// Model and state come from the access key, not from the configuration, so a document issued in
// another state is asked of its own authority. A key starting with 35 and holding 57 in positions
// 21 and 22 leads to São Paulo's CT-e service.
void TCTeConsulta::DefinirURL() {
    bool ok = false;
    TModeloCTe modelo = TextoParaModeloCTe(ok, ModeloDaChave(chave_));
    cUFChave_ = CodigoUFDaChave(chave_);
    TConhecimentos& lista = ComponenteDF.Conhecimentos;
    // Loaded documents decide the environment through the first of them. DefinirDadosMsg reuses
    // tpAmb, which keeps the message and the address in the same environment.
    tpAmb = lista.Count() > 0 ? lista.ObtemItem(0).CTe.ide.tpAmb
                              : ConfiguracoesDF.WebServices().Ambiente;
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoCTeParaDouble(ConfiguracoesDF.Geral().VersaoDF);
    ComponenteDF.ObtemURLServico(
        ModeloCTeParaNome(modelo),
        AutorizadorPorEmissao(ConfiguracoesDF.Geral().FormaEmissao, cUFChave_), tpAmb,
        LayoutCTeParaServico(LayoutDF), versao, URL);
    VersaoServico = FormataVersao(versao);
}

void TCTeConsulta::DefinirServicoEAction() {
    DefineServico("CteConsulta", "cteConsultaCT");
}

// Names the state of the key in the header, so DefinirURL has to run before it.
std::string TCTeConsulta::MontaUFSoap() {
    return "<cUF>" + std::to_string(cUFChave_) + "</cUF>";
}

void TCTeConsulta::DefinirDadosMsg() {
    TConsSitCTe m;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.tpAmb = tpAmb;
    m.chCTe = chave_;
    m.versao = VersaoServico;
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

// Reads the situation and settles which protocol stands: the cancellation's if there is one,
// otherwise the authorization's. It then updates the first listed document with the queried key.
// Returns true for a processed or cancelled document, also when that key is not in the list.
bool TCTeConsulta::TratarResposta() {
    ExtraiResposta({"cteConsultaCTResult"});
    VerificaResposta();
    TRetConsSitCTe r;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    Msg = xMotivo;
    // Once set, the authorization protocol further down no longer replaces the number and time of
    // the cancellation.
    bool cancelado = false;
    if (r.retCancCTe.cStat >= 1) {
        retCancCTe = r.retCancCTe;
        nProt = retCancCTe.nProt;
        dhRecbto = retCancCTe.dhRecbto;
        dhRecbtoFuso = retCancCTe.dhRecbtoFuso;
        cancelado = true;
    }
    // Copies the protocol's data fields one by one and leaves the object's XML texts out.
    protCTe.Id = r.protCTe.Id;
    protCTe.tpAmb = r.protCTe.tpAmb;
    protCTe.verAplic = r.protCTe.verAplic;
    protCTe.chCTe = r.protCTe.chCTe;
    protCTe.dhRecbto = r.protCTe.dhRecbto;
    protCTe.dhRecbtoFuso = r.protCTe.dhRecbtoFuso;
    protCTe.nProt = r.protCTe.nProt;
    protCTe.digVal = r.protCTe.digVal;
    protCTe.cStat = r.protCTe.cStat;
    protCTe.xMotivo = r.protCTe.xMotivo;
    if (!r.procEventoCTe.empty()) {
        EventosRetornados = r.procEventoCTe;
        // 110111 is the cancellation event. The loop runs to the end, so with several of them the
        // last one stands, and it also replaces what retCancCTe gave.
        for (const TRetEventoCTeSituacao& e : EventosRetornados)
            if (e.tpEvento == "110111") {
                nProt = e.nProt;
                dhRecbto = e.dhRegEvento;
                dhRecbtoFuso = e.dhRegEventoFuso;
                Msg = e.xMotivo;
                cancelado = true;
            }
    }
    // Reached without a cancellation. An empty protocol number leaves nProt, the time and the
    // message as they are.
    if (!cancelado && !protCTe.nProt.empty()) {
        nProt = protCTe.nProt;
        dhRecbto = protCTe.dhRecbto;
        dhRecbtoFuso = protCTe.dhRecbtoFuso;
        Msg = protCTe.xMotivo;
    }
    bool ok = TZxCTe::EstaProcessado(cStat) || TZxCTe::EstaCancelado(cStat);
    if (!ok)
        return false;
    TConhecimentos& lista = ComponenteDF.Conhecimentos;
    for (size_t i = 0; i < lista.Count(); ++i) {
        Conhecimento& c = lista.ObtemItem(i);
        if (c.NumID() != chave_)
            continue;
        // Decides whether the document's XML is rebuilt around the returned protocol. That needs a
        // protocol and a status that is not cancelled, except that state 51 with 101 is rebuilt as
        // well. A 101 from state 35 therefore changes just the status, and the XML at hand is
        // kept.
        bool refaz = (!r.protCTeXML.empty() && !TZxCTe::EstaCancelado(cStat)) ||
                     (cUF == 51 && cStat == 101);
        // Compared without regard to case, and just when both sides have a digest. A mismatch
        // throws before the document is changed, although the fields of the service already hold
        // the reply.
        if (ConfiguracoesDF.Geral().ValidarDigest && !protCTe.digVal.empty() &&
            !c.CTe.signature.DigestValue.empty() &&
            !IguaisSemCaixa(protCTe.digVal, c.CTe.signature.DigestValue))
            throw EZxCTeException("DigestValue do documento " + chave_ + " não confere.");
        // Recorded before the rebuild is decided, so a cancelled document shows its new status
        // even when its XML is left alone.
        c.CTe.procCTe.cStat = cStat;
        if (!refaz)
            break;
        // These fields take the number and time settled above, so in the 51 with 101 case they are
        // the cancellation's if the reply carried one.
        TProcCTe& p = c.CTe.procCTe;
        p.Id = protCTe.Id;
        p.tpAmb = tpAmb;
        p.verAplic = verAplic;
        p.chCTe = chave_;
        p.dhRecbto = dhRecbto;
        p.dhRecbtoFuso = dhRecbtoFuso;
        p.nProt = nProt;
        p.digVal = protCTe.digVal;
        p.xMotivo = xMotivo;
        TProcCTe proc;
        // The envelope has to hold a single bare document. Wrapping XML that was processed before
        // would nest one envelope in another, hence the test for both envelope names.
        proc.XMLCTe = ws::SemDeclaracao(c.XMLOriginal);
        // A document already inside its envelope goes in bare.
        if (proc.XMLCTe.find("<cteProc") != std::string::npos ||
            proc.XMLCTe.find("<cteOSProc") != std::string::npos)
            proc.XMLCTe = ElementoDFe(proc.XMLCTe, c.CTe.ide.mod == 67 ? "CTeOS" : "CTe");
        proc.XMLProtocolo = r.protCTeXML;
        proc.versao = VersaoServico;
        proc.GeraXML();
        c.DefineXML(proc.Gerador.ArquivoFormatoXML);
        CTeDFe = DocumentoComEventosDFe("CTe", c.CTe.ide.mod == 67 ? "cteOSProc" : "cteProc",
                                        c.XMLOriginal, RespostaXML, "retConsSitCTe", versao);
        const TArquivosConfCTe& a = ConfiguracoesDF.Arquivos();
        // The status tested here is the one from this reply.
        if (a.Salvar && (!a.SalvarApenasCTeProcessados || TZxCTe::EstaProcessado(cStat))) {
            TArquivosConfCTe& am = ConfiguracoesDF.Arquivos();
            // The issue date picks the folder just when EmissaoPathCTe is on; otherwise a default
            // date is passed.
            std::string pasta = ComBarraWs(am.ObtemPastaCTe(
                a.EmissaoPathCTe ? c.CTe.ide.dhEmi : TDateTime(), c.CTe.emit.CNPJ, 0));
            if (!CTeDFe.empty())
                ComponenteDF.GravaArquivo(pasta + chave_ + "-CTeDFe.xml", CTeDFe, {}, true);
            GravaDocumentoProcessado(ComponenteDF, c);
        }
        // The key identifies one document, so the search ends at the first match.
        break;
    }
    return true;
}

std::string TCTeConsulta::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) + Linha("Identificador: ", chave_) +
           Linha("Ambiente: ", AmbCodigo(tpAmb)) + Linha("Versão Aplicativo: ", verAplic) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) + Linha("Chave Acesso: ", chave_) +
           Linha("Recebimento: ", DataHoraDMA(dhRecbto)) + Linha("Protocolo: ", nProt) +
           Linha("Digest Value: ", protCTe.digVal);
}

std::string TCTeConsulta::ObtemPrefixoArquivo() {
    return std::string(Apara(chave_));
}

// ---- voiding

TCTeInutilizacao::TCTeInutilizacao(TZxCTe& componente)
    : TCTeWebService(componente, stCTeInutilizacao, LayCTeInutilizacao) {
    Limpa();
}

// Stores the reason trimmed, so outer spaces do not help to reach the 15 characters: "  erro  "
// counts as 4 and is refused. A refusal leaves the reason set earlier in place.
bool TCTeInutilizacao::DefineJustificativa(const std::string& texto) {
    std::string t(Apara(texto));
    if (t.empty())
        return ComponenteDF.Recusa(
            "Informar uma Justificativa para Inutilização de numeração do Conhecimento "
            "Eletronico");
    if (t.size() < 15)
        return ComponenteDF.Recusa(
            "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter "
            "no minimo 15 caracteres");
    xJust_ = t;
    return true;
}

// Resets the results. The request fields, such as the number range and the reason, are not touched
// in this body.
void TCTeInutilizacao::Limpa() {
    TCTeWebService::Limpa();
    NomeArqEnvio = "ped-inu";
    NomeArqResposta = "inu";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    nProt.clear();
    XMLProcInut.clear();
    NomeArquivoProcInut.clear();
    cStat = 0;
    dhRecbto = TDateTime();
    tpAmb = ConfiguracoesDF.WebServices().Ambiente;
    cUF = ConfiguracoesDF.WebServices().UFCodigo();
}

// The model is checked before any lookup and anything but 57 or 67 throws. The address comes from
// the configured state directly, so contingency issuing does not redirect a voiding request.
void TCTeInutilizacao::DefinirURL() {
    if (mod != 57 && mod != 67)
        throw EZxCTeException("Modelo Inválido: " + std::to_string(mod));
    bool ok = false;
    TModeloCTe modelo = TextoParaModeloCTe(ok, std::to_string(mod));
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoCTeParaDouble(ConfiguracoesDF.Geral().VersaoDF);
    ComponenteDF.ObtemURLServico(ModeloCTeParaNome(modelo), ConfiguracoesDF.WebServices().UF(),
                                  ConfiguracoesDF.WebServices().Ambiente, "CTeInutilizacao",
                                  versao, URL);
    VersaoServico = FormataVersao(versao);
}

void TCTeInutilizacao::DefinirServicoEAction() {
    DefineServico("CteInutilizacao", "cteInutilizacaoCT");
}

void TCTeInutilizacao::DefinirDadosMsg() {
    TinutCTe m;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.tpAmb = ConfiguracoesDF.WebServices().Ambiente;
    m.cUF = ConfiguracoesDF.WebServices().UFCodigo();
    m.ano = ano;
    m.CNPJ = CNPJ;
    m.mod = mod;
    m.serie = serie;
    m.nCTIni = nCTIni;
    m.nCTFin = nCTFin;
    m.xJust = xJust_;
    m.versao = VersaoServico;
    m.GeraXML();
    // GeraXML forms the Id, so it can be read just after that call. The names of the files of this
    // request are built from it.
    Id = m.Id;
    // The text is converted to UTF-8 before signing, because a signature covers exact bytes and a
    // later conversion could break it. Dropping the declaration afterwards is harmless: it lies
    // outside infInut, the part that is signed.
    AssinaDadosMsg(ConverteXMLParaUTF8(m.Gerador.ArquivoFormatoXML), "inutCTe", "infInut",
                   "Falha ao assinar Inutilização de numeração.");
    // The message goes inside the envelope: no declaration of its own.
    DadosMsg = ws::SemDeclaracao(DadosMsg);
}

// The CNPJ is passed just when folders are separated by it; otherwise the folder is common to all
// issuers.
std::string TCTeInutilizacao::ObtemPastaInutilizacao() {
    TArquivosConfCTe& a = ConfiguracoesDF.Arquivos();
    return a.ObtemPastaInu(a.SepararPorCNPJ ? CNPJ : std::string());
}

// After the base class's step, writes the request into the voiding folder under the digits of Id,
// ending in "-ped-inu.xml". DefinirDadosMsg must have run, since it sets both Id and the signed
// text.
void TCTeInutilizacao::SalvaEnvio() {
    TCTeWebService::SalvaEnvio();
    if (ConfiguracoesDF.Geral().Salvar)
        GravaArquivoChamada(ObtemPrefixoArquivo() + "-" + NomeArqEnvio + ".xml", DadosMsg,
                            ObtemPastaInutilizacao(), true);
}

void TCTeInutilizacao::SalvaResposta() {
    TCTeWebService::SalvaResposta();
    // An empty reply writes no file here.
    if (ConfiguracoesDF.Geral().Salvar && !RespostaXML.empty())
        GravaArquivoChamada(ObtemPrefixoArquivo() + "-" + NomeArqResposta + ".xml", RespostaXML,
                            ObtemPastaInutilizacao(), true);
}

// Reads the reply and, for two statuses, joins request and reply into the procInutCTe record.
bool TCTeInutilizacao::TratarResposta() {
    ExtraiResposta({"cteInutilizacaoCTResult"});
    VerificaResposta();
    TRetInutCTe r;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    nProt = r.nProt;
    Msg = xMotivo;
    // 682 also yields the record, but just 102 makes the method succeed.
    if (cStat == 102 || cStat == 682) {
        // The record needs the signed request exactly as sent, so DadosMsg must still be the one
        // from DefinirDadosMsg.
        XMLProcInut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procInutCTe versao=\"" +
                      VersaoServico + "\" " + AtributoNamespaceCTe() + ">" +
                      ws::SemDeclaracao(DadosMsg) + RespostaXML + "</procInutCTe>";
        std::string pasta = ComBarraWs(ObtemPastaInutilizacao());
        std::string nome = ObtemPrefixoArquivo() + "-procInutCTe.xml";
        // The name is set even when saving is off, so a filled NomeArquivoProcInut does not prove
        // that the file exists.
        NomeArquivoProcInut = pasta + nome;
        if (ConfiguracoesDF.Arquivos().Salvar)
            ComponenteDF.GravaArquivo(nome, XMLProcInut, pasta, true);
    }
    return cStat == 102;
}

std::string TCTeInutilizacao::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) + Linha("Ambiente: ", AmbCodigo(tpAmb)) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Status Código: ", std::to_string(cStat)) +
           Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
           Linha("Recebimento: ", DataHoraDMA(dhRecbto));
}

// Letters in Id are dropped, so "ID35" followed by more digits gives a prefix starting at 35.
// Before a message has been built there is no new Id to use.
std::string TCTeInutilizacao::ObtemPrefixoArquivo() {
    return std::string(Apara(SoDigitos(Id)));
}

// ---- events

TCTeEnvEvento::TCTeEnvEvento(TZxCTe& componente)
    : TDFeEnvEventoServico<TCTeWebService>(componente, stCTeEvento, LayCTeEvento) {
    Limpa();
}

std::string TCTeEnvEvento::PastaDoEvento(TdfeTipoEvento tipo, const std::string& cnpj) {
    return ConfiguracoesDF.Arquivos().ObtemPastaEvento(tipo, cnpj, TDateTime());
}

// Addresses the current event: issuer and environment come from the event, model and state from
// the key of the document it refers to.
void TCTeEnvEvento::DefinirURL() {
    const TInfEventoCTe& e = EventoAtual().InfEvento;
    CNPJ = e.CNPJ;
    tpAmb = e.tpAmb;
    bool ok = false;
    TModeloCTe modelo = TextoParaModeloCTe(ok, ModeloDaChave(e.chCTe));
    int uf = CodigoUFDaChave(e.chCTe);
    // The listed types go to the authority of the document's state, the others to the national
    // service. A new event type therefore goes to the national one unless it is added here.
    switch (e.tpEvento) {
        case tevCCe:
        case tevCancelamento:
        case tevMultiModal:
        case tevPrestDesacordo:
        case tevGTV:
        case tevComprovanteEntrega:
        case tevCancComprovanteEntrega:
            LayoutDF = LayCTeEvento;
            break;
        default:
            LayoutDF = LayCTeEventoAN;
    }
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoCTeParaDouble(ConfiguracoesDF.Geral().VersaoDF);
    // The national service is named by its own key in the authorizer's section.
    ComponenteDF.ObtemURLServico(ModeloCTeParaNome(modelo),
                                 AutorizadorPorEmissao(ConfiguracoesDF.Geral().FormaEmissao, uf),
                                 tpAmb, LayoutCTeParaServico(LayoutDF), versao, URL);
    VersaoServico = FormataVersao(versao);
}

void TCTeEnvEvento::DefinirServicoEAction() {
    DefineServico("CteRecepcaoEvento", "cteRecepcaoEvento");
}

// Completes an event before it is written; the version comes from DefinirURL, which has to run
// first.
void TCTeEnvEvento::PreparaEvento(TEventoCTe& lote, TInfEventoCTe& inf) {
    lote.Versao = VersaoServico;
    inf.cOrgao = inf.ObtemCodigoOrgao();
    inf.detEvento.DefineXCondUso({});
}

// std::stod turns "3.00" into 3.0 and throws on empty text, so VersaoServico must be set by then.
std::string TCTeEnvEvento::SchemaDoPedido() {
    return ComponenteDF.ObtemArquivoSchemaLayout(LayoutDF, std::stod(VersaoServico));
}

// An event type without a schema of its own gives an empty name, and no schema file is looked up.
std::string TCTeEnvEvento::SchemaDoDetalhe(TdfeTipoEvento tipo) {
    TSchemaCTe schema = SchemaDoEventoCTe(tipo);
    return schema == schErro ? std::string()
                             : ComponenteDF.ObtemArquivoSchemaCTe(schema, std::stod(VersaoServico));
}

std::string TCTeEnvEvento::GrupoDoDetalhe(TdfeTipoEvento tipo) {
    return std::string(GrupoDoEventoCTe(tipo));
}

// The statuses that count as a registered event; another value means the authority did not
// register it.
bool TCTeEnvEvento::Registrado(int cStat) const {
    return cStat == 134 || cStat == 135 || cStat == 136;
}

// Asks for the version of LayCTeEvento even when LayoutDF points to the national service.
std::string TCTeEnvEvento::VersaoDoProcesso() {
    return ComponenteDF.ObtemVersaoServicoCTe(LayCTeEvento);
}

// Writes the whole SOAP envelope by hand. State 51 gets the prefix "soap" where the others get
// "soap12"; both are bound to the same namespace, so the meaning to an XML parser is equal. The
// state in the header is the configured one, not the one in the event's key.
void TCTeEnvEvento::MontaEnvelope() {
    std::string p = ConfiguracoesDF.WebServices().UFCodigo() == 51 ? "soap" : "soap12";
    EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + p +
                   ":Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:" +
                   p + "=\"http://www.w3.org/2003/05/soap-envelope\"><" + p + ":Header><" +
                   ElementoCabecalho + " xmlns=\"" + Servico + "\"><cUF>" +
                   std::to_string(ConfiguracoesDF.WebServices().UFCodigo()) +
                   "</cUF><versaoDados>" + VersaoServico + "</versaoDados></" + ElementoCabecalho +
                   "></" + p + ":Header><" + p + ":Body><" + ElementoCorpo + " xmlns=\"" +
                   Servico + "\">" + DadosMsg + "</" + ElementoCorpo + "></" + p + ":Body></" + p +
                   ":Envelope>";
}

// ---- taxpayer

TCTeConsultaCadastro::TCTeConsultaCadastro(TZxCTe& componente)
    : TCTeWebService(componente, stCTeCadastro, LayCTeCadastro) {
    Limpa();
}

// Resets the reply fields and replaces RetConsCad, which ends the life of any reference to the
// former reply. The state and the taxpayer numbers to search for are not reset in this body.
void TCTeConsultaCadastro::Limpa() {
    TCTeWebService::Limpa();
    NomeArqEnvio = "ped-cad";
    NomeArqResposta = "cad";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    cStat = 0;
    dhCons = TDateTime();
    cUF = ConfiguracoesDF.WebServices().UFCodigo();
    RetConsCad = std::make_unique<TRetConsCad>();
}

// An empty UF is replaced by the configured state, and the value stays in the field, so later
// steps and later queries see it.
void TCTeConsultaCadastro::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    if (UF.empty())
        UF = ConfiguracoesDF.WebServices().UF();
    // "mt" and "MT" are one state: the services INI and the request's schema want capitals.
    UF = Maiusculas(UF);
    double versao = VersaoCTeParaDouble(ConfiguracoesDF.Geral().VersaoDF);
    // Besides the address this lookup receives ns_ and acao_, which DefinirServicoEAction reads;
    // the two steps cannot change places.
    ComponenteDF.ObtemDadosServico(ComponenteDF.ObtemNomeModeloDFe(), UF,
                                    ConfiguracoesDF.WebServices().Ambiente, "CTeConsultaCadastro",
                                    versao, URL, ns_, acao_);
    VersaoServico = FormataVersao(versao);
}

void TCTeConsultaCadastro::DefinirServicoEAction() {
    // The registry is the NF-e's: its namespace and operation.
    const std::string nfe = "http://www.portalfiscal.inf.br/nfe/wsdl/";
    // For this version the namespace and action found in the lookup win over the built-in names.
    // Servico is settled first because the default action is Servico plus "/consultaCadastro".
    // Other versions use one text for both.
    if (ConfiguracoesDF.Geral().VersaoDF == ve300) {
        Servico = ns_.empty() ? nfe + "CadConsultaCadastro4" : ns_;
        SoapAction = acao_.empty() ? Servico + "/consultaCadastro" : acao_;
    } else {
        Servico = nfe + "CadConsultaCadastro2";
        SoapAction = Servico;
    }
}

void TCTeConsultaCadastro::DefinirDadosMsg() {
    TConsCad m;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.UF = UF;
    m.IE = IE;
    m.CNPJ = CNPJ;
    m.CPF = CPF;
    // The registry request has its own fixed version, independent of VersaoServico.
    m.Versao = "2.00";
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
    // Adds an inner nfeDadosMsg for MT. MontaEnvelope puts its own around it, so this state gets
    // the element twice, one inside the other.
    if (ConfiguracoesDF.Geral().VersaoDF == ve300 && IguaisSemCaixa(UF, "MT"))
        DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

// Writes an envelope without a header, with the message in the nfeDadosMsg element of the
// service's namespace.
void TCTeConsultaCadastro::MontaEnvelope() {
    EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                   "<nfeDadosMsg xmlns=\"" +
                   Servico + "\">" + DadosMsg + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// The result element depends on the service version, so the known names are all tried.
bool TCTeConsultaCadastro::TratarResposta() {
    ExtraiResposta({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    VerificaResposta();
    TRetConsCad& r = *RetConsCad;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    dhCons = r.dhCons;
    cUF = r.cUF;
    Msg = xMotivo;
    // 111 stands for one taxpayer found and 112 for more than one; other statuses count as
    // failure.
    return cStat == 111 || cStat == 112;
}

std::string TCTeConsultaCadastro::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) + Linha("Versão Aplicativo: ", verAplic) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) + Linha("Consulta: ", DataHoraDMA(dhCons));
}

// ---- distribution

TDistribuicaoDFe::TDistribuicaoDFe(TZxCTe& componente)
    : TCTeWebService(componente, stCTeDistDFeInt, LayCTeDistDFeInt) {
    Limpa();
}

void TDistribuicaoDFe::Limpa() {
    TCTeWebService::Limpa();
    NomeArqEnvio = "con-dist-dfe";
    NomeArqResposta = "dist-dfe";
    // Set after the base class's reset, so these values stand whatever that reset assigns. The
    // header element is left empty for this service.
    ElementoCorpo = "cteDistDFeInteresse";
    ElementoCabecalho.clear();
    RetDistDFeInt = std::make_unique<TRetDistDFeInt>("CTe");
    ArquivosBaixados.clear();
    NomeArquivoAtual.clear();
}

// The authorizer is fixed as "AN", the national environment, so neither state nor contingency
// changes the address.
void TDistribuicaoDFe::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoCTeParaDouble(ConfiguracoesDF.Geral().VersaoDF);
    ComponenteDF.ObtemURLServico(ComponenteDF.ObtemNomeModeloDFe(), "AN",
                                  ConfiguracoesDF.WebServices().Ambiente, "CTeDistribuicaoDFe",
                                  versao, URL);
    VersaoServico = FormataVersao(versao);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    DefineServico("CTeDistribuicaoDFe", "cteDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    // The published package declares distDFeInt in the NF-e namespace: written as it declares.
    TDistDFeInt m("1.00", AtributoNamespaceNFe(), "cteDadosMsg", "consChCTe", "chCTe", true);
    // Passes all search fields together: the last number received, a single number and a document
    // key.
    DefineDadosDistribuicao(m, ConfiguracoesDF.WebServices().Ambiente, cUFAutor, CNPJCPF,
                            ultNSU, NSU, chCTe);
}

// Hands over what is particular to CT-e: the folder option, the schemas that mark documents and
// events, and the endings of their file names. ArquivosBaixados and NomeArquivoAtual are passed
// along to take the outcome.
bool TDistribuicaoDFe::TratarResposta() {
    ExtraiResposta({"cteDistDFeInteresseResult"});
    TArquivosConfCTe& a = ConfiguracoesDF.Arquivos();
    return TrataDistribuicao(*RetDistDFeInt, a, a.EmissaoPathCTe, {schprocCTe, schprocCTeOS},
                             schprocEventoCTe, "-cte.xml", "-procEventoCTe.xml",
                             ArquivosBaixados, NomeArquivoAtual);
}

std::string TDistribuicaoDFe::MontaMsgLog() {
    return MontaMsgLogDistribuicao(*RetDistDFeInt);
}

// The text of the exception is not used; the message is the one common to distribution services.
std::string TDistribuicaoDFe::MontaMsgErro(const std::exception&) {
    return MontaMsgErroDistribuicao();
}

// ---- generic sending

TCTeEnvioWebService::TCTeEnvioWebService(TZxCTe& componente)
    : TDFeEnvioGenericoServico<TCTeWebService>(componente, stCTeIdle, LayCTeStatusServico) {
    Limpa();
}

// ---- holder

TWebServicesCTe::TWebServicesCTe(TZxCTe& componente)
    : Componente(componente),
      StatusServico(std::make_unique<TCTeStatusServico>(componente)),
      Enviar(std::make_unique<TCTeRecepcao>(componente)),
      Retorno(std::make_unique<TCTeRetRecepcao>(componente)),
      Recibo(std::make_unique<TCTeRecibo>(componente)),
      Consulta(std::make_unique<TCTeConsulta>(componente)),
      Inutilizacao(std::make_unique<TCTeInutilizacao>(componente)),
      EnvEvento(std::make_unique<TCTeEnvEvento>(componente)),
      ConsultaCadastro(std::make_unique<TCTeConsultaCadastro>(componente)),
      Distribuicao(std::make_unique<TDistribuicaoDFe>(componente)),
      EnvioGenerico(std::make_unique<TCTeEnvioWebService>(componente)) {}

TWebServicesCTe::~TWebServicesCTe() = default;

// Passes the service's message to the component's refusal and returns its result, so callers can
// write "return Falha(...)".
bool TWebServicesCTe::Falha(TDFeWebService& s) {
    return Componente.Recusa(s.Msg);
}

// Sends the listed documents and, when the authority gives a receipt, goes on to fetch the batch
// result. The lot and the mode must be set before Executa, as the address and message steps read
// them.
bool TWebServicesCTe::Envia(const std::string& lote, bool sincrono) {
    Enviar->idLote = lote;
    Enviar->EnvioSincrono = sincrono;
    if (!Enviar->Executa())
        return Falha(*Enviar);
    // A synchronous sending is finished here unless it was taken as a batch. Status 100 returns at
    // once, while 103 with a receipt number goes on to the result query just like an ordinary
    // batch.
    if (sincrono && !(Enviar->cStat == 103 && !Apara(Enviar->nRec).empty()))
        return true;
    Retorno->nRec = std::string(Apara(Enviar->nRec));
    if (!Retorno->Executa())
        return Falha(*Retorno);
    return true;
}

// Ends after a single call, since a CT-e OS reply brings the protocol itself. TCTeRecepcao
// recognises CT-e OS by the configured model, not by a flag set here, so ModeloDF must be moCTeOS
// beforehand; otherwise the list would leave as a batch.
bool TWebServicesCTe::EnviaOS(const std::string& lote) {
    Enviar->idLote = lote;
    Enviar->EnvioSincrono = false;
    if (!Enviar->Executa())
        return Falha(*Enviar);
    return true;
}

// Voids a range of numbers. A bad CNPJ throws before the service is touched, while later failures
// are reported through Falha.
bool TWebServicesCTe::InutilizaNumeracao(const std::string& CNPJ, const std::string& justificativa,
                                         int ano, int modelo, int serie, int numeroInicial,
                                         int numeroFinal) {
    std::string digitos = SoDigitos(CNPJ);
    if (!ValidaNumeroCNPJ(digitos))
        throw EZxCTeException("CNPJ: " + digitos + ", inválido.");
    TCTeInutilizacao& i = *Inutilizacao;
    i.CNPJ = digitos;
    i.mod = modelo;
    i.serie = serie;
    i.ano = ano;
    i.nCTIni = numeroInicial;
    i.nCTFin = numeroFinal;
    // The order matters: a refused reason stops the evaluation, so Executa does not run and
    // nothing is sent.
    if (!i.DefineJustificativa(justificativa) || !i.Executa())
        return Falha(i);
    return true;
}

}  // namespace zx::fiscal::cte

namespace zx::fiscal {
// Explicit instantiation compiles the members of these templates for the CT-e types, used or not,
// so those types must offer every name the templates call. It has to stand in a namespace that
// encloses the templates, hence zx::fiscal and not the cte namespace closed above.
template class TDFeServico<cte::TracosCTe>;
template class TDFeStatusServicoBase<cte::TCTeWebService>;
template class TDFeRetRecepcaoServico<cte::TCTeWebService>;
template class TDFeReciboServico<cte::TCTeRetRecepcao>;
template class TDFeEnvEventoServico<cte::TCTeWebService>;
template class TDFeEnvioGenericoServico<cte::TCTeWebService>;
}  // namespace zx::fiscal
