/*
 * Writes CT-e events as XML and reads events and the authority's replies back into the same kind
 * of structures. TInfEventoCTe derives the type code, description and authority code from the
 * event type and the access key, and TEventoCTe::GeraXML uses them to write one event of its list
 * into Gerador. The event type selects the detail group, and a signature is included once the item
 * holds one. TRetEventoCTe::LeXML takes the opposite path, filling the event, its details and the
 * results, whichever of them the text contains. Time offsets that were read are kept beside their
 * dates, so that writing can reuse them.
 */
#include "fiscal/cte/cte_eventos.h"

#include <charconv>
#include <exception>

#include "fiscal/cte/proc_cte.h"
#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_documento.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {

// GeraXML writes this text into each correction letter as xCondUso. The literals join into one
// string with nothing between them, so the space at the end of each piece is part of the text.
const char* const kCondicaoUsoCCeCTe =
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica "
    "permitida a utilizacao de carta de correcao, para regularizacao de erro ocorrido na "
    "emissao de documentos fiscais relativos a prestacao de servico de transporte, desde que o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais "
    "como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
    "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do "
    "destinatario;III - a data de emissao ou de saida.";

namespace {

// Reads the state code at the start of an access key: "3519" gives 35. A key shorter than two
// characters, or one that doesn't start with a number, gives 0, which ObtemCodigoOrgao treats as
// an unknown state.
int DoisPrimeiros(std::string_view chave) {
    int n = 0;
    if (chave.size() < 2 || std::from_chars(chave.data(), chave.data() + 2, n).ec != std::errc())
        return 0;
    return n;
}

// Pairs an event type with the text sent as descEvento. The pointers refer to string literals, so
// nothing has to be freed.
struct Descricao {
    TdfeTipoEvento tipo;
    const char* texto;
};
// By member, not by code: the shared table has two members with "110112", and only the first
// (the closing) has a description.
constexpr Descricao kDescricoes[] = {
    {tevCCe, "Carta de Correcao"},
    {tevCancelamento, "Cancelamento"},
    {tevManifDestConfirmacao, "Confirmacao da Operacao"},
    {tevManifDestCiencia, "Ciencia da Operacao"},
    {tevManifDestDesconhecimento, "Desconhecimento da Operacao"},
    {tevManifDestOperNaoRealizada, "Operacao nao Realizada"},
    {tevEncerramento, "Encerramento"},
    {tevEPEC, "EPEC"},
    {tevEPECNFe, "EPEC"},
    {tevInclusaoCondutor, "Inclusao Condutor"},
    {tevMultiModal, "Registro Multimodal"},
    {tevRegistroPassagem, "Registro de Passagem"},
    {tevRegistroPassagemBRId, "Registro de Passagem BRId"},
    {tevRegistroCTe, "CT-e Autorizado para NF-e"},
    {tevRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {tevRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {tevCTeCancelado, "CT-e Cancelado"},
    {tevMDFeCancelado, "MDF-e Cancelado"},
    {tevVistoriaSuframa, "Vistoria SUFRAMA"},
    {tevConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {tevCTeAutorizado, "CT-e Autorizado"},
    {tevMDFeAutorizado, "MDF-e Autorizado"},
    {tevMDFeAutorizado2, "MDF-e Autorizado"},
    {tevMDFeCancelado2, "MDF-e Cancelado"},
    {tevPrestDesacordo, "Prestacao do Servico em Desacordo"},
    {tevGTV, "Informacoes da GTV"},
    {tevAutCteComplementar, "Autorizado CTe Complemetnar"},
    {tevCancCteComplementar, "Cancelado CTe Complementar"},
    {tevCTeSubstituicao, "CTe de Substituicao"},
    {tevCTeAnulacao, "CTe de Anulacao"},
    {tevLiberacaoEPEC, "Liberacao de EPEC"},
    {tevLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento"},
    {tevAutorizadoRedespacho, "Autorizado Redespacho"},
    {tevAutorizadoRedespIntermed, "Autorizado Redespacho Intermediario"},
    {tevAutorizadoSubcontratacao, "Autorizado Subcontratacao"},
    {tevAutorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal"},
    {tevComprovanteEntrega, "Comprovante de Entrega do CT-e"},
    {tevCancComprovanteEntrega, "Cancelamento do Comprovante de Entrega do CT-e"},
};

// Keeps the word "ISENTO", in capitals, and otherwise reduces the registration to its digits:
// "12.345-6" becomes "123456". Outer spaces are trimmed first, so they don't spoil the comparison.
std::string IEOuIsento(const std::string& ie) {
    std::string t(Apara(ie));
    return t == "ISENTO" ? t : SoDigitos(t);
}

// The offset read with the value when there is one, else the state's.
std::string DataHoraUF(TDateTime momento, std::string_view UF, const std::string& fusoLido) {
    return DataHoraXMLDaUF(momento, UF, fusoLido);
}


}  // namespace

// Covers the same eight types that have a branch in TEventoCTe::GeraXML. A new type needs a case
// in both places and an entry in kDescricoes; otherwise it ends up with schErro, an empty
// detEvento or a blank description.
TSchemaCTe SchemaDoEventoCTe(TdfeTipoEvento tipo) {
    switch (tipo) {
        case tevCCe:
            return schevCCeCTe;
        case tevCancelamento:
            return schevCancCTe;
        case tevEPEC:
            return schevEPECCTe;
        case tevMultiModal:
            return schevRegMultimodal;
        case tevPrestDesacordo:
            return schevPrestDesacordo;
        case tevGTV:
            return schevGTV;
        case tevComprovanteEntrega:
            return schevCECTe;
        case tevCancComprovanteEntrega:
            return schevCancCECTe;
        default:
            return schErro;
    }
}

// Turns the schema into its group name. An event type without a schema gives an empty view, so
// callers can test for that instead of knowing schErro.
std::string_view GrupoDoEventoCTe(TdfeTipoEvento tipo) {
    TSchemaCTe s = SchemaDoEventoCTe(tipo);
    return s == schErro ? std::string_view() : SchemaCTeParaTexto(s);
}

// Finds the code written as cOrgao. For tevEPEC it follows from the key alone and ignores the
// cOrgao field; for other types a filled field wins over the key.
int TInfEventoCTe::ObtemCodigoOrgao() const {
    int uf = DoisPrimeiros(chCTe);
    if (tpEvento == tevEPEC) {
        // An EPEC goes to one of two codes, chosen by the state in the key: a key starting with 35
        // gives 43, and one starting with 31 gives 35.
        if (uf == 26 || uf == 35 || uf == 50 || uf == 51)
            return 43;
        // A key with no readable state counts as 0 and falls in this group too, so it yields 35. A
        // number outside both lists, such as 18, reaches the final return and gives 0.
        if (uf == 0 || (uf >= 11 && uf <= 17) || (uf >= 21 && uf <= 25) ||
            (uf >= 27 && uf <= 29) || (uf >= 31 && uf <= 33) || (uf >= 41 && uf <= 43) ||
            uf == 52 || uf == 53)
            return 35;
        return 0;
    }
    // With cOrgao at 0 and a key starting with 31, the result is 31.
    return cOrgao != 0 ? cOrgao : uf;
}

std::string TInfEventoCTe::ObtemTipoEventoTexto() const {
    return std::string(ConverteCodigoEvento(tpEvento));
}

// Compares the type itself, and the first match wins. A type missing from the table gives an empty
// string, which GeraXML then writes as the description.
std::string TInfEventoCTe::ObtemDescricaoEvento() const {
    for (const Descricao& d : kDescricoes)
        if (tpEvento == d.tipo)
            return d.texto;
    return {};
}

// Writes the event at indice into Gerador and returns true only if no alert was raised. The text
// is completed even when there are alerts, so false can mean a full document with doubtful content
// as well as an index out of range.
bool TEventoCTe::GeraXML(size_t indice) {
    TGerador& g = Gerador;
    // Output and alerts are cleared before the index is checked, so a failed call doesn't leave
    // the previous event's text behind.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    if (indice >= Evento.size())
        return false;
    TEventoCTeItem& item = Evento[indice];
    TInfEventoCTe& e = item.InfEvento;
    bool ok = false;
    TVersaoCTe versao = TextoParaVersaoCTe(ok, Versao);
    // A version text that can't be converted is written in the ve300 form. This flag decides the
    // date format, the name of the taker group and the extra EPEC fields.
    bool v3 = !ok || versao == ve300;
    std::string codigo = e.ObtemTipoEventoTexto();
    g.GravaGrupo("eventoCTe xmlns=\"" + std::string(kNamespaceCTe) + "\" versao=\"" + Versao +
                 "\"");
    // The Id is derived from type, key and sequence number and stored in the item, overwriting
    // what was there. Changing one of those three therefore needs a new call before signing.
    e.Id = IdDoEventoDFe(codigo, e.chCTe, e.nSeqEvento);
    g.GravaGrupo("infEvento Id=\"" + e.Id + "\"");
    // The 6-digit type and the 44-digit key already take 50 of the 54 characters, so a shorter Id
    // points to an incomplete key or type.
    if (e.Id.size() < 54)
        g.GravaAlerta("EP04", "ID", "", "ID de Evento inválido");
    // Computed once and used twice: as cOrgao, and below to find the state whose time zone applies
    // to dhEvento.
    int orgao = e.ObtemCodigoOrgao();
    g.GravaCampo(fcInteiro, "EP05", "cOrgao", 1, 2, 1, orgao);
    g.GravaCampo(fcTexto, "EP06", "tpAmb", 1, 1, 1, std::string(TipoAmbienteParaTexto(e.tpAmb)),
                 "Identificação do Ambiente");
    // The number of digits decides between CPF and CNPJ. With another length neither tag is
    // written and no alert is raised at this point.
    std::string doc = SoDigitos(e.CNPJ);
    if (doc.size() == 11) {
        g.GravaCampo(fcTexto, "EP07", "CPF", 11, 11, 1, doc, "CPF");
        if (!ValidaNumeroCPF(doc))
            g.GravaAlerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    } else if (doc.size() == 14) {
        g.GravaCampo(fcTexto, "EP07", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
        if (!ValidaNumeroCNPJ(doc))
            g.GravaAlerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    }
    g.GravaCampo(fcTexto, "EP08", "chCTe", 44, 44, 1, e.chCTe, "Chave do DFe");
    if (!ValidaChaveAcesso(e.chCTe))
        g.GravaAlerta("EP08", "chCTe", "Chave do DFe", "Chave de CTe inválida");
    // The ve300 form carries a time offset, the older one doesn't. An offset read with the event
    // is used first, then that of the state behind orgao, which for tevEPEC is the one
    // ObtemCodigoOrgao picked.
    std::string dh = v3 ? DataHoraUF(e.dhEvento, ConverteCodigoEmUF(orgao), e.dhEventoFuso)
                        : FormataDataHoraXML(e.dhEvento);
    g.GravaCampo(fcTexto, "EP09", "dhEvento", 1, 27, 1, dh, "Data de emissão");
    // std::stoi throws on an empty string, so a type without a code is written as 0.
    g.GravaCampo(fcInteiro, "EP10", "tpEvento", 6, 6, 1, std::stoi(codigo.empty() ? "0" : codigo));
    g.GravaCampo(fcInteiro, "EP11", "nSeqEvento", 1, 2, 1, e.nSeqEvento);
    g.GravaGrupo("detEvento versaoEvento=\"" + Versao + "\"");
    TDetEventoCTe& d = e.detEvento;
    std::string desc = e.ObtemDescricaoEvento();
    // Each branch opens and closes its own group inside detEvento. The fields must stay in this
    // order, because an XML schema sequence fixes the order of elements.
    switch (e.tpEvento) {
        case tevCCe:
            g.GravaGrupo("evCCeCTe");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 17, 17, 1, desc);
            // One infCorrecao group is written per correction; with an empty list the letter
            // carries just its description and conditions of use.
            for (const TInfCorrecaoCTe& c : d.infCorrecao) {
                g.GravaGrupo("infCorrecao");
                g.GravaCampo(fcTexto, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado);
                g.GravaCampo(fcTexto, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado);
                g.GravaCampo(fcTexto, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado);
                g.GravaCampo(fcInteiro, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado);
                g.GravaGrupo("/infCorrecao");
            }
            g.GravaCampo(fcTexto, "EP08", "xCondUso", 1, 5000, 1, kCondicaoUsoCCeCTe);
            g.GravaGrupo("/evCCeCTe");
            break;
        case tevCancelamento:
            g.GravaGrupo("evCancCTe");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 12, 12, 1, desc);
            g.GravaCampo(fcTexto, "EP03", "nProt", 15, 15, 1, d.nProt);
            g.GravaCampo(fcTexto, "EP04", "xJust", 15, 255, 1, d.xJust);
            g.GravaGrupo("/evCancCTe");
            break;
        case tevEPEC:
            g.GravaGrupo("evEPECCTe");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 4, 4, 1, desc);
            g.GravaCampo(fcTexto, "EP04", "xJust", 15, 255, 1, d.xJust);
            g.GravaCampo(fcDecimal2, "EP05", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
            g.GravaCampo(fcDecimal2, "EP05", "vICMSST", 1, 15, 0, d.vICMSST, "Valor do ICMS");
            g.GravaCampo(fcDecimal2, "EP06", "vTPrest", 1, 15, 1, d.vTPrest,
                         "Valor total da prestação do serviço");
            g.GravaCampo(fcDecimal2, "EP07", "vCarga", 1, 15, 1, d.vCarga,
                         "Valor total da mercadoria");
            // The name of the taker group depends on the version, and the closing call further
            // down must make the same choice or the XML is no longer well formed.
            g.GravaGrupo(v3 ? "toma4" : "toma04");
            g.GravaCampo(fcTexto, "EP09", "toma", 1, 1, 1,
                         std::string(TomadorCTeParaTexto(d.toma)), "Tomador do Serviço");
            g.GravaCampo(fcTexto, "EP10", "UF", 2, 2, 1, d.UF, "Sigla da UF");
            if (!ValidaSiglaUF(d.UF))
                g.GravaAlerta("EP10", "UF", "Sigla da UF", "Conteúdo inválido");
            g.GravaCampoCNPJCPF("EP11", "EP12", d.CNPJCPF);
            // A registration of only spaces counts as absent, so no IE tag is written and no check
            // is made.
            if (!Apara(d.IE).empty()) {
                g.GravaCampo(fcTexto, "EP13", "IE", 0, 14, 0, IEOuIsento(d.IE),
                             "Inscrição Estadual");
                if (!ValidaInscricaoEstadual(d.IE, d.UF))
                    g.GravaAlerta("EP13", "IE", "Inscrição Estadual", "Conteúdo inválido");
            }
            g.GravaGrupo(v3 ? "/toma4" : "/toma04");
            g.GravaCampo(fcTexto, "EP14", "modal", 2, 2, 1, std::string(ModalParaTexto(d.modal)),
                         "Tipo de Modal");
            g.GravaCampo(fcTexto, "EP15", "UFIni", 2, 2, 1, d.UFIni, "Sigla da UF");
            if (!ValidaSiglaUF(d.UFIni))
                g.GravaAlerta("EP15", "UFIni", "Sigla da UF", "Conteúdo inválido");
            g.GravaCampo(fcTexto, "EP16", "UFFim", 2, 2, 1, d.UFFim, "Sigla da UF");
            if (!ValidaSiglaUF(d.UFFim))
                g.GravaAlerta("EP16", "UFFim", "Sigla da UF", "Conteúdo inválido");
            // These two fields exist only in the ve300 form; the type is fixed at "0" rather than
            // taken from the event.
            if (v3) {
                g.GravaCampo(fcTexto, "EP17", "tpCTe", 1, 1, 1, "0", "Tipo do Conhecimento");
                g.GravaCampo(fcTexto, "EP18", "dhEmi", 25, 25, 1,
                             DataHoraUF(d.dhEmi, d.UF, d.dhEmiFuso),
                             "Data de emissão");
            }
            g.GravaGrupo("/evEPECCTe");
            break;
        case tevMultiModal:
            g.GravaGrupo("evRegMultimodal");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 23, 23, 1, desc);
            g.GravaCampo(fcTexto, "EP03", "xRegistro", 15, 1000, 1, d.xRegistro);
            g.GravaCampo(fcTexto, "EP04", "nDoc", 1, 43, 0, d.nDoc);
            g.GravaGrupo("/evRegMultimodal");
            break;
        case tevPrestDesacordo:
            g.GravaGrupo("evPrestDesacordo");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 33, 33, 1, desc);
            g.GravaCampo(fcTexto, "EP03", "indDesacordoOper", 1, 1, 1, "1");
            g.GravaCampo(fcTexto, "EP04", "xObs", 15, 255, 1, d.xObs);
            g.GravaGrupo("/evPrestDesacordo");
            break;
        case tevGTV:
            g.GravaGrupo("evGTV");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 33, 33, 1, desc);
            for (const TInfGTVCTe& v : d.infGTV) {
                g.GravaGrupo("infGTV");
                g.GravaCampo(fcTexto, "EP04", "nDoc", 20, 20, 1, v.nDoc);
                g.GravaCampo(fcTexto, "EP05", "id", 20, 20, 1, v.id);
                g.GravaCampo(fcTexto, "EP06", "serie", 3, 3, 0, v.serie);
                g.GravaCampo(fcTexto, "EP07", "subserie", 3, 3, 0, v.subserie);
                g.GravaCampo(fcData, "EP08", "dEmi", 10, 10, 1, v.dEmi);
                g.GravaCampo(fcInteiro, "EP09", "nDV", 1, 1, 1, v.nDV);
                g.GravaCampo(fcDecimal4, "EP10", "qCarga", 1, 15, 1, v.qCarga);
                // Each GTV has its own list of species, nested within its group and written before
                // the sender and recipient.
                for (const TInfEspecieCTe& s : v.infEspecie) {
                    g.GravaGrupo("infEspecie");
                    g.GravaCampo(fcTexto, "EP12", "tpEspecie", 1, 1, 1,
                                 std::string(EspecieCTeParaTexto(s.tpEspecie)));
                    g.GravaCampo(fcDecimal2, "EP13", "vEspecie", 1, 15, 0, s.vEspecie);
                    g.GravaGrupo("/infEspecie");
                }
                // Sender and recipient share one structure and differ only in the tag and the
                // field identifiers used in alerts, so one lambda writes both. It captures by
                // reference and runs at once, while g and this are still alive.
                auto parte = [&](const char* tag, const TInfRemDestGTV& p, const char* i1,
                                 const char* i2, const char* i3, const char* i4, const char* i5) {
                    g.GravaGrupo(tag);
                    g.GravaCampoCNPJCPF(i1, i2, p.CNPJCPF);
                    if (!Apara(p.IE).empty()) {
                        g.GravaCampo(fcTexto, i3, "IE", 0, 14, 1, IEOuIsento(p.IE));
                        // Here the registration is checked only when ValidaInscricoes is on, and
                        // against the state of the same party.
                        if (ValidaInscricoes && !ValidaInscricaoEstadual(p.IE, p.UF))
                            g.GravaAlerta(i3, "IE", "Inscrição Estadual", "Conteúdo inválido");
                    }
                    g.GravaCampo(fcTexto, i4, "UF", 2, 2, 1, p.UF, "Sigla da UF");
                    g.GravaCampo(fcTexto, i5, "xNome", 2, 60, 1, p.xNome, "Razão Social ou Nome");
                    g.GravaGrupo("/" + std::string(tag));
                };
                parte("rem", v.rem, "EP15", "EP16", "EP17", "EP18", "EP19");
                parte("dest", v.dest, "EP21", "EP22", "EP23", "EP24", "EP25");
                // The vehicle fields follow dest. LeDetalheEvento relies on that order to tell
                // this UF from those of the two parties.
                g.GravaCampo(fcTexto, "EP26", "placa", 7, 7, 0, v.placa, "Placa do Veículo");
                g.GravaCampo(fcTexto, "EP27", "UF", 2, 2, 0, v.UF, "Sigla da UF");
                g.GravaCampo(fcTexto, "EP28", "RNTRC", 6, 8, 0, v.RNTRC,
                             "Registro Nacional de Transportadores Rodoviários de Carga");
                g.GravaGrupo("/infGTV");
            }
            g.GravaGrupo("/evGTV");
            break;
        case tevComprovanteEntrega:
            g.GravaGrupo("evCECTe");
            g.GravaCampo(fcTexto, "EP02", "descEvento", 33, 46, 1, desc);
            g.GravaCampo(fcTexto, "EP03", "nProt", 15, 15, 1, d.nProt);
            g.GravaCampo(fcTexto, "EP05", "dhEntrega", 25, 25, 1,
                         DataHoraUF(d.dhEntrega, d.UF, d.dhEntregaFuso),
                         "Data de emissão");
            g.GravaCampo(fcTexto, "EP04", "nDoc", 2, 20, 1, d.nDoc);
            g.GravaCampo(fcTexto, "EP06", "xNome", 2, 60, 1, d.xNome);
            g.GravaCampo(fcDecimal6, "EP07", "latitude", 1, 6, 0, d.latitude);
            g.GravaCampo(fcDecimal6, "EP08", "longitude", 1, 6, 0, d.longitude);
            g.GravaCampo(fcTexto, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega);
            g.GravaCampo(fcTexto, "EP10", "dhHashEntrega", 25, 25, 1,
                         DataHoraUF(d.dhHashEntrega, d.UF, d.dhHashEntregaFuso));
            // Every NF-e key gets its own infEntrega group.
            for (const std::string& ch : d.infEntrega) {
                g.GravaGrupo("infEntrega");
                g.GravaCampo(fcTexto, "EP12", "chNFe", 44, 44, 1, ch);
                g.GravaGrupo("/infEntrega");
            }
            g.GravaGrupo("/evCECTe");
            break;
        case tevCancComprovanteEntrega:
            g.GravaGrupo("evCancCECTe");
            g.GravaCampo(fcTexto, "IP02", "descEvento", 12, 46, 1, desc);
            g.GravaCampo(fcTexto, "IP03", "nProt", 15, 15, 1, d.nProt);
            g.GravaCampo(fcTexto, "IP04", "nProtCE", 15, 15, 1, d.nProtCE);
            g.GravaGrupo("/evCancCECTe");
            break;
        // Types without a branch still produce a complete event, with an empty detEvento.
        default:
            break;
    }
    g.GravaGrupo("/detEvento");
    g.GravaGrupo("/infEvento");
    // An empty URI means the item isn't signed yet, and the text then serves as input for signing.
    // Once signed, the signature goes after infEvento and inside eventoCTe, as a sibling of the
    // content it refers to.
    if (!item.signature.URI.empty()) {
        // The signature has its own generator, so the indentation setting is copied to make both
        // parts of the document look alike.
        item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        item.signature.MontaXML();
        g.GravaTexto(item.signature.Gerador.ArquivoFormatoXML);
    }
    g.GravaGrupo("/eventoCTe");
    return g.ListaDeAlertas.empty();
}

namespace {

// The details of an event as its reply or processed file carries them; `l` holds detEvento.
void LeDetalheEvento(TLeitor& l, TDetEventoCTe& d) {
    bool ok = false;
    // Fields are fetched by name without looking at the event type, so one routine serves all of
    // them and fields foreign to the event simply aren't found.
    d.descEvento = T(l, "descEvento");
    d.nProt = T(l, "nProt");
    d.xJust = T(l, "xJust");
    d.xObs = T(l, "xObs");
    d.vICMS = l.LeMoeda(fcDecimal2, "vICMS");
    d.vICMSST = l.LeMoeda(fcDecimal2, "vICMSST");
    d.vTPrest = l.LeMoeda(fcDecimal2, "vTPrest");
    d.vCarga = l.LeMoeda(fcDecimal2, "vCarga");
    // A missing tag leaves the taker as it was, instead of converting an empty text. The transport
    // mode below is treated the same way.
    if (std::string t = T(l, "toma"); !t.empty())
        d.toma = TextoParaTomadorCTe(ok, t);
    d.UF = T(l, "UF");
    d.CNPJCPF = l.LeCampoCNPJCPF();
    d.IE = T(l, "IE");
    if (std::string m = T(l, "modal"); !m.empty())
        d.modal = TextoParaModal(ok, m);
    d.UFIni = T(l, "UFIni");
    d.UFFim = T(l, "UFFim");
    d.dhEmi = DH(l, "dhEmi");
    // The offset is kept apart from the date, so that GeraXML can write the moment with the offset
    // it was read with rather than the state's own.
    d.dhEmiFuso = l.LeFusoHorario("dhEmi");
    d.xRegistro = T(l, "xRegistro");
    d.nDoc = T(l, "nDoc");
    d.xCondUso = T(l, "xCondUso");
    d.dhEntrega = DH(l, "dhEntrega");
    d.dhEntregaFuso = l.LeFusoHorario("dhEntrega");
    d.xNome = T(l, "xNome");
    d.latitude = l.LeReal(fcDecimal6, "latitude");
    d.longitude = l.LeReal(fcDecimal6, "longitude");
    d.hashEntrega = T(l, "hashEntrega");
    d.dhHashEntrega = DH(l, "dhHashEntrega");
    d.dhHashEntregaFuso = l.LeFusoHorario("dhHashEntrega");
    d.nProtCE = T(l, "nProtCE");
    // Lists are cleared first, so reading into a used object doesn't add to the previous event's
    // entries.
    d.infCorrecao.clear();
    // Asks for the first, second and later occurrence until one comes back empty. Each round
    // narrows the reader to one group, and VoltaAoNivel(3) widens it to detEvento again; without
    // that, the next occurrence would be sought inside the current one.
    for (int n = 1; !l.ExtraiGrupo(4, "infCorrecao", {}, n).empty(); ++n) {
        TInfCorrecaoCTe& c = d.infCorrecao.emplace_back();
        c.grupoAlterado = T(l, "grupoAlterado");
        c.campoAlterado = T(l, "campoAlterado");
        c.valorAlterado = T(l, "valorAlterado");
        c.nroItemAlterado = I(l, "nroItemAlterado");
        l.VoltaAoNivel(3);
    }
    d.infEntrega.clear();
    for (int n = 1; !l.ExtraiGrupo(4, "infEntrega", {}, n).empty(); ++n) {
        d.infEntrega.push_back(T(l, "chNFe"));
        l.VoltaAoNivel(3);
    }
    d.infGTV.clear();
    for (int n = 1;; ++n) {
        // The group's text is kept in g because the vehicle fields are later cut from it.
        std::string_view g = l.ExtraiGrupo(4, "infGTV", {}, n);
        if (g.empty())
            break;
        TInfGTVCTe& v = d.infGTV.emplace_back();
        v.nDoc = T(l, "nDoc");
        v.id = T(l, "id");
        v.serie = T(l, "serie");
        v.subserie = T(l, "subserie");
        v.dEmi = l.LeCampo(fcData, "dEmi").DataHora();
        v.nDV = I(l, "nDV");
        v.qCarga = l.LeMoeda(fcDecimal4, "qCarga");
        // Species sit one level deeper, so the reader goes to 5 and returns to 4, which is the
        // current infGTV and not the whole detEvento.
        for (int e = 1; !l.ExtraiGrupo(5, "infEspecie", {}, e).empty(); ++e) {
            TInfEspecieCTe& s = v.infEspecie.emplace_back();
            s.tpEspecie = TextoParaEspecieCTe(ok, T(l, "tpEspecie"));
            s.vEspecie = l.LeMoeda(fcDecimal2, "vEspecie");
            l.VoltaAoNivel(4);
        }
        // Pairs each tag with the member it fills. Narrowing to the party's group matters because
        // both parties use the same field names; an absent party is skipped and keeps its
        // defaults.
        for (auto [tag, parte] : {std::pair{"rem", &v.rem}, {"dest", &v.dest}}) {
            if (l.ExtraiGrupo(5, tag).empty())
                continue;
            parte->CNPJCPF = l.LeCampoCNPJCPF();
            parte->IE = T(l, "IE");
            parte->UF = T(l, "UF");
            parte->xNome = T(l, "xNome");
            l.VoltaAoNivel(4);
        }
        // The vehicle's fields come after dest, whose UF would be found first.
        size_t fim = g.rfind("</dest>");
        TLeitor resto;
        // The 7 skips the closing dest tag itself, leaving just the text after it. If the group
        // has no dest, the whole of it is searched. The added outer element gives the piece a
        // single root for the second reader.
        resto.AtribuiArquivo("<v>" + std::string(fim == std::string_view::npos ? g : g.substr(fim + 7)) + "</v>");
        resto.AtribuiGrupo(resto.Arquivo());
        v.placa = T(resto, "placa");
        v.UF = T(resto, "UF");
        v.RNTRC = T(resto, "RNTRC");
        // Returns to detEvento so that the next infGTV can be found.
        l.VoltaAoNivel(3);
    }
}

}  // namespace

// Accepts an event alone, a reply alone or a text holding both. Returns true if at least one was
// found, and false for other content or when reading throws. After false, the fields may be partly
// filled.
bool TRetEventoCTe::LeXML() {
    try {
        bool achou = false;
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        std::string_view evento = Leitor.ExtraiGrupo(1, "eventoCTe");
        if (evento.empty()) {
            // The failed search is followed by a reset to the full text, so the second name is
            // looked for from the top as well.
            Leitor.AtribuiGrupo(Leitor.Arquivo());
            evento = Leitor.ExtraiGrupo(1, "evento");
        }
        // An event root without infEvento isn't counted as an event. Then nothing in InfEvento is
        // changed, and the result depends on the reply alone.
        if (!evento.empty() && !Leitor.ExtraiGrupo(2, "infEvento").empty()) {
            achou = true;
            InfEvento.Id = Leitor.LeAtributo("Id", "infEvento");
            InfEvento.cOrgao = I(Leitor, "cOrgao");
            InfEvento.tpAmb = Amb(Leitor);
            InfEvento.CNPJ = Leitor.LeCampoCNPJCPF();
            InfEvento.chCTe = T(Leitor, "chCTe");
            InfEvento.dhEvento = DH(Leitor, "dhEvento");
            InfEvento.dhEventoFuso = Leitor.LeFusoHorario("dhEvento");
            bool ok = false;
            InfEvento.tpEvento = TextoParaTipoEventoCTe(ok, T(Leitor, "tpEvento"));
            InfEvento.nSeqEvento = I(Leitor, "nSeqEvento");
            // Extracting detEvento here sets up what LeDetalheEvento expects: level 3 as current,
            // with its own lists at level 4.
            if (!Leitor.ExtraiGrupo(3, "detEvento").empty()) {
                InfEvento.versaoEvento = Leitor.LeAtributo("versaoEvento", "detEvento");
                LeDetalheEvento(Leitor, InfEvento.detEvento);
            }
            // The signature is taken from the event's own text, so a signature elsewhere in the
            // file, such as in the reply, isn't mistaken for it.
            LeAssinaturaDFe(evento, signature);
        }
        std::string_view ret;
        // The first root found wins, and its version is kept. Each attempt starts again from the
        // full text, since reading the event above, or an earlier attempt, has moved the reader.
        for (std::string_view raiz : {"retEnvEvento", "retEventoCTe", "retEvento"}) {
            Leitor.AtribuiGrupo(Leitor.Arquivo());
            ret = Leitor.ExtraiGrupo(1, raiz);
            if (!ret.empty()) {
                versao = Leitor.LeAtributo("versao", raiz);
                break;
            }
        }
        // Without a reply, success depends on the event alone, and retEvento and the status fields
        // keep their previous values.
        if (ret.empty())
            return achou;
        retEvento = LeResultadosEventoDFe<TRetInfEventoCTe>(
            ret, "chCTe", &TRetInfEventoCTe::chCTe, &TRetInfEventoCTe::XML, TextoParaTipoEventoCTe);
        // The last result also supplies the overall status: with two results, the fields of the
        // second are used.
        if (!retEvento.empty()) {
            tpAmb = retEvento.back().tpAmb;
            cStat = retEvento.back().cStat;
            xMotivo = retEvento.back().xMotivo;
        }
        // A reply without results gets one blank entry, so code that takes the first entry has
        // something to read. It is added after the status was copied, so its defaults don't
        // overwrite tpAmb, cStat or xMotivo.
        if (retEvento.empty())
            retEvento.emplace_back();
        return true;
    } catch (const std::exception&) {
        // Malformed content that makes the reader throw is reported as a plain false; the reason
        // isn't passed on.
        return false;
    }
}

}  // namespace zx::fiscal::cte
