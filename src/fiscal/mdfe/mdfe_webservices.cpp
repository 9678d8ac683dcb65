/*
 * Sends the MDF-e requests to the authority's web services and writes what comes back into the
 * loaded manifests. A service resolves its address and layout version, names the SOAP service and
 * action, builds the message, then reads the answer into its own fields; the shared base templates
 * supply the rest of the frame. The address step has to run before the message is built, because
 * it sets VersaoServico, which the messages and event schemas read. Protocols from a send or a
 * batch result meet in AplicaProtocoloMDFe, while the situation query updates its manifest itself.
 * The holder at the end owns one object per service and chains a send with the query of its
 * receipt.
 */
#include "fiscal/mdfe/mdfe_webservices.h"

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_lote.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_mensagens.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal::mdfe {

using ws::DataHoraDMA;
using ws::Linha;

namespace {


// The protocol a situation answer carried: its fields and its text as it came.
TProtMDFeLido ProtocoloDaSituacao(const TRetConsSitMDFe& r) {
    // Two forms of the protocol are kept side by side: the decoded fields serve comparison, logs
    // and the model, while XML holds the text as received, from which the processed manifest is
    // later assembled.
    TProtMDFeLido p;
    const TProcMDFe& lido = r.protMDFe;
    p.tpAmb = lido.tpAmb;
    p.verAplic = lido.verAplic;
    p.chMDFe = lido.chMDFe;
    p.dhRecbto = lido.dhRecbto;
    p.dhRecbtoFuso = lido.dhRecbtoFuso;
    p.nProt = lido.nProt;
    p.digVal = lido.digVal;
    p.cStat = lido.cStat;
    p.xMotivo = lido.xMotivo;
    p.cMsg = lido.cMsg;
    p.xMsg = lido.xMsg;
    p.XML = r.TextoProtMDFe;
    return p;
}

// The situation answer's own fields into the service that read it.
template <class Servico>
void CopiaSituacao(Servico& s, const TRetConsSitMDFe& r) {
    // A template because the sending service and the situation query hold these fields under the
    // same names without sharing them through a base here. Msg starts as the answer's own reason;
    // both callers may replace it afterwards with the reason of a protocol or an event.
    s.versao = r.versao;
    s.tpAmb = r.tpAmb;
    s.verAplic = r.verAplic;
    s.cStat = r.cStat;
    s.xMotivo = r.xMotivo;
    s.cUF = r.cUF;
    s.Msg = s.xMotivo;
}

// The header every MDF-e answer opens with, read from the answer's group `grupo`.
template <class Resposta>
void LeCabecalhoRetorno(TLeitor& l, const std::string& xml, const char* grupo, Resposta& r) {
    // The caller's reader is left on the group, so it can go on reading its own fields from the
    // same l, as the batch branch of the sending does with nRec and tMed. Msg is not set here; a
    // caller that needs it copies xMotivo.
    l.AtribuiArquivo(xml);
    l.AtribuiGrupo(l.Arquivo());
    l.ExtraiGrupo(1, grupo);
    r.versao = l.LeAtributo("versao", grupo);
    r.tpAmb = Amb(l);
    r.verAplic = T(l, "verAplic");
    r.cStat = I(l, "cStat");
    r.xMotivo = T(l, "xMotivo");
    r.cUF = I(l, "cUF");
}

}  // namespace

// Works in two stages. The protocol's fields go into the model whatever its cStat, so a refusal
// can also be seen on the manifest; the XML is rebuilt, and possibly saved, only for cStat 100.
// With any other code the manifest keeps the text it had.
void AplicaProtocoloMDFe(TMDFeWebService& servico, Manifesto& m, const TProtMDFeLido& p,
                         const std::string& versaoServico) {
    TConfiguracoesMDFe& c = servico.ConfiguracoesDF;
    // Checked before the first field is written, so a protocol that belongs to another content
    // throws and leaves the manifest unchanged. The comparison is exact, and a protocol without
    // digVal skips it.
    if (c.Geral().ValidarDigest && !p.digVal.empty() && p.digVal != m.MDFe.signature.DigestValue)
        throw EZxMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
    TProcMDFe& proc = m.MDFe.procMDFe;
    proc.tpAmb = p.tpAmb;
    proc.verAplic = p.verAplic;
    proc.chMDFe = p.chMDFe;
    proc.dhRecbto = p.dhRecbto;
    proc.dhRecbtoFuso = p.dhRecbtoFuso;
    proc.nProt = p.nProt;
    proc.digVal = p.digVal;
    proc.cStat = p.cStat;
    proc.xMotivo = p.xMotivo;
    if (p.cStat != 100)
        return;
    // The processed manifest is built from the answer's own text, never from decoded values.
    TProcMDFe montagem;
    // An XML declaration may stand only at the very start of a document, so it has to go before
    // the manifest is placed inside the processed one.
    montagem.TextoMDFe = ws::SemDeclaracao(m.ObtemXMLAssinado());
    montagem.TextoProtocolo = p.XML;
    montagem.VersaoLayout = versaoServico;
    servico.AplicaOpcoesGerador(montagem.Gerador.Opcoes);
    if (!montagem.GeraXML())
        return;
    // The manifest takes the new text before the saving below, so both Processado() and the
    // writing work on the manifest with its protocol. If GeraXML fails, the fields set above stay
    // but the old text is kept.
    m.DefineXML(montagem.Gerador.ArquivoFormatoXML);
    const TArquivosConfMDFe& a = c.Arquivos();
    // With SalvarApenasMDFeProcessados off, Salvar alone decides; with it on, the manifest must
    // also report itself as processed.
    if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m.Processado()))
        GravaDocumentoProcessado(servico.ComponenteDF, m);
}

// ---- frame

std::string_view TracosMDFe::Namespace() {
    return kNamespaceMDFe;
}

TdfeTipoAmbiente TracosMDFe::Ambiente(Manifesto& m) {
    return m.MDFe.ide.tpAmb;
}

int TracosMDFe::Numero(Manifesto& m) {
    return m.MDFe.ide.nMDF;
}

void TracosMDFe::GuardaResultado(TRetInfEventoMDFe& dest, TRetInfEventoMDFe& res,
                                 const std::string& proc, const std::string& arquivo) {
    // The copy comes first so that the two assignments below reach both objects. An empty arquivo
    // leaves in each the ArquivoEvento that res arrived with.
    dest = res;
    if (!arquivo.empty())
        res.ArquivoEvento = dest.ArquivoEvento = arquivo;
    res.XMLEvento = dest.XMLEvento = proc;
}

TMDFeWebService::TMDFeWebService(TZxMDFe& componente, TEtapaMDFe etapa, TServicoMDFe layout)
    : TDFeServico<TracosMDFe>(componente, etapa, layout) {}

void TMDFeWebService::DefinirURL() {
    double versao = 0;
    // versao is filled by the call, together with URL. No state is passed here, unlike the
    // services that take it from a manifest or an access key.
    ComponenteDF.ObtemURLEVersao(LayoutDF, URL, versao);
    VersaoServico = FormataVersao(versao);
}

std::string TMDFeWebService::GerarVersaoDadosSoap() {
    // Covers a service whose address step left no version. The configured version is stored, not
    // just returned, so later readers of VersaoServico see the same one as the SOAP header.
    if (VersaoServico.empty())
        VersaoServico = FormataVersao(VersaoMDFeParaDouble(ConfiguracoesDF.Geral().VersaoDF));
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TMDFeWebService::DefineURLDosManifestos() {
    std::string uf = ConfiguracoesDF.WebServices().UF();
    double versao = VersaoMDFeParaDouble(ConfiguracoesDF.Geral().VersaoDF);
    // The first manifest's own state and layout take precedence over the configuration, and they
    // decide for the whole batch; the configured values serve only when the list is empty.
    if (Manifesto* m = PrimeiroDocumento()) {
        uf = ConverteCodigoEmUF(m->MDFe.ide.cUF);
        // Only an exact 3.0 selects layout 3.0; every other value, including an unset 0, falls to
        // 1.0.
        versao = m->MDFe.infMDFe.versao == 3.0 ? 3.0 : 1.0;
    }
    ComponenteDF.ObtemURLEVersao(LayoutDF, URL, versao, uf);
    VersaoServico = FormataVersao(versao);
}

// ---- status

TMDFeStatusServico::TMDFeStatusServico(TZxMDFe& componente)
    : TDFeStatusServicoBase<TMDFeWebService>(componente, etStatusServico, LayMDFeStatusServico) {}

void TMDFeStatusServico::DefinirServicoEAction() {
    DefineServico("MDFeStatusServico", "mdfeStatusServicoMDF");
}

// ---- sending

TMDFeRecepcao::TMDFeRecepcao(TZxMDFe& componente)
    : TMDFeWebService(componente, etRecepcao, LayMDFeRecepcao) {
    // Called from the constructor, this runs this class's own Limpa, so the file names and the
    // configured environment are in place before first use.
    Limpa();
}

// Clears the results of an earlier send. Lote and Sincrono are inputs and are not touched in this
// body; EnviaLote sets them after calling it.
void TMDFeRecepcao::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "env-lot";
    NomeArqResposta = "rec";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    Recibo.clear();
    cStat = TMed = 0;
    dhRecbto = TDateTime();
    Protocolo = TProtMDFeLido();
    tpAmb = ConfiguracoesDF.WebServices().Ambiente;
    cUF = ConfiguracoesDF.WebServices().UFCodigo();
}

void TMDFeRecepcao::DefinirURL() {
    // The layout passed to the constructor is only a starting value: Sincrono may change between
    // sends, so it is chosen again here, before the address is looked up by layout.
    LayoutDF = Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao;
    DefineURLDosManifestos();
}

void TMDFeRecepcao::DefinirServicoEAction() {
    if (Sincrono)
        DefineServico("MDFeRecepcaoSinc", "mdfeRecepcao");
    else
        DefineServico("MDFeRecepcao", "mdfeRecepcaoLote");
}

// The two modes send different things: the synchronous one carries a single bare MDFe element,
// compressed and in base64, with no batch wrapper; the other carries an enviMDFe in plain XML with
// the batch number and all the manifests in list order.
void TMDFeRecepcao::DefinirDadosMsg() {
    TManifestos& lista = ComponenteDF.Manifestos;
    size_t n = lista.Count();
    if (Sincrono) {
        if (n > 1) {
            Recusa("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                   "Quantidade atual: " +
                   std::to_string(n));
            // Leaves before DadosMsg is filled, so no part of a refused set is put in the message.
            return;
        }
        std::string doc = n == 0 ? std::string() : ElementoDFe(lista.ObtemItem(0).ObtemXMLAssinado(), "MDFe");
        // Compression yields binary bytes, which cannot stand in a SOAP body as they are; base64
        // turns them back into text, so the order of the two calls matters.
        DadosMsg = crypto::toBase64(net::gzipCompress(doc));
    } else {
        std::string m = "<enviMDFe " + AtributoNamespace() + " versao=\"" + VersaoServico +
                        "\"><idLote>" + std::string(Apara(Lote)) + "</idLote>";
        for (size_t i = 0; i < n; ++i)
            m += ElementoDFe(lista.ObtemItem(i).ObtemXMLAssinado(), "MDFe");
        DadosMsg = m + "</enviMDFe>";
    }
    // Measured on the text that is really sent, which in synchronous mode means after compression
    // and base64. Exactly 1048576 bytes still pass; 1572864 bytes are refused and reported as 1536
    // Kbytes.
    if (DadosMsg.size() > 1048576)
        Recusa("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: " +
               std::to_string(DadosMsg.size() / 1024) + " Kbytes");
}

bool TMDFeRecepcao::TratarResposta() {
    // After a refusal there is no answer to interpret, and the manifests must stay as they are.
    if (recusado_)
        return false;
    ExtraiResposta({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
    VerificaResposta();
    // A synchronous send may be taken as a batch: retEnviMDFe with 103 and a receipt.
    bool direto = Sincrono && RespostaXML.find("<retEnviMDFe") == std::string::npos;
    // In this branch the answer brings no protocol, only a receipt. Success therefore means that
    // the batch was accepted for processing (103), and the manifests are updated later, by the
    // service that queries the receipt.
    if (!direto) {
        TLeitor l;
        LeCabecalhoRetorno(l, RespostaXML, "retEnviMDFe", *this);
        Msg = xMotivo;
        Recibo = std::string(Apara(T(l, "nRec")));
        dhRecbto = DH(l, "dhRecbto");
        TMed = I(l, "tMed");
        return cStat == 103;
    }
    TRetConsSitMDFe r;
    // The synchronous answer is recast as a situation answer, so that the reader and the copy
    // helpers of the situation query serve here too.
    r.Leitor.AtribuiArquivo(RetMDFeComoSituacao(RespostaXML));
    r.LeXML();
    CopiaSituacao(*this, r);
    Protocolo = ProtocoloDaSituacao(r);
    // The answer's own code must be saved now, because the protocol's code replaces cStat just
    // below and the success test needs both. With an answer of 100 and a protocol of 539, cStat
    // ends as 539 while situacao still holds 100.
    int situacao = cStat;
    if (Protocolo.cStat > 0) {
        cStat = Protocolo.cStat;
        xMotivo = Protocolo.xMotivo;
        Msg = xMotivo;
        dhRecbto = Protocolo.dhRecbto;
    }
    bool ok = situacao == 100 && TZxMDFe::SituacaoProcessada(Protocolo.cStat);
    TManifestos& lista = ComponenteDF.Manifestos;
    // The manifest is found by its key and not by position. The protocol goes to the first match,
    // and a manifest whose key differs is left alone.
    if (ok)
        for (size_t i = 0; i < lista.Count(); ++i)
            if (lista.ObtemItem(i).NumID() == SoDigitos(Protocolo.chMDFe)) {
                AplicaProtocoloMDFe(*this, lista.ObtemItem(i), Protocolo, VersaoServico);
                break;
            }
    return ok;
}

std::string TMDFeRecepcao::MontaMsgLog() {
    std::string s = Linha("Versão Layout: ", versao) +
                    Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
                    Linha("Versão Aplicativo: ", verAplic) +
                    Linha("Status Código: ", std::to_string(cStat)) +
                    Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF));
    // Follows the answer that came, not only the mode asked for: a synchronous send taken as a
    // batch has a receipt, so it logs the receipt and the average time instead of the key.
    if (Sincrono && Recibo.empty())
        return s + Linha("dhRecbto: ", DataHoraDMA(dhRecbto)) + Linha("chMDFe: ", Protocolo.chMDFe);
    return s + Linha("Recibo: ", Recibo) + Linha("Recebimento: ", DataHoraDMA(dhRecbto)) +
           Linha("Tempo Médio: ", std::to_string(TMed));
}

std::string TMDFeRecepcao::ObtemPrefixoArquivo() {
    // Besides returning the prefix, this sets the name of the response file. A synchronous send
    // with a receipt is filed under the receipt as pro-rec, one without it under the batch number
    // as pro-lot; a batch send keeps the name given by Limpa.
    if (Sincrono) {
        NomeArqResposta = Recibo.empty() ? "pro-lot" : "pro-rec";
        if (!Recibo.empty())
            return Recibo;
    }
    return std::string(Apara(Lote));
}

// ---- batch result

TMDFeRetRecepcao::TMDFeRetRecepcao(TZxMDFe& componente, TEtapaMDFe etapa)
    : TDFeRetRecepcaoServico<TMDFeWebService>(componente, etapa, LayMDFeRetRecepcao) {
    Limpa();
}

// Runs the base's clearing first and then empties the two fields that GuardaPrimeiroProtocolo
// fills, so a new query does not show the key and protocol of the previous one.
void TMDFeRetRecepcao::Limpa() {
    TDFeRetRecepcaoServico<TMDFeWebService>::Limpa();
    ChaveMDFe.clear();
    Protocolo.clear();
}

void TMDFeRetRecepcao::DefinirURL() {
    DefineURLDosManifestos();
}

void TMDFeRetRecepcao::DefinirServicoEAction() {
    DefineServico("MDFeRetRecepcao", "mdfeRetRecepcao");
}

void TMDFeRetRecepcao::AplicaProtocoloDoLote(Manifesto& m, const TProtDFeCollectionItem& p) {
    TProtMDFeLido lido;
    lido.tpAmb = p.tpAmb;
    lido.verAplic = p.verAplic;
    lido.chMDFe = p.chDFe;
    lido.dhRecbto = p.dhRecbto;
    // The time zone is read from the protocol's raw text, since the date value itself is copied
    // separately. The rest is a plain conversion to the form AplicaProtocoloMDFe takes, so batch
    // and synchronous sends follow the same rules.
    lido.dhRecbtoFuso = FusoDoCampoDFe(p.XMLProtocolo, "dhRecbto");
    lido.nProt = p.nProt;
    lido.digVal = p.digVal;
    lido.cStat = p.cStat;
    lido.xMotivo = p.xMotivo;
    lido.XML = p.XMLProtocolo;
    AplicaProtocoloMDFe(*this, m, lido, VersaoServico);
}

void TMDFeRetRecepcao::GuardaPrimeiroProtocolo(const TProtDFeCollectionItem& p) {
    ChaveMDFe = p.chDFe;
    Protocolo = p.nProt;
}

// ---- receipt

TMDFeRecibo::TMDFeRecibo(TZxMDFe& componente)
    : TDFeReciboServico<TMDFeRetRecepcao>(componente, etRecibo) {}

std::string TMDFeRecibo::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Recibo: ", Recibo) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF));
}

// ---- events

TMDFeEnvEvento::TMDFeEnvEvento(TZxMDFe& componente)
    : TDFeEnvEventoServico<TMDFeWebService>(componente, etEvento, LayMDFeEvento) {
    Limpa();
}

void TMDFeEnvEvento::DefinirURL() {
    // The event decides the request: its issuer and environment are copied to the service, and the
    // state comes from its access key, not from the configuration. A key beginning with 35 is
    // looked up for SP.
    const TInfEventoMDFe& e = EventoAtual().InfEvento;
    CNPJ = e.CNPJ;
    tpAmb = e.tpAmb;
    double versao = 0;
    ComponenteDF.ObtemURLEVersao(LayMDFeEvento, URL, versao,
                                 ConverteCodigoEmUF(CodigoUFDaChave(SoDigitos(e.chMDFe))));
    VersaoServico = FormataVersao(versao);
}

void TMDFeEnvEvento::DefinirServicoEAction() {
    DefineServico("MDFeRecepcaoEvento", "mdfeRecepcaoEvento");
}

void TMDFeEnvEvento::PreparaEvento(TEventoMDFe& lote, TInfEventoMDFe& inf) {
    // Needs the version set by DefinirURL, so the address must be resolved before the event is
    // prepared.
    lote.versao = VersaoServico;
    inf.cOrgao = 0;  // the organ always comes from the key
}

std::string TMDFeEnvEvento::SchemaDoPedido() {
    // std::stod throws on an empty string, so VersaoServico must already be set when a schema is
    // asked for; the same holds for SchemaDoDetalhe.
    return ComponenteDF.ObtemArquivoSchemaMDFe(schEventoMDFe, std::stod(VersaoServico));
}

std::string TMDFeEnvEvento::SchemaDoDetalhe(TdfeTipoEvento tipo) {
    return ComponenteDF.ObtemArquivoSchemaMDFe(SchemaDoEventoMDFe(tipo), std::stod(VersaoServico));
}

std::string TMDFeEnvEvento::GrupoDoDetalhe(TdfeTipoEvento tipo) {
    std::string grupo(GrupoDoEventoMDFe(tipo));
    // The MDF-e sends only the events it knows the detail of.
    if (grupo.empty())
        throw EZxMDFeException("Falha na validação dos dados do Evento: tipo de evento "
                               "desconhecido");
    return grupo;
}

std::string TMDFeEnvEvento::PastaDoEvento(TdfeTipoEvento tipo, const std::string& cnpj) {
    return ConfiguracoesDF.Arquivos().ObtemPastaEvento(tipo, SoDigitos(cnpj), TDateTime());
}

// ---- situation

TMDFeConsulta::TMDFeConsulta(TZxMDFe& componente)
    : TMDFeWebService(componente, etConsulta, LayMDFeConsulta) {
    Limpa();
}

void TMDFeConsulta::DefineMDFeChave(const std::string& chave) {
    // A key equal to the current one is not checked again. If the check of a new key throws, the
    // assignment does not happen and the earlier key stays.
    if (chave != MDFeChave)
        MDFeChave = DigitosDaChaveValida<EZxMDFeException>(chave);
}

// MDFeChave is not among the fields cleared here, so a key set beforehand is still there for the
// query.
void TMDFeConsulta::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-sit";
    NomeArqResposta = "sit";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    Protocolo.clear();
    XMLMDFeDFe.clear();
    cStat = 0;
    cUF = 0;
    dhRecbto = TDateTime();
    dhRecbtoFuso.clear();
    protMDFe = TProtMDFeLido();
    procEventoMDFe.clear();
    tpAmb = ConfiguracoesDF.WebServices().Ambiente;
}

void TMDFeConsulta::DefinirURL() {
    TManifestos& lista = ComponenteDF.Manifestos;
    // The environment of the first loaded manifest wins over the configured one. It is settled at
    // this point because DefinirDadosMsg writes tpAmb into the request.
    tpAmb = lista.Count() > 0 ? lista.ObtemItem(0).MDFe.ide.tpAmb
                              : ConfiguracoesDF.WebServices().Ambiente;
    double versao = 0;
    ComponenteDF.ObtemURLEVersao(LayMDFeConsulta, URL, versao,
                                 ConverteCodigoEmUF(CodigoUFDaChave(MDFeChave)));
    VersaoServico = FormataVersao(versao);
}

void TMDFeConsulta::DefinirServicoEAction() {
    DefineServico("MDFeConsulta", "mdfeConsultaMDF");
}

std::string TMDFeConsulta::MontaUFSoap() {
    // The SOAP header must name the state that issued the manifest, so it is taken from the key
    // and agrees with the state used to find the address.
    return "<cUF>" + std::to_string(CodigoUFDaChave(MDFeChave)) + "</cUF>";
}

void TMDFeConsulta::DefinirDadosMsg() {
    DadosMsg = "<consSitMDFe " + AtributoNamespace() + " versao=\"" + VersaoServico +
               "\"><tpAmb>" + std::string(TipoAmbienteParaTexto(tpAmb)) +
               "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" + MDFeChave + "</chMDFe></consSitMDFe>";
}

// Reads the answer, picks the protocol to show, then updates the first loaded manifest with the
// queried key. The return value depends on the answer's cStat alone, so the query can succeed with
// no matching manifest loaded.
bool TMDFeConsulta::TratarResposta() {
    ExtraiResposta({"mdfeConsultaMDFResult"});
    VerificaResposta();
    TRetConsSitMDFe r;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    CopiaSituacao(*this, r);
    protMDFe = ProtocoloDaSituacao(r);
    // Moved, not copied: r's list must not be used after this, and the loops below read the
    // service's own one.
    procEventoMDFe = std::move(r.procEventoMDFe);
    // The last cancellation or closing of the answer's events gives the protocol.
    bool encerrado = false;
    for (const auto& ev : procEventoMDFe)
        for (const TRetInfEventoMDFe& res : ev->retEvento) {
            if (res.tpEvento != tevCancelamento && res.tpEvento != tevEncerramento)
                continue;
            // There is no break, so a later match overwrites an earlier one. If a cancellation
            // with protocol A is followed by a closing with protocol B, the service ends with B,
            // its date and its reason.
            Protocolo = res.nProt;
            dhRecbto = res.dhRegEvento;
            dhRecbtoFuso = FusoDoCampoDFe(res.XMLEvento, "dhRegEvento");
            Msg = res.xMotivo;
            // Despite its name, the flag is also set by a cancellation. It keeps the authorization
            // protocol from replacing the event's data below.
            encerrado = true;
        }
    if (!encerrado && !protMDFe.nProt.empty()) {
        Protocolo = protMDFe.nProt;
        dhRecbto = protMDFe.dhRecbto;
        dhRecbtoFuso = protMDFe.dhRecbtoFuso;
        Msg = protMDFe.xMotivo;
    }
    // A cancelled manifest is also a successful answer here, since the query did find out its
    // situation; the update of the manifest further down treats it differently.
    bool ok = TZxMDFe::SituacaoProcessada(cStat) || TZxMDFe::SituacaoCancelada(cStat) ||
              cStat == 132;
    TManifestos& lista = ComponenteDF.Manifestos;
    for (size_t i = 0; i < lista.Count(); ++i) {
        Manifesto& m = lista.ObtemItem(i);
        if (m.NumID() != MDFeChave)
            continue;
        const std::string& assinado = m.MDFe.signature.DigestValue;
        // Skipped when either digest is missing, as with a manifest that was not signed yet. It
        // comes before the first write to procMDFe, so a mismatch leaves the manifest as it was,
        // although the service's fields already hold the answer.
        if (ConfiguracoesDF.Geral().ValidarDigest && !protMDFe.digVal.empty() &&
            !assinado.empty() && !IguaisSemCaixa(protMDFe.digVal, assinado))
            throw EZxMDFeException("DigestValue do documento " + MDFeChave + " não confere.");
        // Written before the exit below, so a cancelled manifest, or one whose answer had no
        // protocol, still gets its new situation while its other protocol fields and its XML stay
        // as they were.
        m.MDFe.procMDFe.cStat = cStat;
        if (protMDFe.XML.empty() || TZxMDFe::SituacaoCancelada(cStat))
            break;
        TProcMDFe& proc = m.MDFe.procMDFe;
        proc.tpAmb = tpAmb;
        proc.verAplic = verAplic;
        proc.chMDFe = protMDFe.chMDFe;
        proc.dhRecbto = dhRecbto;
        proc.dhRecbtoFuso = dhRecbtoFuso;
        // Protocolo, dhRecbto and its zone are the values picked above. For a closed manifest they
        // come from the closing event, while the XML built below carries the authorization
        // protocol from protMDFe.XML.
        proc.nProt = Protocolo;
        proc.digVal = protMDFe.digVal;
        proc.xMotivo = xMotivo;
        // The processed manifest from the text as loaded and the protocol as it came.
        TProcMDFe montagem;
        montagem.TextoMDFe = ElementoDFe(m.ObtemXMLAssinado(), "MDFe");
        montagem.TextoProtocolo = protMDFe.XML;
        montagem.VersaoLayout = VersaoServico;
        AplicaOpcoesGerador(montagem.Gerador.Opcoes);
        if (!montagem.GeraXML())
            break;
        m.DefineXML(montagem.Gerador.ArquivoFormatoXML);
        // Must follow DefineXML, because the text is taken from the manifest after it received its
        // protocol; RespostaXML is passed along as the source of the events.
        XMLMDFeDFe = DocumentoComEventosDFe("MDFe", "mdfeProc", m.XMLOriginal, RespostaXML,
                                            "retConsSitMDFe", versao);
        const TArquivosConfMDFe& a = ConfiguracoesDF.Arquivos();
        // The model was updated in any case; files are written only when the answer also counts as
        // a success and the saving options allow it.
        if (ok && a.Salvar && (!a.SalvarApenasMDFeProcessados || m.Processado())) {
            std::string pasta = ConfiguracoesDF.Arquivos().ObtemPastaMDFe(
                a.EmissaoPathMDFe ? m.MDFe.ide.dhEmi : TDateTime(), m.MDFe.emit.CNPJCPF);
            // A folder "a/b" becomes "a/b/". An empty one is left empty, because adding the
            // separator would turn the file name into a path at the root.
            if (!pasta.empty() && pasta.back() != '/')
                pasta += '/';
            if (!XMLMDFeDFe.empty())
                ComponenteDF.GravaArquivo(pasta + MDFeChave + "-MDFeDFe.xml", XMLMDFeDFe, {}, true);
            GravaDocumentoProcessado(ComponenteDF, m);
        }
        // Ends the search at the first manifest with the key, so a duplicate further on in the
        // list is not updated.
        break;
    }
    return ok;
}

std::string TMDFeConsulta::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) + Linha("Identificador: ", MDFeChave) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Status Código: ", std::to_string(cStat)) +
           Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
           Linha("Chave Acesso: ", MDFeChave) + Linha("Recebimento: ", DataHoraDMA(dhRecbto)) +
           Linha("Protocolo: ", Protocolo) + Linha("Digest Value: ", protMDFe.digVal);
}

std::string TMDFeConsulta::ObtemPrefixoArquivo() {
    return std::string(Apara(MDFeChave));
}

// ---- manifests still open

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZxMDFe& componente)
    : TMDFeWebService(componente, etConsulta, LayMDFeConsNaoEnc) {
    Limpa();
}

// CNPJCPF is the input of this query and is not cleared in this body. InfMDFe has to be emptied,
// since reading an answer only appends to it.
void TMDFeConsultaMDFeNaoEnc::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-cons";
    NomeArqResposta = "cons";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    MensagemRetorno.clear();
    cStat = 0;
    tpAmb = ConfiguracoesDF.WebServices().Ambiente;
    cUF = ConfiguracoesDF.WebServices().UFCodigo();
    InfMDFe.clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() {
    DefineServico("MDFeConsNaoEnc", "mdfeConsNaoEnc");
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
    std::string doc = SoDigitos(CNPJCPF);
    DadosMsg = "<consMDFeNaoEnc " + AtributoNamespace() + " versao=\"" + VersaoServico +
               "\"><tpAmb>" + std::string(TipoAmbienteParaTexto(tpAmb)) +
               "</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ>" +
               (doc.size() == 11 ? "<CPF>" + doc + "</CPF>" : "<CNPJ>" + doc + "</CNPJ>") +
               "</consMDFeNaoEnc>";
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
    ExtraiResposta({"mdfeConsNaoEncResult"});
    VerificaResposta();
    TLeitor l;
    LeCabecalhoRetorno(l, RespostaXML, "retConsMDFeNaoEnc", *this);
    MensagemRetorno = xMotivo;
    // Stepping one character past the found tag makes the next search reach the following item;
    // without it the same one would be found forever. Each item is cut from its own position, so a
    // key is paired with the protocol of the same group.
    for (size_t a = 0; (a = RespostaXML.find("<infMDFe>", a)) != std::string::npos; ++a) {
        std::string_view item = EntreDFe(std::string_view(RespostaXML).substr(a), "<infMDFe>",
                                         "</infMDFe>");
        InfMDFe.push_back({std::string(Apara(EntreDFe(item, "<chMDFe>", "</chMDFe>"))),
                           std::string(Apara(EntreDFe(item, "<nProt>", "</nProt>")))});
    }
    // Success is told by the code and not by the number of items read, so an empty list can be a
    // valid result.
    return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Status Código: ", std::to_string(cStat)) +
           Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF));
}

std::string TMDFeConsultaMDFeNaoEnc::MontaMsgErro(const std::exception&) {
    // The exception is ignored on purpose of the signature: the text is the same whatever failed.
    return std::string("WebService Consulta MDF-e nao Encerradas:") + ws::kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

// ---- distribution

TDistribuicaoDFe::TDistribuicaoDFe(TZxMDFe& componente)
    : TMDFeWebService(componente, etDistDFeInt, LayMDFeDistDFeInt) {
    Limpa();
}

void TDistribuicaoDFe::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "con-dist-dfe";
    NomeArqResposta = "dist-dfe";
    // A fresh reader drops everything from the previous answer. The old object is destroyed here,
    // so a pointer or reference to it must not be kept across Limpa.
    RetDistDFeInt = std::make_unique<TRetDistDFeInt>("MDFe");
    ArquivosGravados.clear();
    NomeArquivoDistribuido.clear();
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    DefineServico("MDFeDistribuicaoDFe", "mdfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    // The tag names consChMDFe and chMDFe adapt the shared distribution request to the MDF-e; the
    // search values the caller set are then handed over together.
    TDistDFeInt m(VersaoServico, AtributoNamespace(), "", "consChMDFe", "chMDFe", false);
    DefineDadosDistribuicao(m, ConfiguracoesDF.WebServices().Ambiente, 0, CNPJCPF, ultNSU, NSU,
                            chMDFe);
}

bool TDistribuicaoDFe::TratarResposta() {
    ExtraiResposta({"mdfeDistDFeInteresseResult"});
    TArquivosConfMDFe& a = ConfiguracoesDF.Arquivos();
    // The shared routine gets the MDF-e schemas and file endings, one for manifests and another
    // for events, and returns the written files through the last two arguments.
    return TrataDistribuicao(*RetDistDFeInt, a, a.EmissaoPathMDFe, {schprocMDFe},
                             schprocEventoMDFe, "-mdfe.xml", "-procEventoMDFe.xml",
                             ArquivosGravados, NomeArquivoDistribuido);
}

std::string TDistribuicaoDFe::MontaMsgLog() {
    return MontaMsgLogDistribuicao(*RetDistDFeInt);
}

std::string TDistribuicaoDFe::MontaMsgErro(const std::exception&) {
    return MontaMsgErroDistribuicao();
}

// ---- generic send

TMDFeEnvioWebService::TMDFeEnvioWebService(TZxMDFe& componente)
    : TDFeEnvioGenericoServico<TMDFeWebService>(componente, etEnvioWebService,
                                                 LayMDFeStatusServico) {
    Limpa();
}

// ---- holder

TWebServicesMDFe::TWebServicesMDFe(TZxMDFe& componente)
    : Componente(componente),
      StatusServico(std::make_unique<TMDFeStatusServico>(componente)),
      Envio(std::make_unique<TMDFeRecepcao>(componente)),
      Retorno(std::make_unique<TMDFeRetRecepcao>(componente)),
      ConsultaRecibo(std::make_unique<TMDFeRecibo>(componente)),
      Consulta(std::make_unique<TMDFeConsulta>(componente)),
      EnvEvento(std::make_unique<TMDFeEnvEvento>(componente)),
      ConsultaNaoEncerrados(std::make_unique<TMDFeConsultaMDFeNaoEnc>(componente)),
      Distribuicao(std::make_unique<TDistribuicaoDFe>(componente)),
      EnvioGenerico(std::make_unique<TMDFeEnvioWebService>(componente)) {}

// Defined here, where the service classes are complete, as std::unique_ptr needs in order to
// delete them.
TWebServicesMDFe::~TWebServicesMDFe() = default;

// Sends the batch and, when the answer is only a receipt, queries its result at once. Both
// services are cleared before anything is sent, so a failed send does not leave the previous
// batch's result in Retorno.
bool TWebServicesMDFe::EnviaLote(const std::string& lote, bool sincrono) {
    Envio->Limpa();
    Retorno->Limpa();
    Envio->Lote = lote;
    Envio->Sincrono = sincrono;
    if (!Envio->Executa())
        return Componente.Recusa(Envio->Msg);
    // A synchronous send normally ends here with its protocol already applied. If it was taken as
    // a batch, with 103 and a receipt, it goes on to the receipt query like a batch send.
    if (sincrono && !(Envio->cStat == 103 && !Envio->Recibo.empty()))
        return true;
    // Has to come after Retorno was cleared and before it runs, since the receipt is what that
    // query asks about.
    Retorno->Recibo = Envio->Recibo;
    if (!Retorno->Executa())
        return Componente.Recusa(Retorno->Msg);
    return true;
}

}  // namespace zx::fiscal::mdfe

namespace zx::fiscal {
// The explicit instantiations generate the template members for the MDF-e types in this unit.
// Their names are unqualified, so they must stand in the namespace of the templates, which is why
// it is reopened here.
template class TDFeServico<mdfe::TracosMDFe>;
template class TDFeStatusServicoBase<mdfe::TMDFeWebService>;
template class TDFeRetRecepcaoServico<mdfe::TMDFeWebService>;
template class TDFeReciboServico<mdfe::TMDFeRetRecepcao>;
template class TDFeEnvEventoServico<mdfe::TMDFeWebService>;
template class TDFeEnvioGenericoServico<mdfe::TMDFeWebService>;
}  // namespace zx::fiscal
