/*
 * Writes an MDF-e event as eventoMDFe XML and reads events and the authority's answers to them
 * back into structures. One table ties each supported event type to its description, detail group
 * and schema, and both the writer and the lookup functions go through it. GeraXML empties and
 * refills the batch's single generator, so the text of one event has to be taken out before the
 * next one is written. LeXML goes over the reader's text twice, first for the event itself and
 * then for the answer, and moves the reader's current group on the way, so the order of its steps
 * matters.
 */
#include "fiscal/mdfe/mdfe_eventos.h"

#include <charconv>

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_documento.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::mdfe {

namespace {

// One row per event type that can be written with details. The texto goes out in the XML as
// descEvento, so it is part of the message and not a label to reword.
struct DescricaoEventoMDFe {
    TdfeTipoEvento tipo;
    const char* texto;
    const char* grupo;
    TSchemaMDFe schema;
};
constexpr DescricaoEventoMDFe kEventosMDFe[] = {
    {tevCancelamento, "Cancelamento", "evCancMDFe", schevCancMDFe},
    {tevEncerramento, "Encerramento", "evEncMDFe", schevEncMDFe},
    {tevInclusaoCondutor, "Inclusao Condutor", "evIncCondutorMDFe", schevIncCondutorMDFe},
    {tevInclusaoDFe, "Inclusao DF-e", "evIncDFeMDFe", schevInclusaoDFeMDFe},
};

// A linear search that returns null for a type outside the table; the callers test for it and fall
// back to an empty text or schErro.
const DescricaoEventoMDFe* Descricao(TdfeTipoEvento t) {
    for (const auto& d : kEventosMDFe)
        if (d.tipo == t)
            return &d;
    return nullptr;
}

}  // namespace

// The view points at a string literal of the table, so it stays valid after the call. It is empty
// for a type without a row, which GeraXML uses to leave detEvento without a detail group.
std::string_view GrupoDoEventoMDFe(TdfeTipoEvento tipo) {
    const auto* d = Descricao(tipo);
    return d ? d->grupo : "";
}

TSchemaMDFe SchemaDoEventoMDFe(TdfeTipoEvento tipo) {
    const auto* d = Descricao(tipo);
    return d ? d->schema : schErro;
}

int TInfEventoMDFe::ObtemCodigoOrgao() const {
    // A code set by the caller or read from the XML wins. With 0 the code comes from the first two
    // characters of the access key: a key starting with 35 gives 35.
    if (cOrgao != 0)
        return cOrgao;
    int n = 0;
    // A key shorter than two characters, or one that starts with a letter, gives 0 instead of an
    // exception.
    if (chMDFe.size() < 2 || std::from_chars(chMDFe.data(), chMDFe.data() + 2, n).ec != std::errc())
        return 0;
    return n;
}

std::string TInfEventoMDFe::ObtemTipoEventoTexto() const {
    return std::string(ConverteCodigoEvento(tpEvento));
}

std::string TInfEventoMDFe::ObtemDescricaoEvento() const {
    const auto* d = Descricao(tpEvento);
    return d ? d->texto : "";
}

bool TEventoMDFe::GeraXML(size_t indice) {
    TGerador& g = Gerador;
    // The generator outlives the call. Text left from an earlier event would run into this one,
    // and old alerts would turn the result into false.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    // A bad index returns false with the generator already emptied, so no earlier event can be
    // mistaken for this one.
    if (indice >= Evento.size())
        return false;
    TInfEventoMDFe& e = Evento[indice].InfEvento;
    std::string codigo = e.ObtemTipoEventoTexto();
    g.GravaGrupo("eventoMDFe xmlns=\"" + std::string(kNamespaceMDFe) + "\" versao=\"" + versao +
                 "\"");
    // The Id is stored in the event as well as written, so the caller finds it there after the
    // call.
    e.Id = IdDoEventoDFe(codigo, e.chMDFe, e.nSeqEvento);
    g.GravaGrupo("infEvento Id=\"" + e.Id + "\"");
    // The shortest complete Id has 54 characters: the letters ID, 6 digits of the type, 44 of the
    // key and 2 of the sequence. A short key is caught here as well as by the key check below.
    if (e.Id.size() < 54)
        g.GravaAlerta("EP04", "ID", "", "ID de Evento inválido");
    int orgao = e.ObtemCodigoOrgao();
    g.GravaCampo(fcInteiro, "EP05", "cOrgao", 1, 2, 1, orgao);
    g.GravaCampo(fcTexto, "EP06", "tpAmb", 1, 1, 1, TipoAmbienteParaTexto(e.tpAmb),
                 "Identificação do Ambiente");
    std::string doc = SoDigitos(e.CNPJ);
    int serie = SerieDaChave(SoDigitos(e.chMDFe));
    // Series 910 to 969 mark a manifest issued by a person, whose CPF may come padded with zeros
    // to 14 digits. Dropping the first three leaves the CPF: 00011122233344 becomes 11122233344,
    // and the length test below then writes the CPF tag.
    if (doc.size() == 14 && serie >= 910 && serie <= 969)
        doc = doc.substr(3);
    if (doc.size() == 11) {
        g.GravaCampo(fcTexto, "EP07", "CPF", 11, 11, 1, doc, "CPF");
        if (!ValidaNumeroCPF(doc))
            g.GravaAlerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    } else if (doc.size() == 14) {
        g.GravaCampo(fcTexto, "EP07", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
        if (!ValidaNumeroCNPJ(doc))
            g.GravaAlerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    }
    g.GravaCampo(fcTexto, "EP08", "chMDFe", 44, 44, 1, e.chMDFe, "Chave do DFe");
    if (!ValidaChaveAcesso(e.chMDFe))
        g.GravaAlerta("EP08", "chMDFe", "Chave do DFe", "Chave de MDFe inválida");
    // In 3.00 the time carries an offset: the one kept in dhEventoFuso, or else that of the state
    // given by orgao, which is why orgao is worked out first. With an offset, a time such as
    // 2024-01-02T03:04:05-03:00 fills the 25 characters allowed below.
    std::string dh = versao == "3.00"
                         ? DataHoraXMLDaUF(e.dhEvento, ConverteCodigoEmUF(orgao), e.dhEventoFuso)
                         : FormataDataHoraXML(e.dhEvento);
    g.GravaCampo(fcTexto, "EP09", "dhEvento", 1, 25, 1, dh, "Data e Hora do Evento");
    // std::stoi throws on a text without digits, so an empty code is written as 0.
    g.GravaCampo(fcInteiro, "EP10", "tpEvento", 6, 6, 1, std::stoi(codigo.empty() ? "0" : codigo));
    g.GravaCampo(fcInteiro, "EP11", "nSeqEvento", 1, 2, 1, e.nSeqEvento);
    g.GravaGrupo("detEvento versaoEvento=\"" + versao + "\"");
    const TDetEventoMDFe& d = e.detEvento;
    std::string desc = e.ObtemDescricaoEvento();
    // Copied into a string because the closing tag is built from it by concatenation.
    std::string grupo(GrupoDoEventoMDFe(e.tpEvento));
    if (!grupo.empty()) {
        g.GravaGrupo(grupo);
        bool dfe = e.tpEvento == tevInclusaoDFe;
        g.GravaCampo(fcTexto, dfe ? "HP02" : "EP02", "descEvento", 5, 12, 1, desc);
        switch (e.tpEvento) {
            case tevCancelamento:
                g.GravaCampo(fcTexto, "EP03", "nProt", 15, 15, 1, d.nProt);
                g.GravaCampo(fcTexto, "EP04", "xJust", 15, 255, 1, d.xJust);
                break;
            case tevEncerramento:
                g.GravaCampo(fcTexto, "EP03", "nProt", 15, 15, 1, d.nProt);
                g.GravaCampo(fcData, "EP04", "dtEnc", 10, 10, 1, d.dtEnc);
                g.GravaCampo(fcInteiro, "EP05", "cUF", 2, 2, 1, d.cUF);
                g.GravaCampo(fcInteiro, "EP06", "cMun", 7, 7, 1, d.cMun);
                break;
            case tevInclusaoCondutor:
                g.GravaGrupo("condutor");
                g.GravaCampo(fcTexto, "EP04", "xNome", 1, 60, 1, d.xNome);
                g.GravaCampo(fcTexto, "EP05", "CPF", 11, 11, 1, d.CPF);
                g.GravaGrupo("/condutor");
                break;
            case tevInclusaoDFe:
                g.GravaCampo(fcTexto, "HP03", "nProt", 15, 15, 1, d.nProt);
                g.GravaCampo(fcInteiro, "HP04", "cMunCarrega", 7, 7, 1, d.cMunCarrega);
                g.GravaCampo(fcTexto, "HP05", "xMunCarrega", 2, 60, 1, d.xMunCarrega);
                for (const TInfDocEventoMDFe& i : d.infDoc) {
                    g.GravaGrupo("infDoc");
                    g.GravaCampo(fcInteiro, "HP07", "cMunDescarga", 7, 7, 1, i.cMunDescarga);
                    g.GravaCampo(fcTexto, "HP08", "xMunDescarga", 2, 60, 1, i.xMunDescarga);
                    g.GravaCampo(fcTexto, "HP09", "chNFe", 44, 44, 1, i.chNFe);
                    g.GravaGrupo("/infDoc");
                }
                break;
            default:
                break;
        }
        g.GravaGrupo("/" + grupo);
    }
    g.GravaGrupo("/detEvento");
    g.GravaGrupo("/infEvento");
    g.GravaGrupo("/eventoMDFe");
    // The XML is complete even when alerts make this false; only a bad index returns without text.
    return g.ListaDeAlertas.empty();
}

// A text may hold the event, the answer or both, and finding either root gives true. Any standard
// exception on the way ends in false, with the fields read up to then left in place.
bool TRetEventoMDFe::LeXML() {
    try {
        bool achou = false;
        const std::string& texto = Leitor.Arquivo();
        Leitor.AtribuiGrupo(texto);
        std::string_view evento = Leitor.ExtraiGrupo(1, "eventoMDFe");
        if (!evento.empty() && !Leitor.ExtraiGrupo(2, "infEvento").empty()) {
            achou = true;
            TInfEventoMDFe& e = InfEvento;
            e.Id = Leitor.LeAtributo("Id", "infEvento");
            e.cOrgao = I(Leitor, "cOrgao");
            e.tpAmb = Amb(Leitor);
            e.CNPJ = T(Leitor, "CNPJ");
            // The CNPJ field holds whichever document the issuer has. GeraXML tells them apart
            // again by the number of digits.
            if (e.CNPJ.empty())
                e.CNPJ = T(Leitor, "CPF");
            e.chMDFe = T(Leitor, "chMDFe");
            e.dhEvento = DH(Leitor, "dhEvento");
            // The offset is kept beside the time so that GeraXML can write the event again with
            // the same one.
            e.dhEventoFuso = Leitor.LeFusoHorario("dhEvento");
            bool ok = false;
            e.tpEvento = TextoParaTipoEventoMDFe(ok, T(Leitor, "tpEvento"));
            e.nSeqEvento = I(Leitor, "nSeqEvento");
            // From here the fields come from detEvento, so the CPF read below is the driver's and
            // not the issuer's. The fields of the different event types are all asked for,
            // whatever tpEvento says.
            if (!Leitor.ExtraiGrupo(3, "detEvento").empty()) {
                e.versaoEvento = Leitor.LeAtributo("versaoEvento", "detEvento");
                TDetEventoMDFe& d = e.detEvento;
                d.descEvento = T(Leitor, "descEvento");
                d.nProt = T(Leitor, "nProt");
                d.dtEnc = Leitor.LeCampo(fcData, "dtEnc").DataHora();
                d.cUF = I(Leitor, "cUF");
                d.cMun = I(Leitor, "cMun");
                d.xJust = T(Leitor, "xJust");
                d.xNome = T(Leitor, "xNome");
                d.CPF = T(Leitor, "CPF");
                d.cMunCarrega = I(Leitor, "cMunCarrega");
                d.xMunCarrega = T(Leitor, "xMunCarrega");
                std::string det(Leitor.Grupo());
                // Each round starts one character after the last opening tag, so the search goes
                // on to the next infDoc. Without the increment it would find the same one for
                // ever.
                for (size_t p = 0; (p = det.find("<infDoc>", p)) != std::string::npos; ++p) {
                    // A reader of its own for each document leaves the group of Leitor where it
                    // is.
                    TLeitor l;
                    l.AtribuiArquivo(ElementoDFe(std::string_view(det).substr(p), "infDoc"));
                    l.AtribuiGrupo(l.Arquivo());
                    d.infDoc.push_back({I(l, "cMunDescarga"), T(l, "xMunDescarga"), T(l, "chNFe")});
                }
            }
            LeAssinaturaDFe(evento, signature);
        }
        std::string_view ret;
        // The reader still stands inside the event, so it is set back to the whole text before
        // each root is tried. The first root found also gives the version.
        for (std::string_view raiz : {"retEnvEvento", "retEventoMDFe"}) {
            Leitor.AtribuiGrupo(texto);
            ret = Leitor.ExtraiGrupo(1, raiz);
            if (!ret.empty()) {
                versao = Leitor.LeAtributo("versao", raiz);
                break;
            }
        }
        // With no answer in the text the result rests on the event: an eventoMDFe alone gives true
        // and leaves retEvento untouched.
        if (ret.empty())
            return achou;
        retEvento = LeResultadosEventoDFe<TRetInfEventoMDFe>(ret, "chMDFe",
                                                             &TRetInfEventoMDFe::chMDFe,
                                                             &TRetInfEventoMDFe::XMLEvento,
                                                             TextoParaTipoEventoMDFe);
        // The last result speaks for the whole answer in the summary fields.
        if (!retEvento.empty()) {
            tpAmb = retEvento.back().tpAmb;
            cStat = retEvento.back().cStat;
            xMotivo = retEvento.back().xMotivo;
            verAplic = retEvento.back().verAplic;
        }
        // Once an answer root was found retEvento has at least one item, so its first element can
        // be read. The blank item is added after the copy above and does not overwrite the summary
        // fields.
        if (retEvento.empty())
            retEvento.emplace_back();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zx::fiscal::mdfe
