/*
 * Sends a batch of NF-e events to the tax authority and turns the answer into one proof document
 * per accepted event. DefinirURL picks the service from the first event and fixes the tpAmb and
 * VersaoServico that DefinirDadosMsg then writes into the batch, so it has to run earlier.
 * DefinirDadosMsg generates, signs and validates the XML, leaving the signed text in DadosMsg and
 * the generated Ids in EventoNFe. TratarResposta depends on both: it pairs each answer with its
 * event and cuts the signed pieces back out of DadosMsg. RetornoEvento keeps the parsed answer for
 * the log.
 */
#include <cstdio>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

using namespace ws;

// The schema of the details of each event type; schErro for types sent without one.
TSchemaNFe SchemaDoEvento(TdfeTipoEvento tipo) {
    switch (tipo) {
        case tevCCe:
            return schEnvCCe;
        case tevCancelamento:
            return schcancNFe;
        case tevManifDestConfirmacao:
            return schManifDestConfirmacao;
        case tevManifDestCiencia:
            return schManifDestCiencia;
        case tevManifDestDesconhecimento:
            return schManifDestDesconhecimento;
        case tevManifDestOperNaoRealizada:
            return schManifDestOperNaoRealizada;
        case tevEPECNFe:
            return schEnvEPEC;
        case tevPedProrrog1:
            return schPedProrrog1;
        case tevPedProrrog2:
            return schPedProrrog2;
        case tevCanPedProrrog1:
            return schCanPedProrrog1;
        case tevCanPedProrrog2:
            return schCanPedProrrog2;
        case tevCancelamentoPorSubstituicao:
            return schCancSubst;
        default:
            return schErro;
    }
}

// Copies just the detail fields the event's type uses, so a value left over from another type does
// not reach the XML. A type that falls to the default, such as tevManifDestCiencia, goes out with
// no details copied. A new event type with fields of its own needs a case here as well as in
// SchemaDoEvento.
void CopiaDetalhes(const TInfEvento& de, TInfEvento& para) {
    const TDetEvento& o = de.detEvento;
    TDetEvento& d = para.detEvento;
    switch (de.tpEvento) {
        case tevCCe:
            d.xCorrecao = o.xCorrecao;
            d.DefinexCondUso(o.xCondUso);
            break;
        case tevCancelamento:
            d.nProt = o.nProt;
            d.xJust = o.xJust;
            break;
        case tevManifDestOperNaoRealizada:
            d.xJust = o.xJust;
            break;
        case tevEPECNFe:
            d.cOrgaoAutor = o.cOrgaoAutor;
            d.tpAutor = o.tpAutor;
            d.verAplic = o.verAplic;
            d.dhEmi = o.dhEmi;
            d.tpNF = o.tpNF;
            d.IE = o.IE;
            d.dest = o.dest;
            d.vNF = o.vNF;
            d.vICMS = o.vICMS;
            d.vST = o.vST;
            break;
        case tevPedProrrog1:
        case tevPedProrrog2:
            d.nProt = o.nProt;
            // Items are appended, not replaced: this relies on the destination being a newly added
            // event with an empty list.
            for (size_t i = 0; i < o.itemPedido.Count(); ++i)
                d.itemPedido.AdicionaNovo() = o.itemPedido.ObtemItem(i);
            break;
        case tevCanPedProrrog1:
        case tevCanPedProrrog2:
            d.idPedidoCancelado = o.idPedidoCancelado;
            d.nProt = o.nProt;
            break;
        case tevCancelamentoPorSubstituicao:
            d.cOrgaoAutor = o.cOrgaoAutor;
            d.tpAutor = o.tpAutor;
            d.verAplic = o.verAplic;
            d.nProt = o.nProt;
            d.xJust = o.xJust;
            d.chNFeRef = o.chNFeRef;
            break;
        default:
            break;
    }
}

// The n-th (from 1) group `tag` of a text, tags included.
std::string Grupo(const std::string& texto, std::string_view tag, int n) {
    TLeitor l;
    l.AtribuiArquivo(texto);
    return std::string(l.ExtraiGrupo(1, tag, {}, n));
}

}  // namespace

// Keeps a reference to the caller's events, which must outlive this object; sending writes Ids and
// results back into them.
TNFeEnvEvento::TNFeEnvEvento(TZxNFe& componente, TEventoNFe& evento)
    : TNFeWebService(componente), EventoNFe(evento) {
    Limpa();
}

// The base reset runs first because the fields set after it replace the general values with those
// of the event service. The constructor calls this too, so RetornoEvento points to an empty result
// before any answer has come.
void TNFeEnvEvento::Limpa() {
    TNFeWebService::Limpa();
    Status = snEnvioEvento;
    Layout = lyEventoAutorizador;
    NomeArqEnvio = "ped-eve";
    NomeArqResposta = "eve";
    cStat = 0;
    xMotivo.clear();
    CNPJ.clear();
    tpAmb = Configuracoes.WebServices().Ambiente;
    RetornoEvento = std::make_unique<TRetEventoNFe>();
}

// The first event's type and date choose the folder, while the CNPJ comes from the caller. An
// empty batch gives an empty path, and the caller then adds no slash.
std::string TNFeEnvEvento::ObtemPathEventoLote(const std::string& cnpj) {
    if (EventoNFe.evento.Count() == 0)
        return {};
    const TInfEvento& e = EventoNFe.evento.ObtemItem(0).infEvento;
    return ConfiguracoesNFe.Arquivos().ObtemPathEvento(e.tpEvento, SoDigitos(cnpj), e.dhEvento);
}

void TNFeEnvEvento::DefinirURL() {
    Layout = lyEventoAutorizador;
    double versao = NumeroDaVersaoDF(ConfiguracoesNFe.Geral().VersaoDF);
    // With no events there is no key to read, so the URL, CNPJ and environment stay as they were.
    if (EventoNFe.evento.Count() == 0)
        return;
    const TInfEvento& e = EventoNFe.evento.ObtemItem(0).infEvento;
    // The first event speaks for the batch: its CNPJ, environment, key and type decide where
    // everything goes.
    CNPJ = e.CNPJ;
    tpAmb = e.tpAmb;
    std::string chave = SoDigitos(e.chNFe);
    bool ok = false;
    TdfeModeloDF modelo = ModeloDFDoTexto(ok, ModeloDaChave(chave));
    TdfeTipoEmissao forma = ConfiguracoesNFe.Geral().FormaEmissao;
    // In SVC contingency the virtual authority receives the event whatever the state in the key;
    // otherwise the state comes from the key itself, not from the configuration.
    std::string uf = forma == teSVCAN   ? "SVC-AN"
                     : forma == teSVCRS ? "SVC-RS"
                                        : CodigoUFParaSigla(CodigoUFDaChave(chave));
    // The types listed go to the authority chosen above. The others, such as the recipient's
    // manifestations, go to the national environment, "AN", which replaces even an SVC choice. The
    // exception is an EPEC with state code 35 and model NFC-e: it keeps its uf and changes only
    // the layout.
    switch (e.tpEvento) {
        case tevCCe:
        case tevCancelamento:
        case tevPedProrrog1:
        case tevPedProrrog2:
        case tevCanPedProrrog1:
        case tevCanPedProrrog2:
        case tevCancelamentoPorSubstituicao:
            break;
        default:
            if (e.tpEvento == tevEPECNFe && Configuracoes.WebServices().UFCodigo() == 35 &&
                ConfiguracoesNFe.Geral().ModeloDF() == moNFCe) {
                Layout = lyEventoEPEC;
            } else {
                Layout = lyEventoAN;
                uf = "AN";
            }
    }
    // Cleared first so that an address from an earlier call cannot remain if the lookup fills in
    // nothing.
    URL.clear();
    ComponenteNFe.ObtemDadosServico(NomeDoModeloDF(modelo), uf, tpAmb, ServicoDoLayoutNFe(Layout),
                                    versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

void TNFeEnvEvento::DefinirServicoEAction() {
    std::string W = ObtemNamespaceWsdl();
    // Before version 4.00 the action is the service name itself. From 4.00 on, the names
    // DefinirURL obtained are kept and only the empty ones get a default, with the method name
    // added to the action.
    if (ConfiguracoesNFe.Geral().VersaoDF < ve400) {
        Servico = W + "RecepcaoEvento";
        SoapAction = Servico;
        return;
    }
    if (Servico.empty())
        Servico = W + "NFeRecepcaoEvento4";
    if (SoapAction.empty())
        SoapAction = Servico + "/nfeRecepcaoEvento";
}

std::string TNFeEnvEvento::ObtemPrefixoArquivo() {
    return std::to_string(idLote);
}

void TNFeEnvEvento::DefinirDadosMsg() {
    // The batch is rebuilt in a separate object so that generating it leaves the caller's events
    // alone, apart from the Ids copied back at the end.
    TEventoNFe lote;
    lote.idLote = idLote;
    TSchemaNFe schemaDetalhe = schErro;
    for (size_t i = 0; i < EventoNFe.evento.Count(); ++i) {
        const TInfEvento& de = EventoNFe.evento.ObtemItem(i).infEvento;
        TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
        // Every event takes the environment settled by DefinirURL, not its own, so one batch
        // cannot mix environments.
        e.tpAmb = tpAmb;
        e.CNPJ = de.CNPJ;
        e.cOrgao = de.ObtemCodigoOrgao();
        e.chNFe = de.chNFe;
        e.dhEvento = de.dhEvento;
        e.tpEvento = de.tpEvento;
        e.nSeqEvento = de.nSeqEvento;
        e.verEvento = de.verEvento;
        CopiaDetalhes(de, e);
        if (SchemaDoEvento(de.tpEvento) != schErro)
            schemaDetalhe = SchemaDoEvento(de.tpEvento);
    }
    lote.Versao = VersaoServico;
    AplicaOpcoesGerador(lote.Gerador.Opcoes);
    lote.GeraXML();
    const std::string gerado = lote.Gerador.ArquivoFormatoXML;

    size_t primeiro = gerado.find("<evento ");
    // The generated text is cut into the envelope's opening, the events and the closing tag,
    // because each event carries its own signature and must be signed as a separate document.
    std::string cabecalho = gerado.substr(0, primeiro);
    size_t fim = gerado.rfind("</envEvento>");
    std::string eventos = primeiro == std::string::npos
                              ? std::string()
                              : gerado.substr(primeiro, fim == std::string::npos ? std::string::npos
                                                                                 : fim - primeiro);
    std::string assinados;
    for (size_t p; (p = eventos.find("</evento>")) != std::string::npos;) {
        // 9 is the length of "</evento>", so the cut keeps the closing tag. Erasing what was taken
        // lets the next search start at the following event and ends the loop once none is left.
        std::string um = eventos.substr(0, p + 9);
        eventos.erase(0, p + 9);
        AssinaDadosMsg(um, "evento", "infEvento", "Falha ao assinar o Envio de Evento ");
        assinados += DadosMsg;
    }
    // If the signed text begins with an XML declaration, the envelope's opening goes after it,
    // since a declaration is only allowed at the very start of a document.
    size_t decl = assinados.find("?>");
    if (decl != std::string::npos && assinados.compare(0, 2, "<?") == 0)
        DadosMsg =
            assinados.substr(0, decl + 2) + cabecalho + assinados.substr(decl + 2) + "</envEvento>";
    else
        DadosMsg = cabecalho + assinados + "</envEvento>";

    Msg.clear();
    double versao = TZxDFe::ConverteVersaoSchema(VersaoServico);
    // Without the authority's packages the batch goes out unvalidated, as the documents do:
    // an NF-e issued on such a machine can still be cancelled or corrected.
    const bool comSchemas = ComponenteNFe.SchemasDisponiveis();
    bool valido = !comSchemas ||
                  ComponenteNFe.ValidaSchema(
                      DadosMsg, ComponenteNFe.ObtemArquivoSchemaLayout(Layout, versao), Msg);
    // The envelope is checked first, then the content of each detEvento against the schema of its
    // type. A batch whose types have no schema ends in the exception below, even on a machine
    // without schemas.
    if (valido && schemaDetalhe != schErro) {
        std::string arquivoDetalhe = ComponenteNFe.ObtemArquivoSchemaEvento(schemaDetalhe, versao);
        // Groups count from 1 and an empty result marks the end, so the loop needs no event count.
        for (int n = 1;; ++n) {
            std::string det = Grupo(gerado, "detEvento", n);
            if (det.empty())
                break;
            size_t abre = det.find('>');
            size_t fecha = det.rfind("</detEvento>");
            std::string conteudo = det.substr(abre + 1, fecha - abre - 1);
            // Taken out of the envelope, detEvento loses the namespace it inherited; the tag is
            // written again with the namespace and version so that it can be validated alone.
            std::string texto = "<detEvento versao=\"" + VersaoServico + "\" " +
                                AtributoNamespaceNFe() + ">" + conteudo + "</detEvento>";
            if (comSchemas && !ComponenteNFe.ValidaSchema(texto, arquivoDetalhe, Msg))
                throw EZxNFeException("Falha na validação dos dados do Evento: " + Msg);
        }
        if (!comSchemas)
            ComponenteNFe.RegistraSemValidacao();
        // The Ids were created while generating the copy. The caller's events need them because
        // TratarResposta names the proof files after their digits.
        for (size_t i = 0; i < EventoNFe.evento.Count() && i < lote.evento.Count(); ++i)
            EventoNFe.evento.ObtemItem(i).infEvento.Id = lote.evento.ObtemItem(i).infEvento.Id;
        return;
    }
    if (schemaDetalhe == schErro && Msg.empty())
        Msg = "Schema do Evento não foi definido";
    throw EZxNFeException("Falha na validação da Mensagem do Evento: " + Msg);
}

// Returns true when the batch was processed, even if every event in it was refused: the caller has
// to look at each event's RetInfEvento.cStat.
bool TNFeEnvEvento::TratarResposta() {
    EventoNFe.idLote = idLote;
    ExtraiResposta({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    VerificaResposta();
    RetornoEvento = std::make_unique<TRetEventoNFe>();
    RetornoEvento->Leitor.AtribuiArquivo(RespostaXML);
    RetornoEvento->LeXML();
    TRetEventoNFe& r = *RetornoEvento;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    tpAmb = r.tpAmb;
    Msg = xMotivo;
    // With any other status no event is touched, and only the batch's status and reason are
    // available.
    if (cStat != 128)
        return false;
    std::string V = ComponenteNFe.ObtemVersaoServicoLayout(lyEventoAutorizador);
    std::string ns = AtributoNamespaceNFe();
    for (size_t i = 0; i < EventoNFe.evento.Count(); ++i) {
        TInfEventoCollectionItem& item = EventoNFe.evento.ObtemItem(i);
        const TInfEvento& e = item.infEvento;
        // The result of this event: same key, and same type and sequence, so that two events
        // of one NF-e in one batch each get their own.
        size_t achado = r.retEvento.Count();
        for (size_t k = 0; k < r.retEvento.Count() && achado == r.retEvento.Count(); ++k) {
            const TRetInfEvento& ri = r.retEvento.ObtemItem(k).RetInfEvento;
            // An answer without a recognised type, or with sequence 0, matches on the remaining
            // fields. An event whose own sequence is 0 is compared as 1, so it pairs with an
            // answer that says 1.
            if (ri.chNFe == e.chNFe &&
                (ri.tpEvento == tevNaoMapeado || ri.tpEvento == e.tpEvento) &&
                (ri.nSeqEvento == 0 || ri.nSeqEvento == std::max(1, e.nSeqEvento)))
                achado = k;
        }
        // An event without an answer is passed over and keeps whatever result it already had.
        if (achado == r.retEvento.Count())
            continue;
        TRetInfEvento& resultado = r.retEvento.ObtemItem(achado).RetInfEvento;
        TRetInfEvento& ret = item.RetInfEvento;
        ret.tpAmb = resultado.tpAmb;
        ret.nProt = resultado.nProt;
        ret.dhRegEvento = resultado.dhRegEvento;
        ret.cStat = resultado.cStat;
        ret.xMotivo = resultado.xMotivo;
        // For any other status the XML is emptied in both places, so a proof from an earlier
        // sending is not taken for this one.
        if (resultado.cStat != 135 && resultado.cStat != 136 && resultado.cStat != 155) {
            resultado.XML.clear();
            ret.XML.clear();
            continue;
        }
        // Two counters are needed because the answer may be in another order: for the second event
        // (i = 1) answered first (achado = 0), the signed parts are group 2 of DadosMsg and the
        // result is group 1 of RespostaXML.
        int k = static_cast<int>(i) + 1;
        // The signed pieces are copied from the text that was sent, not generated again, since any
        // change inside infEvento or SignedInfo would invalidate the signature.
        std::string prova = "<procEventoNFe versao=\"" + V + "\" " + ns + "><evento versao=\"" + V +
                            "\">" + Grupo(DadosMsg, "infEvento", k) +
                            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" +
                            Grupo(DadosMsg, "SignedInfo", k) +
                            Grupo(DadosMsg, "SignatureValue", k) + Grupo(DadosMsg, "KeyInfo", k) +
                            "</Signature></evento><retEvento versao=\"" + V + "\">" +
                            Grupo(RespostaXML, "infEvento", static_cast<int>(achado) + 1) +
                            "</retEvento></procEventoNFe>";
        if (ConfiguracoesNFe.Arquivos().Salvar) {
            std::string pasta = ObtemPathEventoLote(e.CNPJ);
            std::string nome = SoDigitos(e.Id) + "-procEventoNFe.xml";
            ComponenteNFe.GravaArquivo(nome, prova, pasta, true);
            if (!pasta.empty() && pasta.back() != '/')
                pasta += '/';
            resultado.NomeArquivo = pasta + nome;
            ret.NomeArquivo = pasta + nome;
        }
        // The proof is stored twice: in the parsed answer and in the caller's event.
        resultado.XML = prova;
        ret.XML = prova;
    }
    return true;
}

std::string TNFeEnvEvento::MontaMsgLog() {
    const TRetEventoNFe& r = *RetornoEvento;
    std::string s = Linha("Versão Layout: ", r.versao) +
                    Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(r.tpAmb))) +
                    Linha("Versão Aplicativo: ", r.verAplic) +
                    Linha("Status Código: ", std::to_string(r.cStat)) +
                    Linha("Status Descrição: ", r.xMotivo);
    // The time comes from the first result, so the line is left out when the answer has none.
    if (r.retEvento.Count() > 0)
        s += Linha("Recebimento: ", DataHoraDMA(r.retEvento.ObtemItem(0).RetInfEvento.dhRegEvento));
    return s;
}

}  // namespace zx::fiscal
