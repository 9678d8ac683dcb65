/*
 * Carries out three calls: the situation of a note by its access key, the voiding of a number
 * range, and the taxpayer query. In all three, DefinirURL sets VersaoServico, which the request
 * needs, DefinirServicoEAction completes the service names, DefinirDadosMsg builds the XML, and
 * TratarResposta copies the reply into fields and returns whether its status code counts as
 * success. The situation query goes further: it finds the note among the loaded ones, updates its
 * protocol and may save it again. The voiding joins request and reply into one document, so
 * DadosMsg has to survive until the reply is handled.
 */
#include <cctype>
#include <cstdio>
#include <ctime>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace ws;

// ---- situation query

TNFeConsulta::TNFeConsulta(TZxNFe& componente, TNotasFiscais& notas)
    : TNFeWebService(componente), NotasFiscais(notas) {
    Limpa();
}

void TNFeConsulta::DefineNFeChave(const std::string& chave) {
    // The stored key is bare digits, so this matches the same key given without punctuation. On an
    // object without a key an empty text also ends here, before the validation.
    if (chave == nfeChave_)
        return;
    // Punctuation is dropped before the check, and the digits are what gets stored, because the
    // key is later compared with ObtemNumID and used in file names. An invalid key raises an
    // exception and leaves the earlier key in place.
    std::string digitos = SoDigitos(chave);
    if (!ValidaChaveAcesso(digitos))
        throw EZxNFeException("Chave \"" + chave + "\" inválida.");
    nfeChave_ = digitos;
}

void TNFeConsulta::Limpa() {
    TNFeWebService::Limpa();
    // Has to follow the inherited Limpa, which sets the idle status.
    Status = snConsulta;
    Layout = lyConsultaProtocolo;
    NomeArqEnvio = "ped-sit";
    NomeArqResposta = "sit";
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    nProt.clear();
    dhRecbto = {};
    versao.clear();
    XMLNFeDFe.clear();
    protNFe = std::make_unique<TProcNFe>();
    retCancNFe = std::make_unique<TRetCancNFe>();
    procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
    // Starting values from the configuration; DefinirURL replaces both, the state with the one in
    // the key.
    tpAmb = Configuracoes.WebServices().Ambiente;
    cUF = Configuracoes.WebServices().UFCodigo();
}

void TNFeConsulta::DefinirURL() {
    bool ok = false;
    // Model and state come from the key and not from the configuration, since the note may have
    // been issued elsewhere. A key that starts with 35 goes to São Paulo even when another state
    // is configured.
    TdfeModeloDF modelo = ModeloDFDoTexto(ok, ModeloDaChave(nfeChave_));
    cUF = CodigoUFDaChave(nfeChave_);
    // A loaded note knows the environment it was issued in, so the first one takes precedence over
    // the configuration.
    tpAmb = NotasFiscais.Count() == 0 ? Configuracoes.WebServices().Ambiente
                                      : NotasFiscais.ObtemItem(0).NFe.ide.tpAmb;
    TdfeTipoEmissao forma = ConfiguracoesNFe.Geral().FormaEmissao;
    // Under the two SVC contingency forms the virtual authority answers in place of the state: a
    // key of state 35 with teSVCAN is looked up as SVC-AN. Other forms use the state's own
    // abbreviation.
    std::string uf = forma == teSVCAN   ? "SVC-AN"
                     : forma == teSVCRS ? "SVC-RS"
                                        : CodigoUFParaSigla(cUF);
    double versao = NumeroDaVersaoDF(ConfiguracoesNFe.Geral().VersaoDF);
    URL.clear();
    ComponenteNFe.ObtemDadosServico(NomeDoModeloDF(modelo), uf, tpAmb, ServicoDoLayoutNFe(Layout),
                                    versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

void TNFeConsulta::DefinirServicoEAction() {
    const TGeralConfNFe& g = ConfiguracoesNFe.Geral();
    std::string W = ObtemNamespaceWsdl();
    // From 4.00 on, names found by the lookup are kept and blanks are filled. Servico has to be
    // settled first, because the default action is built from it, ending in
    // NFeConsultaProtocolo4/nfeConsultaNF.
    if (g.VersaoDF >= ve400) {
        if (Servico.empty())
            Servico = W + "NFeConsultaProtocolo4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeConsultaNF";
        return;
    }
    // Below 4.00 the lookup's names are overwritten. State 29, Bahia, has a service name of its
    // own, but just for NF-e in version 3.10 with normal emission; change one of the four
    // conditions and NfeConsulta2 is used.
    bool bahia = Configuracoes.WebServices().UFCodigo() == 29 && g.ModeloDF() == moNFe &&
                 g.VersaoDF == ve310 && g.FormaEmissao == teNormal;
    Servico = W + (bahia ? "NfeConsulta" : "NfeConsulta2");
    SoapAction = Servico;
}

void TNFeConsulta::DefinirDadosMsg() {
    TConsSitNFe m;
    m.tpAmb = tpAmb;
    m.chNFe = nfeChave_;
    // Set by DefinirURL, so the message cannot be built before the address is known.
    m.Versao = VersaoServico;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

std::string TNFeConsulta::MontaUFSoap() {
    return "<cUF>" + std::to_string(CodigoUFDaChave(nfeChave_)) + "</cUF>";
}

std::string TNFeConsulta::ObtemPrefixoArquivo() {
    return std::string(Apara(nfeChave_));
}

bool TNFeConsulta::TratarResposta() {
    // The element around the result differs between service versions, hence several names to look
    // for.
    ExtraiResposta({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    VerificaResposta();
    TRetConsSitNFe r;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    Msg = xMotivo;
    // Once set, this keeps the authorisation protocol below from overwriting the number, time and
    // message of the cancellation.
    bool cancelada = false;
    if (r.retCancNFe.cStat > 0) {
        *retCancNFe = r.retCancNFe;
        cancelada = true;
        nProt = r.retCancNFe.nProt;
        dhRecbto = r.retCancNFe.dhRecbto;
        Msg = r.xMotivo;
    }
    TProcNFe& p = *protNFe;
    p.tpAmb = r.protNFe.tpAmb;
    p.verAplic = r.protNFe.verAplic;
    p.chNFe = r.protNFe.chNFe;
    p.dhRecbto = r.protNFe.dhRecbto;
    p.nProt = r.protNFe.nProt;
    p.digVal = r.protNFe.digVal;
    p.cStat = r.protNFe.cStat;
    p.xMotivo = r.protNFe.xMotivo;
    p.cMsg = r.protNFe.cMsg;
    p.xMsg = r.protNFe.xMsg;
    // The collection is taken over whole instead of copied. Without events the empty one made by
    // Limpa stays, so procEventoNFe is never left null here.
    if (r.procEventoNFe->Count() > 0) {
        procEventoNFe = std::move(r.procEventoNFe);
        // The move left this pointer null; a new empty collection keeps r complete.
        r.procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
        for (size_t i = 0; i < procEventoNFe->Count(); ++i) {
            const TRetEventoNFe& ev = procEventoNFe->ObtemItem(i).RetEventoNFe;
            for (size_t k = 0; k < ev.retEvento.Count(); ++k) {
                const TRetInfEvento& ri = ev.retEvento.ObtemItem(k).RetInfEvento;
                // No break follows, so with several cancellation events the last one in the reply
                // wins. It also replaces what retCancNFe supplied above.
                if (ri.tpEvento == tevCancelamento ||
                    ri.tpEvento == tevCancelamentoPorSubstituicao) {
                    cancelada = true;
                    nProt = ri.nProt;
                    dhRecbto = ri.dhRegEvento;
                    Msg = ri.xMotivo;
                }
            }
        }
    }
    // Applies to notes that are not cancelled. A note authorised under protocol A and cancelled
    // under protocol B therefore reports B in nProt.
    if (!cancelada && !r.protNFe.nProt.empty()) {
        nProt = r.protNFe.nProt;
        dhRecbto = r.protNFe.dhRecbto;
        Msg = r.protNFe.xMotivo;
    }
    // Judged by the status of the query itself, not by that of the protocol. A cancelled note
    // counts as a successful query.
    bool resultado = TZxNFe::CStatProcessado(cStat) || TZxNFe::CStatCancelado(cStat);

    // The loop stops at the first match. Finding none is normal for a query by key alone: the
    // fields are filled by then and there is no note to update.
    NotaFiscal* nota = nullptr;
    for (size_t i = 0; i < NotasFiscais.Count() && !nota; ++i)
        if (NotasFiscais.ObtemItem(i).ObtemNumID() == nfeChave_)
            nota = &NotasFiscais.ObtemItem(i);
    if (!nota)
        return resultado;

    const bool atualizarCancelado = ConfiguracoesNFe.Geral().AtualizarXMLCancelado;
    // Three rules in order, the last one winning. A protocol in the reply asks for the update; a
    // cancelled status without AtualizarXMLCancelado withdraws it; a protocol whose own status is
    // a processed one asks for it again. A cancelled note whose reply still brings its
    // authorisation is thus updated even with the option off.
    bool atualizar = !r.XMLProtocolo.empty();
    if (TZxNFe::CStatCancelado(cStat) && !atualizarCancelado)
        atualizar = false;
    if (TZxNFe::CStatProcessado(r.protNFe.cStat))
        atualizar = true;
    // Runs before the note is changed, so a mismatch leaves its protocol data and XML as they
    // were. A note without a digest is not compared. ConfereProtocoloDFe returns a text that is
    // empty when the values agree.
    if (ConfiguracoesNFe.Geral().ValidarDigest && !nota->NFe.signature.DigestValue.empty() &&
        !ConfereProtocoloDFe({}, nota->NFe.signature.DigestValue, {}, r.protNFe.digVal).empty())
        throw EZxNFeException("DigestValue do documento " + nota->ObtemNumID() + " não confere.");
    TProcNFe& pn = nota->NFe.procNFe;
    // Set even when no update follows, so the note shows the queried status in either case.
    pn.cStat = cStat;
    if (atualizar) {
        // Here the note takes over the cancellation's number and time, and its XML is generated
        // anew from those fields, which is why GeraXML comes last. The other branch keeps the
        // authorisation's data and wraps the existing XML together with the protocol.
        if (TZxNFe::CStatCancelado(cStat) && atualizarCancelado) {
            pn.tpAmb = r.tpAmb;
            pn.verAplic = r.verAplic;
            pn.chNFe = r.chNFe;
            pn.dhRecbto = dhRecbto;
            pn.nProt = nProt;
            pn.digVal = r.protNFe.digVal;
            pn.versao = r.versao;
            pn.cStat = r.cStat;
            pn.xMotivo = r.xMotivo;
            nota->GeraXML();
        } else {
            pn.tpAmb = r.protNFe.tpAmb;
            pn.verAplic = r.protNFe.verAplic;
            pn.chNFe = r.protNFe.chNFe;
            pn.dhRecbto = r.protNFe.dhRecbto;
            pn.nProt = r.protNFe.nProt;
            pn.digVal = r.protNFe.digVal;
            pn.cStat = r.protNFe.cStat;
            pn.xMotivo = r.protNFe.xMotivo;
            // The envelope carries the protocol's own layout version; the service's only
            // stands in when the protocol states none.
            TLeitor protocolo;
            protocolo.AtribuiArquivo(r.XMLProtocolo);
            std::string versaoProtocolo;
            if (!protocolo.ExtraiGrupo(1, "protNFe").empty())
                versaoProtocolo = Apara(protocolo.LeAtributo("versao", {}));
            if (!versaoProtocolo.empty())
                pn.versao = versaoProtocolo;
            // Raises an exception when the document cannot be assembled, and the saving below is
            // then skipped. With a protocol marked 4.00 and a service version of 3.10, the
            // envelope says 4.00.
            DefineNFeProcessada(*this, *nota, nota->XMLGerado, r.XMLProtocolo,
                                versaoProtocolo.empty() ? VersaoServico : versaoProtocolo);
        }
    }

    XMLNFeDFe.clear();
    // Searched without the closing bracket because the tag carries attributes. The cut runs from
    // the first event to the end tag of the reply, so it takes in the events that follow; without
    // that end tag it runs to the end of the text.
    size_t evento = RespostaXML.find("<procEventoNFe");
    if (evento != std::string::npos) {
        size_t fimRet = RespostaXML.find("</retConsSitNFe", evento);
        std::string eventos = RespostaXML.substr(
            evento, fimRet == std::string::npos ? std::string::npos : fimRet - evento);
        std::string xml = nota->XMLGerado;
        // Takes what lies between the opening and closing nfeProc tags. If the opening tag ends at
        // position 30 and the closing one starts at 90, the 59 characters from 31 to 89 are kept.
        // A note without that envelope gives an empty content.
        size_t a = xml.find("<nfeProc");
        size_t b = a == std::string::npos ? a : xml.find('>', a);
        size_t c = xml.rfind("</nfeProc>");
        std::string conteudo =
            b == std::string::npos || c == std::string::npos ? "" : xml.substr(b + 1, c - b - 1);
        XMLNFeDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"" +
                    versao + "\">" + conteudo + "</procNFe><procEventoNFe versao=\"" + versao +
                    "\">" + eventos + "</procEventoNFe></NFeDFe>";
    }

    TArquivosConfNFe& arq = ConfiguracoesNFe.Arquivos();
    // Saving needs a successful status, the file setting and an actual update; a query that left
    // the note's XML alone writes nothing.
    if (resultado && arq.Salvar && atualizar) {
        if (!XMLNFeDFe.empty()) {
            // EmissaoPathNFe files the document by its emission date; otherwise the day of the
            // query decides, and a note from March queried in May is filed under May.
            std::string pasta = arq.ObtemPathNFe(arq.EmissaoPathNFe ? nota->NFe.ide.dhEmi : DataHoraLocalAtual(),
                                                 nota->NFe.emit.CNPJouCPF, nota->NFe.ide.mod);
            ComponenteNFe.GravaArquivo(nfeChave_ + "-NFeDFe.xml", XMLNFeDFe, pasta, true);
        }
        SalvaNotaComProtocolo(*this, *nota);
    }
    return resultado;
}

std::string TNFeConsulta::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) + Linha("Identificador: ", nfeChave_) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) + Linha("Chave Acesso: ", nfeChave_) +
           Linha("Recebimento: ", DataHoraDMA(dhRecbto)) + Linha("Protocolo: ", nProt) +
           Linha("Digest Value: ", protNFe->digVal);
}

// ---- voiding

void TNFeInutilizacao::DefineJustificativa(const std::string& texto) {
    // Trimmed before the length is measured, so padding with blanks does not help to reach the
    // minimum. A length of 14 is refused and 15 passes; an empty text gets a message of its own.
    std::string t(Apara(texto));
    if (t.empty())
        GeraExcecao(
            "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal "
            "Eletronica");
    else if (t.size() < 15)
        GeraExcecao(
            "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica "
            "deve ter no minimo 15 caracteres");
    xJust_ = t;
}

std::string TNFeInutilizacao::ObtemPathInutilizacao() {
    TArquivosConfNFe& a = ConfiguracoesNFe.Arquivos();
    // The CNPJ is passed on when folders are separated by it; otherwise an empty text stands in
    // its place.
    return a.ObtemPathInu(a.SepararPorCNPJ ? CNPJ : std::string());
}

// Leaves CNPJ, model, series, year, number range and justification untouched, so the caller may
// set them before the reset.
void TNFeInutilizacao::Limpa() {
    TNFeWebService::Limpa();
    Status = snInutilizacao;
    Layout = lyInutilizacao;
    NomeArqEnvio = "ped-inu";
    NomeArqResposta = "inu";
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = {};
    XMLProcInut.clear();
    tpAmb = Configuracoes.WebServices().Ambiente;
    cUF = Configuracoes.WebServices().UFCodigo();
}

void TNFeInutilizacao::DefinirURL() {
    bool ok = false;
    TdfeModeloDF modelo = ModeloDFDoTexto(ok, std::to_string(mod));
    // Stops the call before an address is looked up or a message is signed for a model that does
    // not exist.
    if (!ok)
        throw EZxNFeException("Modelo Inválido: " + std::to_string(mod));
    double versao = NumeroDaVersaoDF(ConfiguracoesNFe.Geral().VersaoDF);
    URL.clear();
    ComponenteNFe.ObtemDadosServico(NomeDoModeloDF(modelo), Configuracoes.WebServices().UF(),
                                    Configuracoes.WebServices().Ambiente,
                                    ServicoDoLayoutNFe(Layout), versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

void TNFeInutilizacao::DefinirServicoEAction() {
    const TGeralConfNFe& g = ConfiguracoesNFe.Geral();
    std::string W = ObtemNamespaceWsdl();
    // From 4.00 on the lookup's names are kept and blanks filled. In the Bahia case for model 55
    // the found service name is kept but the action is always rebuilt from it. In the remaining
    // case both are overwritten.
    if (g.VersaoDF >= ve400) {
        if (Servico.empty())
            Servico = W + "NFeInutilizacao4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeInutilizacaoNF";
    } else if (Configuracoes.WebServices().UFCodigo() == 29 && mod == 55 && g.VersaoDF == ve310 &&
               g.FormaEmissao == teNormal) {
        if (Servico.empty())
            Servico = W + "NfeInutilizacao";
        SoapAction = Servico + "/NfeInutilizacao";
    } else {
        Servico = W + "NfeInutilizacao2";
        SoapAction = Servico;
    }
}

void TNFeInutilizacao::DefinirDadosMsg() {
    TinutNFe m;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    // Environment and state are read from the configuration, the same source DefinirURL used, so
    // that message and address agree.
    m.tpAmb = Configuracoes.WebServices().Ambiente;
    m.cUF = Configuracoes.WebServices().UFCodigo();
    m.ano = ano;
    m.CNPJ = CNPJ;
    m.mod = mod;
    m.serie = serie;
    m.nNFIni = nNFIni;
    m.nNFFin = nNFFin;
    m.xJust = xJust_;
    m.Versao = VersaoServico;
    m.GeraXML();
    // Signing comes last because the signature covers the finished text; a field changed
    // afterwards would not be in it.
    AssinaDadosMsg(m.Gerador.ArquivoFormatoXML, "inutNFe", "infInut",
                   "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
    // Read after GeraXML and needed by ObtemPrefixoArquivo for the names of the saved files.
    ID = m.Id;
}

std::string TNFeInutilizacao::ObtemPrefixoArquivo() {
    return SoDigitos(ID);
}

void TNFeInutilizacao::SalvaEnvio() {
    // Calls the general saving directly, passing over TNFeWebService's version, and then puts a
    // further copy into the voiding folder.
    TDFeWebService::SalvaEnvio();
    if (Configuracoes.Geral().Salvar)
        GravaArquivoChamada(ObtemPrefixoArquivo() + "-ped-inu.xml", DadosMsg,
                            ObtemPathInutilizacao(), true);
}

void TNFeInutilizacao::SalvaResposta() {
    TDFeWebService::SalvaResposta();
    if (Configuracoes.Geral().Salvar && !RespostaXML.empty())
        GravaArquivoChamada(ObtemPrefixoArquivo() + "-inu.xml", RespostaXML,
                            ObtemPathInutilizacao(), true);
}

bool TNFeInutilizacao::TratarResposta() {
    ExtraiResposta({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    VerificaResposta();
    TRetInutNFe r;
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
    // Both codes produce the joined document, but the method returns true for 102 alone. With 563
    // the file is there and the call still counts as failed.
    if (cStat == 102 || cStat == 563) {
        std::string prefixo = ObtemPrefixoArquivo();
        // An XML declaration may stand only at the very start of a document, so the request loses
        // its own before it is embedded.
        XMLProcInut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"" +
                      VersaoServico + "\" " + AtributoNamespaceNFe() + ">" +
                      SemDeclaracao(DadosMsg) + RespostaXML + "</ProcInutNFe>";
        std::string pasta = ObtemPathInutilizacao();
        // A slash is added when the folder lacks one. An empty folder stays empty, so that the
        // name does not turn into a path from the root.
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        NomeArqProcInut = pasta + prefixo + "-procInutNFe.xml";
        if (ConfiguracoesNFe.Arquivos().Salvar)
            ComponenteNFe.GravaArquivo(prefixo + "-procInutNFe.xml", XMLProcInut, pasta, true);
    }
    return cStat == 102;
}

std::string TNFeInutilizacao::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) + Linha("Recebimento: ", DataHoraDMA(dhRecbto));
}

// ---- taxpayer query

void TNFeConsultaCadastro::Limpa() {
    // The reset spares UF, IE, CNPJ and CPF, which are the caller's inputs.
    TNFeWebService::Limpa();
    Status = snConsultaCadastro;
    Layout = lyConsultaCadastro;
    NomeArqEnvio = "ped-cad";
    NomeArqResposta = "cad";
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhCons = {};
    cUF = Configuracoes.WebServices().UFCodigo();
    RetornoCadastro = std::make_unique<TRetConsCad>();
}

void TNFeConsultaCadastro::Inicializa() {
    TNFeWebService::Inicializa();
    // Saved before the change for Mato Grosso, whose service from 4.00 on expects another body
    // element. The comparison ignores case, so mt matches too.
    ElementoCorpoAnterior = ElementoCorpo;
    if (ConfiguracoesNFe.Geral().VersaoDF >= ve400 && Maiusculas(UF) == "MT")
        ElementoCorpo = "consultaCadastro";
}

void TNFeConsultaCadastro::Finaliza() {
    TNFeWebService::Finaliza();
    // Without this, a query for SP after one for MT would go out with Mato Grosso's body element.
    if (!ElementoCorpoAnterior.empty())
        ElementoCorpo = ElementoCorpoAnterior;
}

void TNFeConsultaCadastro::DefinirURL() {
    // The state is settled here because MontaUFSoap and DefinirDadosMsg read the same field later.
    if (UF.empty())
        UF = Configuracoes.WebServices().UF();
    double versao = NumeroDaVersaoDF(ConfiguracoesNFe.Geral().VersaoDF);
    URL.clear();
    ComponenteNFe.ObtemDadosServico(ComponenteNFe.ObtemNomeModeloDFe(), UF,
                                    Configuracoes.WebServices().Ambiente,
                                    ServicoDoLayoutNFe(Layout), versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
    std::string W = ObtemNamespaceWsdl();
    // Below 4.00 both names are fixed, whatever the lookup returned; from 4.00 on just the blank
    // ones are filled.
    if (ConfiguracoesNFe.Geral().VersaoDF < ve400) {
        Servico = W + "CadConsultaCadastro2";
        SoapAction = Servico;
        return;
    }
    if (Servico.empty())
        Servico = W + "CadConsultaCadastro4";
    if (SoapAction.empty())
        SoapAction = Servico + "/consultaCadastro";
}

std::string TNFeConsultaCadastro::MontaUFSoap() {
    return "<cUF>" + std::to_string(ConverteUFEmCodigo(UF)) + "</cUF>";
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
    bool mt = Maiusculas(UF) == "MT";
    TConsCad m;
    m.UF = UF;
    m.IE = IE;
    m.CNPJ = CNPJ;
    m.CPF = CPF;
    // Mato Grosso gets layout 2.00 whatever version the lookup gave. The extra nfeDadosMsg element
    // below is added from 4.00 on, in step with the body element chosen in Inicializa; with 3.10
    // its message stays unwrapped.
    m.Versao = mt ? "2.00" : VersaoServico;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
    if (ConfiguracoesNFe.Geral().VersaoDF >= ve400 && mt)
        DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

bool TNFeConsultaCadastro::TratarResposta() {
    ExtraiResposta({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    VerificaResposta();
    // A new object for each reply, so values from an earlier one cannot linger in fields this
    // reply leaves out.
    RetornoCadastro = std::make_unique<TRetConsCad>();
    RetornoCadastro->Leitor.AtribuiArquivo(RespostaXML);
    RetornoCadastro->LeXML();
    const TRetConsCad& r = *RetornoCadastro;
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    dhCons = r.dhCons;
    cUF = r.cUF;
    Msg = xMotivo;
    // Other codes return false, and the authority's reason is then in xMotivo and Msg.
    return cStat == 111 || cStat == 112;
}

}  // namespace zx::fiscal
