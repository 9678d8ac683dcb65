/*
 * Builds the XML of an event batch and reads back both sent events and the answers to them. The
 * writer goes through the items of TEventoNFe, deriving each Id, issuing body, time zone and
 * description from the TInfEvento, then adds the fields its event type calls for and the signature
 * if there is one. The reader accepts a text with the event, the answer or both, and keeps the two
 * apart in infEvento and retEvento. Doubtful data raises alerts rather than stopping the writer,
 * so the text is complete even when GeraXML returns false.
 */
#include <cstdio>
#include <exception>

#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {

// A const at namespace scope is local to its file unless declared extern first, so the header's
// declaration must be seen before this definition. The literals join into one string, which makes
// the space at the end of each piece part of the text.
const char* const kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 "
    "de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de "
    "documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que "
    "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, "
    "quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

namespace {

struct DescricaoEvento {
    TdfeTipoEvento tipo;
    const char* descricao;
};

// Searched from the top by ObtemDescricaoEvento, so the first entry of a type wins. Texts must fit
// the 4 to 60 characters that GeraXML gives descEvento: "EPEC" sits right at the minimum with 4,
// and the SUFRAMA confirmation takes 54. A new event type needs an entry here or its description
// comes out empty.
constexpr DescricaoEvento kDescricoes[] = {
    {tevCCe, "Carta de Correcao"},
    {tevCancelamento, "Cancelamento"},
    {tevManifDestConfirmacao, "Confirmacao da Operacao"},
    {tevManifDestCiencia, "Ciencia da Operacao"},
    {tevManifDestDesconhecimento, "Desconhecimento da Operacao"},
    {tevManifDestOperNaoRealizada, "Operacao nao Realizada"},
    {tevEncerramento, "Encerramento"},
    {tevEPEC, "EPEC"},
    {tevInclusaoCondutor, "Inclusao Condutor"},
    {tevMultiModal, "Registro Multimodal"},
    {tevRegistroPassagem, "Registro de Passagem"},
    {tevRegistroPassagemBRId, "Registro de Passagem BRId"},
    {tevEPECNFe, "EPEC"},
    {tevRegistroCTe, "CT-e Autorizado para NF-e"},
    {tevRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {tevRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {tevCTeCancelado, "CT-e Cancelado"},
    {tevMDFeCancelado, "MDF-e Cancelado"},
    {tevMDFeCancelado2, "MDF-e Cancelado"},
    {tevVistoriaSuframa, "Vistoria SUFRAMA"},
    {tevPedProrrog1, "Pedido de Prorrogacao"},
    {tevPedProrrog2, "Pedido de Prorrogacao"},
    {tevCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao"},
    {tevCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao"},
    {tevEventoFiscoPP1, "Evento Fisco"},
    {tevEventoFiscoPP2, "Evento Fisco"},
    {tevEventoFiscoCPP1, "Evento Fisco"},
    {tevEventoFiscoCPP2, "Evento Fisco"},
    {tevRegistroPassagemNFe, "Registro de Passagem NF-e"},
    {tevConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {tevCTeAutorizado, "CT-e Autorizado"},
    {tevMDFeAutorizado, "MDF-e Autorizado"},
    {tevMDFeAutorizado2, "MDF-e Autorizado"},
    {tevCancelamentoPorSubstituicao, "Cancelamento por substituicao"},
};

// A code the conversion does not know becomes tevNaoMapeado instead of an error, so a reply with a
// new event type can still be read.
TdfeTipoEvento TipoEventoNFe(const TLeitor& l) {
    bool ok = false;
    TdfeTipoEvento t = TipoEventoNFeDoCodigo(ok, T(l, "tpEvento"));
    return ok ? t : tevNaoMapeado;
}

// Date-time with the zone of the state of the receiving body ("DF" for the national one),
// never the machine's.
std::string DataHoraComFuso(TDateTime momento, int codigoOrgao) {
    // 91 is no state code, so it is mapped by hand; the others go through the table, such as 35
    // giving "SP".
    std::string uf = codigoOrgao == 91 ? "DF" : ConverteCodigoEmUF(codigoOrgao);
    return DataHoraXMLDaUF(momento, uf);
}

void GravaDocumento(TGerador& g, std::string_view idCNPJ, std::string_view idCPF,
                    const std::string& digitos, std::string_view descCNPJ) {
    // The length alone decides the element: 11 digits are a CPF, 14 a CNPJ, and any other length
    // writes nothing. The caller must pass digits without punctuation, because a formatted CPF
    // such as 000.000.000-00 has 14 characters and would be taken for a CNPJ. Wrong check digits
    // add an alert, but the element is still written.
    if (digitos.size() == 11) {
        g.GravaCampo(fcTexto, idCPF, "CPF", 11, 11, 1, digitos, "CPF");
        if (!ValidaNumeroCPF(digitos))
            g.GravaAlerta(idCPF, "CPF", "CPF", "Conteúdo inválido");
    } else if (digitos.size() == 14) {
        g.GravaCampo(fcTexto, idCNPJ, "CNPJ", 14, 14, 1, digitos, descCNPJ);
        if (!ValidaNumeroCNPJ(digitos))
            g.GravaAlerta(idCNPJ, "CNPJ", descCNPJ, "Conteúdo inválido");
    }
}

}  // namespace

// An empty text selects the standard condition. GeraXML writes xCondUso as it stands, so a
// correction letter has to pass through here, or have the field set, before it is written.
void TDetEvento::DefinexCondUso(const std::string& texto) {
    xCondUso = texto.empty() ? kCondicaoUsoCCe : texto;
}

int TInfEvento::ObtemCodigoOrgao() const {
    if (cOrgao != 0)
        return cOrgao;
    // An access key starts with the two-digit code of its state, so a key beginning with 3524
    // gives 35. The digit check keeps std::stoi from throwing on a malformed key; a key that is
    // too short or not numeric gives 0.
    std::string uf = chNFe.substr(0, 2);
    return uf.size() == 2 && ContemSoDigitos(uf) ? std::stoi(uf) : 0;
}

std::string TInfEvento::ObtemTipoEventoTexto() const {
    return std::string(ConverteCodigoEvento(tpEvento));
}

std::string TInfEvento::ObtemDescricaoEvento() const {
    for (const DescricaoEvento& d : kDescricoes)
        if (d.tipo == tpEvento)
            return d.descricao;
    // Reached by types without an entry in kDescricoes, tevNaoMapeado among them.
    return {};
}

// Writes the items in list order, with the same Versao for the envelope, every evento, its
// detEvento and verEvento. Each item's Id is changed on the way. To send a signed batch, the items
// must have their Signature filled before the call.
bool TEventoNFe::GeraXML() {
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.GravaGrupo("envEvento " + AtributoNamespaceNFe() + " versao=\"" + Versao + "\"");
    g.GravaCampo(fcInteiro, "HP03", "idLote", 1, 15, 1, idLote, "Numero do Lote");
    for (size_t i = 0; i < evento.Count(); ++i) {
        TInfEventoCollectionItem& item = evento.ObtemItem(i);
        TInfEvento& e = item.infEvento;
        // Must come before the infEvento group, which carries the Id as an attribute. It depends
        // on the type, key and sequence, so changing one of them after signing leaves the
        // signature pointing at another Id.
        e.Id = IdDoEventoDFe(e.ObtemTipoEventoTexto(), e.chNFe, e.nSeqEvento);
        g.GravaGrupo("evento " + AtributoNamespaceNFe() + " versao=\"" + Versao + "\"");
        g.GravaGrupo("infEvento Id=\"" + e.Id + "\"");
        // A full Id has 54 characters: "ID", 6 digits of event type, 44 of key and 2 of sequence.
        // A shorter one usually means an incomplete key.
        if (e.Id.size() < 54)
            g.GravaAlerta("HP07", "ID", "", "ID de Evento inválido");
        // Kept in a variable because dhEvento below is written in the time zone of this same body.
        int orgao = e.ObtemCodigoOrgao();
        g.GravaCampo(fcInteiro, "HP08", "cOrgao", 1, 2, 1, orgao);
        g.GravaCampo(fcTexto, "HP09", "tpAmb", 1, 1, 1, std::string(TipoAmbienteParaTexto(e.tpAmb)),
                     "Identificação do Ambiente");
        std::string autor = SoDigitos(e.CNPJ);
        int serie = SerieDaChave(SoDigitos(e.chNFe));
        // Series 910 to 969 belong to issuers identified by CPF. Their 11 digits may arrive padded
        // with three zeros to the 14 of a CNPJ; dropping the first three leaves the CPF, and
        // GravaDocumento then picks the CPF element by length.
        if (autor.size() == 14 && serie >= 910 && serie <= 969)
            autor = autor.substr(3);
        GravaDocumento(g, "HP10", "HP11", autor, "CNPJ(MF)");
        g.GravaCampo(fcTexto, "HP12", "chNFe", 44, 44, 1, e.chNFe, "Chave do DFe");
        if (!ValidaChaveAcesso(e.chNFe))
            g.GravaAlerta("HP12", "chNFe", "", "Chave de NFe inválida");
        g.GravaCampo(fcTexto, "HP13", "dhEvento", 1, 50, 1, DataHoraComFuso(e.dhEvento, orgao));
        g.GravaCampo(fcInteiro, "HP14", "tpEvento", 6, 6, 1, e.ObtemTipoEventoTexto());
        g.GravaCampo(fcInteiro, "HP15", "nSeqEvento", 1, 2, 1, e.nSeqEvento);
        g.GravaCampo(fcTexto, "HP16", "verEvento", 1, 4, 1, Versao);
        g.GravaGrupo("detEvento versao=\"" + Versao + "\"");
        g.GravaCampo(fcTexto, "HP19", "descEvento", 4, 60, 1, e.ObtemDescricaoEvento());
        const TDetEvento& d = e.detEvento;
        // Types without a case, such as tevManifDestConfirmacao and tevManifDestCiencia, send a
        // detEvento that holds descEvento and nothing more.
        switch (e.tpEvento) {
            case tevCCe:
                g.GravaCampo(fcTexto, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
                g.GravaCampo(fcTexto, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso);
                break;
            case tevCancelamento:
                g.GravaCampo(fcTexto, "HP20", "nProt", 15, 15, 1, d.nProt);
                g.GravaCampo(fcTexto, "HP21", "xJust", 15, 255, 1, d.xJust);
                break;
            case tevManifDestOperNaoRealizada:
                g.GravaCampo(fcTexto, "HP21", "xJust", 15, 255, 1, d.xJust);
                break;
            case tevPedProrrog1:
            case tevPedProrrog2:
                g.GravaCampo(fcTexto, "P19", "nProt", 15, 15, 1, d.nProt);
                // One group for each item; an empty list writes none and raises no alert at this
                // point.
                for (size_t k = 0; k < d.itemPedido.Count(); ++k) {
                    const TitemPedidoCollectionItem& it = d.itemPedido.ObtemItem(k);
                    g.GravaGrupo("itemPedido numItem=\"" + std::to_string(it.numItem) + "\"");
                    g.GravaCampo(fcDecimal2, "P22", "qtdeItem", 1, 15, 1, it.qtdeItem, "***");
                    g.GravaGrupo("/itemPedido");
                }
                break;
            case tevCanPedProrrog1:
            case tevCanPedProrrog2:
                // The Id of the earlier request event, hence the same 54 characters as the Id
                // built above.
                g.GravaCampo(fcTexto, "P19", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
                g.GravaCampo(fcTexto, "P20", "nProt", 15, 15, 1, d.nProt);
                break;
            case tevCancelamentoPorSubstituicao:
                g.GravaCampo(fcInteiro, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
                g.GravaCampo(fcInteiro, "HP21", "tpAutor", 1, 1, 1, 1);
                g.GravaCampo(fcTexto, "HP22", "verAplic", 1, 20, 1, d.verAplic);
                g.GravaCampo(fcTexto, "HP23", "nProt", 15, 15, 1, d.nProt);
                g.GravaCampo(fcTexto, "HP30", "xJust", 15, 255, 1, d.xJust);
                // A second key besides the event's own chNFe: it names the document that takes the
                // place of the cancelled one, and its check digit is verified separately.
                g.GravaCampo(fcTexto, "HP31", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave do DFe");
                if (!ValidaChaveAcesso(d.chNFeRef))
                    g.GravaAlerta("HP31", "chNFeRef", "", "Chave de NFe Refenciada inválida");
                break;
            // The braces are required: without them the jump to default would cross the
            // initialisation of nfe and comDest, which does not compile.
            case tevEPECNFe: {
                g.GravaCampo(fcInteiro, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
                g.GravaCampo(fcTexto, "P21", "tpAutor", 1, 1, 1,
                             std::string(TipoAutorParaTexto(d.tpAutor)));
                g.GravaCampo(fcTexto, "P22", "verAplic", 1, 20, 1, d.verAplic);
                // The emission time takes the zone of the authoring body, which may differ from
                // the one used for dhEvento.
                g.GravaCampo(fcTexto, "P23", "dhEmi", 1, 50, 1,
                             DataHoraComFuso(d.dhEmi, d.cOrgaoAutor));
                g.GravaCampo(fcTexto, "P24", "tpNF", 1, 1, 1,
                             std::string(TipoOperacaoNFParaTexto(d.tpNF)));
                g.GravaCampo(fcTexto, "P25", "IE", 2, 14, 1, d.IE);
                // The model comes from the key: 55 is an NF-e, which must always carry dest. For
                // another model, such as 65, the recipient is optional and is written only with a
                // UF and some document, so a UF of "SP" alone leaves the group out.
                bool nfe = ModeloDaChave(SoDigitos(e.chNFe)) == "55";
                bool comDest = nfe || (!d.dest.UF.empty() && (!d.dest.CNPJouCPF.empty() ||
                                                              !d.dest.idEstrangeiro.empty()));
                if (comDest) {
                    g.GravaGrupo("dest");
                    g.GravaCampo(fcTexto, "P27", "UF", 2, 2, 1, d.dest.UF);
                    // A recipient abroad has no CNPJ or CPF. Either the foreign id or the UF "EX"
                    // is enough to choose idEstrangeiro, even when CNPJouCPF is filled too.
                    if (!d.dest.idEstrangeiro.empty() || d.dest.UF == "EX")
                        g.GravaCampo(fcTexto, "P30", "idEstrangeiro", 5, 20, 1,
                                     d.dest.idEstrangeiro);
                    else
                        GravaDocumento(g, "P28", "P29", SoDigitos(d.dest.CNPJouCPF), "CNPJ(MF)");
                    // For model 55 the totals belong inside dest; for the others they follow it,
                    // below. The two conditions are opposites, so vNF and vICMS are written
                    // exactly once.
                    if (nfe) {
                        if (!d.dest.IE.empty())
                            g.GravaCampo(fcTexto, "P31", "IE", 2, 14, 1, d.dest.IE);
                        g.GravaCampo(fcDecimal2, "P32", "vNF", 1, 15, 1, d.vNF,
                                     "Valor Total do DF-e");
                        g.GravaCampo(fcDecimal2, "P33", "vICMS", 1, 15, 1, d.vICMS,
                                     "Valor do ICMS");
                        g.GravaCampo(fcDecimal2, "P34", "vST", 1, 15, 1, d.vST,
                                     "Valor TOTAL Icms substituição Tributária");
                    }
                    g.GravaGrupo("/dest");
                }
                if (!nfe) {
                    g.GravaCampo(fcDecimal2, "P32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
                    g.GravaCampo(fcDecimal2, "P33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
                }
                break;
            }
            default:
                break;
        }
        g.GravaGrupo("/detEvento");
        g.GravaGrupo("/infEvento");
        // A filled URI is what tells that the event has a signature. It goes after infEvento
        // closes, as its sibling inside evento, since it must not be part of the element it signs.
        if (!item.Signature.URI.empty()) {
            item.Signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
            item.Signature.MontaXML();
            g.AcrescentaXML(item.Signature.Gerador.ArquivoFormatoXML);
        }
        g.GravaGrupo("/evento");
    }
    g.GravaGrupo("/envEvento");
    return g.ListaDeAlertas.empty();
}

// Reads the sent event first and its answer second, from the same text. True means that one of
// them was found and read, not that the event was accepted: that is told by cStat, here and in
// each item of retEvento. An exception gives false, even if the sent event had already been read.
bool TRetEventoNFe::LeXML() {
    bool resultado = false;
    try {
        TLeitor& l = Leitor;
        if (!l.ExtraiGrupo(1, "evento").empty()) {
            if (!l.ExtraiGrupo(2, "infEvento").empty()) {
                infEvento.Id = l.LeAtributo("Id", "infEvento");
                infEvento.cOrgao = I(l, "cOrgao");
                infEvento.tpAmb = Amb(l);
                infEvento.CNPJ = T(l, "CNPJ");
                infEvento.chNFe = T(l, "chNFe");
                infEvento.dhEvento = l.LeCampo(fcDataHora, "dhEvento").DataHora();
                infEvento.tpEvento = TipoEventoNFe(l);
                infEvento.nSeqEvento = I(l, "nSeqEvento");
                infEvento.verEvento = FormataDouble(l.LeCampo(fcDecimal2, "verEvento").Real(), 0);
                if (!l.ExtraiGrupo(3, "detEvento").empty()) {
                    TDetEvento& d = infEvento.detEvento;
                    d.descEvento = T(l, "descEvento");
                    d.xCorrecao = T(l, "xCorrecao");
                    // An event without xCondUso, a cancellation for instance, ends up with the
                    // standard text in this field.
                    d.DefinexCondUso(T(l, "xCondUso"));
                    d.nProt = T(l, "nProt");
                    d.xJust = T(l, "xJust");
                    d.cOrgaoAutor = I(l, "cOrgaoAutor");
                    d.verAplic = T(l, "verAplic");
                    d.IE = T(l, "IE");
                }
            }
            if (!l.ExtraiGrupo(2, "Signature").empty()) {
                Signature.URI = l.LeAtributo("URI", "Reference");
                Signature.DigestValue = T(l, "DigestValue");
                Signature.SignatureValue = T(l, "SignatureValue");
                Signature.X509Certificate = T(l, "X509Certificate");
            }
            resultado = true;
        }
        // The batch answer is tried first because it contains retEvento groups itself; the lone
        // retEvento is the form found next to a stored event. With neither present, the result
        // depends on whether an evento was read above.
        if (l.ExtraiGrupo(1, "retEnvEvento").empty() && l.ExtraiGrupo(1, "retEvento").empty())
            return resultado;
        versao = l.LeAtributo("versao", {});
        idLote = l.LeInteiro("idLote");
        tpAmb = Amb(l);
        verAplic = T(l, "verAplic");
        cOrgao = I(l, "cOrgao");
        cStat = I(l, "cStat");
        xMotivo = T(l, "xMotivo");
        // Groups are numbered from 1 and the first one missing ends the loop. A batch refused as a
        // whole has none, which leaves retEvento without new items and the reason in cStat and
        // xMotivo above.
        for (int n = 1;; ++n) {
            std::string_view grupo = l.ExtraiGrupo(2, "infEvento", {}, n);
            if (grupo.empty())
                break;
            TRetInfEvento& r = retEvento.AdicionaNovo().RetInfEvento;
            // Copied at once, because grupo is only a view and does not own its characters.
            r.XML = std::string(grupo);
            r.Id = l.LeAtributo("Id", "infEvento");
            r.tpAmb = Amb(l);
            r.verAplic = T(l, "verAplic");
            r.cOrgao = I(l, "cOrgao");
            r.cStat = I(l, "cStat");
            r.xMotivo = T(l, "xMotivo");
            r.chNFe = T(l, "chNFe");
            r.tpEvento = TipoEventoNFe(l);
            r.xEvento = T(l, "xEvento");
            r.nSeqEvento = I(l, "nSeqEvento");
            r.CNPJDest = T(l, "CNPJDest");
            // The recipient may be a person, in which case the answer carries CPFDest.
            if (r.CNPJDest.empty())
                r.CNPJDest = T(l, "CPFDest");
            r.emailDest = T(l, "emailDest");
            r.cOrgaoAutor = I(l, "cOrgaoAutor");
            r.dhRegEvento = l.LeCampo(fcDataHora, "dhRegEvento").DataHora();
            r.nProt = T(l, "nProt");
            // The element repeats, one key in each, so every occurrence is extracted by its number
            // before its value is read.
            for (int m = 1; !l.ExtraiGrupo(3, "chNFePend", {}, m).empty(); ++m)
                r.chNFePend.AdicionaNovo().chNFePend = T(l, "chNFePend");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zx::fiscal
