// The part of infCte that depends on the CT-e type: infCTeNorm with the modal groups,
// infCteComp and infCteAnu.
#include <cstdio>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {

namespace {

// Turns the part of a CT-e model that depends on its type into XML groups, written in sequence
// through the shared Gerador. GeraInfCTeNorm drives the work: it opens infCTeNorm, picks the
// groups by document kind (OS_), version (V_), service and modal, and closes it, while infCteComp
// and infCteAnu have methods of their own outside that path. Nesting comes purely from call order,
// so a helper relies on its caller having opened the parent group, and each opening GravaGrupo
// needs its "/name" counterpart. Bad content and excess counts are reported through Invalido,
// Limite and Chave44, and writing carries on afterwards.
constexpr int kBrasilNorm = 1058;
// Also serves as the alert description for CT-e keys in GeraInfCTeNorm, GeraInfCteSub,
// GeraInfCteComp and GeraInfCteAnu, so rewording it changes the alerts of those groups as well as
// those of the NF-e lists.
const char* kChaveNFe = "Chave de acesso das NF-e referenciadas";
// Shared by the seal fields of cargo units, transport units, road and containers; GeraAquav also
// passes it to Limite as the description of the seal count.
const char* kLacres = "Número dos Lacres";
const char* kQtdRat = "Quantidade Rateada";
const char* kUF = "Código do UF (Unidade da Federação)";

// Builds a field id from a number, for groups whose ids are computed from a base. It yields "#"
// and exactly three digits, padded with zeros: 279 gives '2', '7', '9' and so "#279", while 5
// gives "#005". Thousands are dropped by the modulo, so the argument has to stay within 0 to 999.
std::string Id3Norm(int n) {
    return {'#', static_cast<char>('0' + n / 100 % 10), static_cast<char>('0' + n / 10 % 10),
            static_cast<char>('0' + n % 10)};
}

}  // namespace

// The calls below fix the order of the child groups, and an XML layout of this kind is a sequence,
// so moving a call changes the document's structure even though the content stays the same. Which
// groups appear depends on OS_ and V_ first, then on tpServ and modal.
void TCTeW::GeraInfCTeNorm() {
    TCTe& c = *CTe;
    TGerador& g = Gerador;
    g.GravaGrupo("infCTeNorm", "#252");
    // The CT-e OS of 3.00 describes a service, not a cargo, so it gets infServico, infDocRef and
    // seg. An OS document of an earlier version falls into the other branch and is written with
    // infCarga like an ordinary CT-e.
    if (OS_ && V_ >= 3.0) {
        GeraInfServico();
        GeraInfDocRef();
        GeraSeg();
    } else {
        GeraInfCarga();
        // Intermediary and multimodal services carry no infDoc group at all. For the other
        // services GeraInfDoc opens the group even if its three lists are empty.
        if (c.ide.tpServ != tsIntermediario && c.ide.tpServ != tsMultimodal)
            GeraInfDoc();
        // The test sits here because GeraDocAnt opens docAnt unconditionally; calling it with no
        // emitters would leave an empty group.
        if (!c.infCTeNorm.docAnt.emiDocAnt.empty())
            GeraDocAnt();
        // In this branch insurance belongs to 2.00 only. The 3.00 layout keeps seg for the OS
        // document above, and for multimodal transport inside GeraMultimodal.
        if (V_ == 2.0)
            GeraSeg();
    }
    // An ordinary CT-e gets infModal whatever its modal. An OS document gets it only for road
    // transport that is not a transport of valuables, which is why GeraInfModal needs to test OS_
    // in its road case alone.
    if (!OS_ || (c.ide.modal == mtRodoviario && c.ide.tpServ != tsTranspValores))
        GeraInfModal();
    if (!OS_) {
        // In 2.00 dangerous goods are a direct child of infCTeNorm. In 3.00 they are written only
        // from GeraAereo, inside the air group, so the list is not output for the other modals.
        if (V_ == 2.0)
            GeraPeri(false);
        GeraVeicNovos();
        GeraCobr();
        GeraInfCteSub();
        if (V_ >= 3.0)
            GeraInfGlobalizado();
        if (V_ >= 3.0)
            GeraInfServVinc();
    } else {
        // The OS order differs from the ordinary one: substitution comes first, then the cancelled
        // key, then billing, whereas an ordinary CT-e writes billing before substitution. The two
        // branches therefore cannot share these calls.
        GeraInfCteSub();
        // Only a transport of valuables refers to a cancelled CT-e. The key is passed with 0
        // occurrences, where the other Chave44 calls of the infCTeNorm groups pass 1.
        if (c.ide.tpServ == tsTranspValores)
            Chave44(fcDigitos, "#", "refCTeCanc", c.infCTeNorm.refCTeCanc, 0, "Chave do CTe",
                    kChaveNFe);
        GeraCobr();
    }
    g.GravaGrupo("/infCTeNorm");
}

// Describes the service of an OS document, the counterpart of GeraInfCarga. There is a single
// quantity here and not a list, so no count has to be limited.
void TCTeW::GeraInfServico() {
    const TinfServico& s = CTe->infCTeNorm.infServico;
    TGerador& g = Gerador;
    g.GravaGrupo("infServico", "#132");
    g.GravaCampo(fcTexto, "#133", "xDescServ", 1, 30, 1, s.xDescServ, "Descrição do Serviço");
    // The quantity is optional: with zero or a negative value the whole infQ group is left out,
    // not written with a zero inside.
    if (s.qCarga > Currency()) {
        g.GravaGrupo("infQ", "#134");
        g.GravaCampo(fcDecimal4, "#135", "qCarga", 1, 15, 1, s.qCarga, "Quantidade de Carga");
        g.GravaGrupo("/infQ");
    }
    g.GravaGrupo("/infServico");
}

// Writes one infDocRef per referenced document directly under infCTeNorm, with no enclosing list
// element, so an empty list produces no output.
void TCTeW::GeraInfDocRef() {
    const auto& lista = CTe->infCTeNorm.infDocRef;
    TGerador& g = Gerador;
    for (const TinfDocRefCollectionItem& d : lista) {
        g.GravaGrupo("infDocRef", "#136");
        g.GravaCampo(fcDigitos, "#137", "nDoc", 1, 20, 1, SoDigitos(d.nDoc), "Número da Nota Fiscal");
        g.GravaCampo(fcTexto, "#138", "serie", 1, 3, 0, d.serie, "Série do Documento Fiscal");
        g.GravaCampo(fcTexto, "#139", "subserie", 1, 3, 0, d.subserie, "Série do Documento Fiscal");
        g.GravaCampo(fcData, "#140", "dEmi", 10, 10, 1, d.dEmi, "Data de emissão");
        g.GravaCampo(fcDecimal2, "#141", "vDoc", 1, 15, 0, d.vDoc, "Valor Total do DF-e");
        g.GravaGrupo("/infDocRef");
    }
    // The count is examined after the loop, so with 991 documents all 991 are written and the
    // excess is only reported. The other Limite calls follow the same pattern.
    Limite(lista.Count(), 990, "#136", "infDocRef", "Informações de quantidades da Carga");
}

// Writes the cargo of documents that are not 3.00 OS. The group and its value and product fields
// are written unconditionally; the quantities follow as one infQ per measure, for instance one by
// weight and another by volume.
void TCTeW::GeraInfCarga() {
    const TInfCarga& c = CTe->infCTeNorm.infCarga;
    TGerador& g = Gerador;
    g.GravaGrupo("infCarga", "#253");
    g.GravaCampo(fcDecimal2, "#254", "vCarga", 1, 15, 1, c.vCarga, "Valor total da mercadoria");
    g.GravaCampo(fcTexto, "#255", "proPred", 1, 60, 1, c.proPred, "Produto predominante");
    g.GravaCampo(fcTexto, "#256", "xOutCat", 1, 30, 0, c.xOutCat, "Outras características da carga");
    for (const TInfQCollectionItem& q : c.infQ) {
        g.GravaGrupo("infQ", "#257");
        g.GravaCampo(fcTexto, "#258", "cUnid", 2, 2, 1, UnidadeMedidaCargaParaTexto(q.cUnid),
                     "Código da unidade de medida");
        g.GravaCampo(fcTexto, "#259", "tpMed", 1, 20, 1, q.tpMed, "Tipo da Medida");
        g.GravaCampo(fcDecimal4, "#260", "qCarga", 1, 15, 1, q.qCarga, "Quantidade");
        g.GravaGrupo("/infQ");
    }
    Limite(c.infQ.Count(), 990, "#257", "infQ", "Informações de quantidades da Carga");
    // The value declared for endorsement exists from 3.00 on and has to follow the infQ list, so
    // it cannot be moved up beside vCarga.
    if (V_ >= 3.0)
        g.GravaCampo(fcDecimal2, "#250", "vCargaAverb", 1, 15, 0, c.vCargaAverb,
                     "Valor total da mercadoria");
    g.GravaGrupo("/infCarga");
}

// Writes one cargo unit with its seals, using the six ids from id to id + 5. GeraUnidades calls it
// both for units inside a transport unit and for loose ones, and the base id tells the two places
// apart. Adding a field here with a new id shifts the numbering that GeraUnidades relies on.
void TCTeW::GeraUnidadeCarga(const TinfUnidCargaCollectionItem& u, int id) {
    TGerador& g = Gerador;
    g.GravaGrupo("infUnidCarga", Id3Norm(id));
    g.GravaCampo(fcTexto, Id3Norm(id + 1), "tpUnidCarga", 1, 1, 1,
                 TipoUnidadeCargaParaTexto(u.tpUnidCarga), "Tipo de Unidade de Carga");
    g.GravaCampo(fcTexto, Id3Norm(id + 2), "idUnidCarga", 1, 20, 1, u.idUnidCarga,
                 "Identificação da Unidade de Carga");
    // Each seal gets its own lacUnidCarga group holding a single nLacre, so a unit with two seals
    // yields two groups, both with the same pair of ids.
    for (const TLacreCollectionItem& l : u.lacUnidCarga) {
        g.GravaGrupo("lacUnidCarga", Id3Norm(id + 3));
        g.GravaCampo(fcTexto, Id3Norm(id + 4), "nLacre", 1, 20, 1, l.nLacre, kLacres);
        g.GravaGrupo("/lacUnidCarga");
    }
    g.GravaCampo(fcDecimal2, Id3Norm(id + 5), "qtdRat", 1, 5, 0, u.qtdRat, kQtdRat);
    g.GravaGrupo("/infUnidCarga");
}

// Shared by infNF, infNFe and infOutros, whose unit blocks have the same shape but different
// numbering. It uses 18 consecutive ids: id to id + 4 for the transport unit and its seals, id + 5
// to id + 10 for the cargo units inside it, id + 11 for its apportioned quantity, and id + 12 to
// id + 17 for loose cargo units. With 279 it ends at 296, just before infNFe at 297; with 301 it
// ends at 318; with 326 it ends at 343, just before docAnt.
void TCTeW::GeraUnidades(const TColecaoCTe<TinfUnidTranspCollectionItem>& transp,
                         const TColecaoCTe<TinfUnidCargaCollectionItem>& carga, int id) {
    TGerador& g = Gerador;
    for (const TinfUnidTranspCollectionItem& t : transp) {
        g.GravaGrupo("infUnidTransp", Id3Norm(id));
        g.GravaCampo(fcTexto, Id3Norm(id + 1), "tpUnidTransp", 1, 1, 1,
                     TipoUnidadeTransporteParaTexto(t.tpUnidTransp),
                     "Tipo de Unidade de Transporte");
        g.GravaCampo(fcTexto, Id3Norm(id + 2), "idUnidTransp", 1, 20, 1, t.idUnidTransp,
                     "Identificação da Unidade de Transporte");
        for (const TLacreCollectionItem& l : t.lacUnidTransp) {
            g.GravaGrupo("lacUnidTransp", Id3Norm(id + 3));
            g.GravaCampo(fcTexto, Id3Norm(id + 4), "nLacre", 1, 20, 1, l.nLacre, kLacres);
            g.GravaGrupo("/lacUnidTransp");
        }
        // Nested units are written before the transport unit's own qtdRat, which closes the
        // group's content. Their base is id + 5, so for an infNF (279) they run from "#284" to
        // "#289" and qtdRat is "#290".
        for (const TinfUnidCargaCollectionItem& u : t.infUnidCarga)
            GeraUnidadeCarga(u, id + 5);
        g.GravaCampo(fcDecimal2, Id3Norm(id + 11), "qtdRat", 1, 5, 0, t.qtdRat, kQtdRat);
        g.GravaGrupo("/infUnidTransp");
    }
    // Loose cargo units are those not tied to a transport unit. They are siblings of
    // infUnidTransp, not children, so this loop has to stay outside the one above.
    for (const TinfUnidCargaCollectionItem& u : carga)
        GeraUnidadeCarga(u, id + 12);
}

// Writes the documents that cover the cargo: paper invoices, electronic invoices and other
// documents, in that order. The three lists are independent and each one is limited to 990 entries
// on its own; nothing here makes them exclude one another.
void TCTeW::GeraInfDoc() {
    const TInfDoc& d = CTe->infCTeNorm.infDoc;
    TGerador& g = Gerador;
    g.GravaGrupo("infDoc", "#261");
    for (const TInfNFCollectionItem& n : d.infNF) {
        g.GravaGrupo("infNF", "#262");
        g.GravaCampo(fcTexto, "#263", "nRoma", 1, 20, 0, n.nRoma, "Numero do Romaneio");
        g.GravaCampo(fcTexto, "#264", "nPed", 1, 20, 0, n.nPed, "Numero do Pedido");
        g.GravaCampo(fcTexto, "#265", "mod", 2, 2, 1, ModeloNFReferenciadaParaTexto(n.mod), "Modelo");
        g.GravaCampo(fcTexto, "#266", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
        // The number goes through SoDigitos first, so punctuation typed into it, as in "12.345",
        // does not reach the field: "12345" is written.
        g.GravaCampo(fcDigitos, "#267", "nDoc", 1, 20, 1, SoDigitos(n.nDoc), "Número da Nota Fiscal");
        g.GravaCampo(fcData, "#268", "dEmi", 10, 10, 1, n.dEmi, "Data de emissão");
        g.GravaCampo(fcDecimal2, "#269", "vBC", 1, 15, 1, n.vBC, "BC do ICMS");
        g.GravaCampo(fcDecimal2, "#270", "vICMS", 1, 15, 1, n.vICMS, "Valor do ICMS");
        g.GravaCampo(fcDecimal2, "#271", "vBCST", 1, 15, 1, n.vBCST, "Valor da BC do ICMS ST");
        g.GravaCampo(fcDecimal2, "#272", "vST", 1, 15, 1, n.vST,
                     "Valor TOTAL Icms substituição Tributária");
        g.GravaCampo(fcDecimal2, "#273", "vProd", 1, 15, 1, n.vProd,
                     "Valor Total Bruto dos Produtos ou Serviços");
        g.GravaCampo(fcDecimal2, "#274", "vNF", 1, 15, 1, n.vNF, "Valor Total do DF-e");
        g.GravaCampo(fcInteiro, "#275", "nCFOP", 4, 4, 1, n.nCFOP, "CFOP");
        g.GravaCampo(fcDecimal3, "#276", "nPeso", 1, 15, 0, n.nPeso, "Peso");
        g.GravaCampo(fcTexto, "#277", "PIN", 2, 9, 0, n.PIN, "Inscrição na SUFRAMA");
        // The PIN is optional, so a blank one is not checked, and a filled one is checked only if
        // ValidarInscricoes is on. The field has already been written at this point; the alert
        // does not hold it back.
        if (Opcoes.ValidarInscricoes && !Apara(n.PIN).empty() && !ValidaInscricaoSuframa(n.PIN))
            Invalido("#277", "PIN", "Inscrição na SUFRAMA");
        g.GravaCampo(fcData, "#278", "dPrev", 10, 10, 0, n.dPrev, "Data prevista de entrega");
        // 279 is the first id after dPrev ("#278"). The base must change together with the ids of
        // the fields above, since GeraUnidades derives all its ids from it.
        GeraUnidades(n.infUnidTransp, n.infUnidCarga, 279);
        g.GravaGrupo("/infNF");
    }
    Limite(d.infNF.Count(), 990, "#262", "infNF", "Informações da Nota Fiscal");
    for (const TInfNFeCollectionItem& n : d.infNFe) {
        g.GravaGrupo("infNFe", "#297");
        // An electronic invoice is identified by its access key alone, so it needs none of the
        // number, series and value fields that infNF carries.
        Chave44(fcDigitos, "#298", "chave", n.chave, 1, kChaveNFe, kChaveNFe);
        g.GravaCampo(fcTexto, "#299", "PIN", 2, 9, 0, n.PIN, "Inscrição na SUFRAMA");
        if (Opcoes.ValidarInscricoes && !Apara(n.PIN).empty() && !ValidaInscricaoSuframa(n.PIN))
            Invalido("#299", "PIN", "Inscrição na SUFRAMA");
        g.GravaCampo(fcData, "#300", "dPrev", 10, 10, 0, n.dPrev, "Data prevista de entrega");
        GeraUnidades(n.infUnidTransp, n.infUnidCarga, 301);
        g.GravaGrupo("/infNFe");
    }
    Limite(d.infNFe.Count(), 990, "#297", "infNFe", "Informações da Nota Fiscal Eletrônica");
    for (const TInfOutrosCollectionItem& o : d.infOutros) {
        g.GravaGrupo("infOutros", "#319");
        g.GravaCampo(fcTexto, "#320", "tpDoc", 2, 2, 1, TipoDocumentoOutrosCTeParaTexto(o.tpDoc),
                     "Tipo de documento originário");
        g.GravaCampo(fcTexto, "#321", "descOutros", 1, 100, 0, o.descOutros, "Descrição");
        g.GravaCampo(fcTexto, "#322", "nDoc", 1, 20, 0, o.nDoc, "Número");
        g.GravaCampo(fcData, "#323", "dEmi", 10, 10, 0, o.dEmi, "Data de emissão");
        g.GravaCampo(fcDecimal2, "#324", "vDocFisc", 1, 15, 0, o.vDocFisc, "Valor do documento");
        g.GravaCampo(fcData, "#325", "dPrev", 10, 10, 0, o.dPrev, "Data prevista de entrega");
        GeraUnidades(o.infUnidTransp, o.infUnidCarga, 326);
        g.GravaGrupo("/infOutros");
    }
    Limite(d.infOutros.Count(), 990, "#319", "infOutros", "informações dos demais documentos");
    g.GravaGrupo("/infDoc");
}

// Writes the documents of earlier carriers on four levels: docAnt, then each emitter, then its
// idDocAnt sets, then the paper and electronic documents of each set. It expects at least one
// emitter, which GeraInfCTeNorm checks before the call.
void TCTeW::GeraDocAnt() {
    const TDocAnt& d = CTe->infCTeNorm.docAnt;
    TGerador& g = Gerador;
    g.GravaGrupo("docAnt", "#344");
    for (const TEmiDocAntCollectionItem& e : d.emiDocAnt) {
        g.GravaGrupo("emiDocAnt", "#345");
        // Two ids are passed because the emitter can be a company or a person: the registration is
        // either a CNPJ of 14 digits or a CPF of 11.
        g.GravaCampoCNPJCPF("#346", "#347", e.CNPJCPF, true, true);
        // The emitter's UF goes along because a state registration can only be judged by the rules
        // of its own state. Unlike the vehicle owner in GeraRodo, there is no test for a blank IE
        // before the call.
        GeraIE("#348", e.IE, 2, 1, e.UF);
        g.GravaCampo(fcTexto, "#349", "UF", 2, 2, 1, e.UF, "Sigla da UF");
        // UF codes are checked whatever Opcoes says; ValidarInscricoes governs registrations only.
        if (!ValidaSiglaUF(e.UF))
            Invalido("#349", "UF", "Sigla da UF");
        g.GravaCampo(fcTexto, "#350", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
        for (const TIdDocAntCollectionItem& id : e.idDocAnt) {
            g.GravaGrupo("idDocAnt", "#351");
            for (const TIdDocAntPapCollectionItem& p : id.idDocAntPap) {
                g.GravaGrupo("idDocAntPap", "#352");
                g.GravaCampo(fcTexto, "#353", "tpDoc", 2, 2, 1,
                             TipoDocumentoAnteriorCTeParaTexto(p.tpDoc), "Tipo do Documento Fiscal");
                g.GravaCampo(fcTexto, "#354", "serie", 1, 3, 1, p.serie, "Série do Documento Fiscal");
                g.GravaCampo(fcTexto, "#355", "subser", 1, 2, 0, p.subser,
                             "Série do Documento Fiscal");
                g.GravaCampo(fcTexto, "#356", "nDoc", 1, 30, 1, p.nDoc, "Número do Documento Fiscal");
                g.GravaCampo(fcData, "#357", "dEmi", 10, 10, 1, p.dEmi, "Data de emissão");
                g.GravaGrupo("/idDocAntPap");
            }
            Limite(id.idDocAntPap.Count(), 990, "#352", "idDocAntPap",
                   "Documentos de transporte anterior de Papel");
            for (const TIdDocAntEleCollectionItem& el : id.idDocAntEle) {
                g.GravaGrupo("idDocAntEle", "#358");
                // The version changes both the tag and the model field it is read from: 3.00
                // writes el.chCTe as chCTe, earlier versions write el.chave as chave. Whoever
                // fills the model must set the field that matches the version.
                if (V_ >= 3.0)
                    Chave44(fcTexto, "#359", "chCTe", el.chCTe, 1, "Chave do CTe",
                            "Chave de acesso do CT-e referenciado");
                else
                    Chave44(fcTexto, "#359", "chave", el.chave, 1, "Chave do CTe",
                            "Chave de acesso do CT-e referenciado");
                g.GravaGrupo("/idDocAntEle");
            }
            Limite(id.idDocAntEle.Count(), 990, "#358", "idDocAntEle",
                   "Documentos de transporte anterior eletrônicos");
            g.GravaGrupo("/idDocAnt");
        }
        // An emitter may have at most two idDocAnt sets. This limit passes its own text for the
        // maximum, "02", where the other calls leave that argument at its default.
        Limite(e.idDocAnt.Count(), 2, "#351", "idDocAnt", "Documentos de transporte anterior",
               "02");
        g.GravaGrupo("/emiDocAnt");
    }
    Limite(d.emiDocAnt.Count(), 990, "#345", "emiDocAnt", "Emissor do documento anterior");
    g.GravaGrupo("/docAnt");
}

// Writes one seg group per policy directly under infCTeNorm. It is reached for OS documents of
// 3.00 and for any document of 2.00, and OS_ decides how much of the policy is shown.
void TCTeW::GeraSeg() {
    const auto& lista = CTe->infCTeNorm.seg;
    TGerador& g = Gerador;
    for (const TSegCollectionItem& s : lista) {
        g.GravaGrupo("seg", "#360");
        g.GravaCampo(fcTexto, "#361", "respSeg", 1, 1, 1, ResponsavelSeguroCTeParaTexto(s.respSeg),
                     "Responsável pelo Seguro");
        g.GravaCampo(fcTexto, "#362", "xSeg", 1, 30, 0, s.xSeg, "Nome da Seguradora");
        g.GravaCampo(fcTexto, "#363", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
        // In an OS document the policy stops at its number; the endorsement number and the
        // endorsed cargo value belong to cargo transport and are written only for an ordinary
        // CT-e.
        if (!OS_) {
            g.GravaCampo(fcTexto, "#364", "nAver", 1, 20, 0, s.nAver, "Número da Averbação");
            g.GravaCampo(fcDecimal2, "#365", "vCarga", 1, 15, 0, s.vCarga,
                         "Valor da mercadoria para efeito de averbação");
        }
        g.GravaGrupo("/seg");
    }
    Limite(lista.Count(), 990, "#360", "seg", "Informações de seguro da carga");
}

// Wraps the group of the one modal chosen in ide.modal. The model holds data for every modal side
// by side, but only the chosen one is written. Field ids start again at "#01" inside each modal,
// so an id such as "#05" has a meaning only together with its modal.
void TCTeW::GeraInfModal() {
    const TIde& i = CTe->ide;
    TGerador& g = Gerador;
    // The version attribute is passed as part of the group name, which is why the closing call
    // uses the bare "/infModal". The modal's version is looked up from the layout version and the
    // modal together, since a modal schema is versioned apart from the main layout.
    g.GravaGrupo("infModal versaoModal=\"" + std::string(VersaoModalCTeParaTexto(VersaoDF, i.modal)) +
                     "\"",
                 "#366");
    // There is no default branch: a modal not listed here would leave infModal open and closed
    // with nothing inside. A new modal needs a case here as well as its own method.
    switch (i.modal) {
        case mtRodoviario:
            if (OS_)
                GeraRodoOS();
            else
                GeraRodo();
            break;
        case mtAereo:
            GeraAereo();
            break;
        case mtAquaviario:
            GeraAquav();
            break;
        case mtFerroviario:
            GeraFerrov();
            break;
        case mtDutoviario:
            GeraDuto();
            break;
        case mtMultimodal:
            GeraMultimodal();
            break;
    }
    g.GravaGrupo("/infModal");
}

// Writes the road group of an ordinary CT-e. From 3.00 on it holds just the carrier's RNTRC and
// the collection orders; the remaining fields, tolls, vehicles, seals and drivers appear only in
// earlier versions.
void TCTeW::GeraRodo() {
    const TRodo& r = CTe->infCTeNorm.rodo;
    TGerador& g = Gerador;
    const char* kRNTRC = "Registro Nacional de Transportadores Rodoviários de Carga";
    g.GravaGrupo("rodo", "#01");
    // RNTRC is either 8 digits or the word "ISENTO", which has 6 letters, hence the two sets of
    // lengths. The word must bypass SoDigitos, which would strip it to nothing. Case matters in
    // the comparison, while surrounding blanks do not.
    if (Apara(r.RNTRC) != "ISENTO")
        g.GravaCampo(fcTexto, "#02", "RNTRC", 8, 8, 1, SoDigitos(r.RNTRC), kRNTRC);
    else
        g.GravaCampo(fcTexto, "#02", "RNTRC", 6, 6, 1, r.RNTRC, kRNTRC);
    if (V_ < 3.0) {
        g.GravaCampo(fcData, "#03", "dPrev", 10, 10, 1, r.dPrev, "Data prevista de entrega");
        g.GravaCampo(fcTexto, "#04", "lota", 1, 1, 1, LotacaoCTeParaTexto(r.lota),
                     "Indicador de lotação");
        g.GravaCampo(fcTexto, "#05", "CIOT", 12, 12, 0, r.CIOT,
                     "Código Identificador da Operação de Transporte");
    }
    // Collection orders exist in both layouts, so this loop stands between the two blocks for
    // earlier versions; merging those blocks would move occ out of its place.
    for (const TOccCollectionItem& o : r.occ) {
        g.GravaGrupo("occ", "#06");
        g.GravaCampo(fcTexto, "#07", "serie", 1, 3, 0, o.serie, "Série do Documento Fiscal");
        g.GravaCampo(fcInteiro, "#08", "nOcc", 1, 6, 1, o.nOcc, "Número da Ordem de Coleta");
        g.GravaCampo(fcData, "#09", "dEmi", 10, 10, 1, o.dEmi, "Data de emissão");
        g.GravaGrupo("emiOcc", "#10");
        g.GravaCampoCNPJ("#11", o.emiOcc.CNPJ, kBrasilNorm, true);
        g.GravaCampo(fcTexto, "#12", "cInt", 1, 10, 0, o.emiOcc.cInt, "Código interno do emitente");
        g.GravaCampo(fcTexto, "#13", "IE", 2, 14, 1, SoDigitos(o.emiOcc.IE), "Inscrição Estadual");
        // The registration check needs both the number and the state, and runs only if the option
        // is on. The UF check a few lines below is not subject to the option.
        if (Opcoes.ValidarInscricoes && !ValidaInscricaoEstadual(o.emiOcc.IE, o.emiOcc.UF))
            Invalido("#13", "IE", "Inscrição Estadual");
        g.GravaCampo(fcTexto, "#14", "UF", 2, 2, 1, o.emiOcc.UF, kUF);
        if (!ValidaSiglaUF(o.emiOcc.UF))
            Invalido("#14", "UF", "Sigla da UF");
        g.GravaCampo(fcTexto, "#15", "fone", 7, 12, 0, SoDigitos(o.emiOcc.fone), "Telefone");
        g.GravaGrupo("/emiOcc");
        g.GravaGrupo("/occ");
    }
    Limite(r.occ.Count(), 10, "#06", "occ", "Ordens de Coleta associados");
    if (V_ < 3.0) {
        for (const TValePedCollectionItem& v : r.valePed) {
            g.GravaGrupo("valePed", "#16");
            g.GravaCampo(fcTexto, "#17", "CNPJForn", 14, 14, 1, v.CNPJForn, "CNPJ(MF)");
            g.GravaCampo(fcTexto, "#18", "nCompra", 1, 20, 1, v.nCompra,
                         "Número do Comprovante de Compra");
            g.GravaCampo(fcTexto, "#19", "CNPJPg", 14, 14, 0, v.CNPJPg, "CNPJ(MF)");
            g.GravaCampo(fcDecimal2, "#20", "vValePed", 1, 15, 1, v.vValePed,
                         "Valor do Vale-Pedagio");
            g.GravaGrupo("/valePed");
        }
        Limite(r.valePed.Count(), 990, "#16", "valePed", "Valor do Vale-Pedagio");
        // Vehicles, like the drivers further down, are written only for a full load (ltSim). For a
        // partial load they are skipped without an alert, even if the model lists them.
        if (r.lota == ltSim) {
            for (const TVeicCollectionItem& v : r.veic) {
                g.GravaGrupo("veic", "#21");
                g.GravaCampo(fcTexto, "#22", "cInt", 1, 10, 0, v.cInt, "Código interno do Veículo");
                g.GravaCampo(fcTexto, "#23", "RENAVAM", 9, 11, 1, v.RENAVAM, "RENAVAM");
                g.GravaCampo(fcTexto, "#24", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
                g.GravaCampo(fcInteiro, "#25", "tara", 1, 6, 1, v.tara, "Tara em KG");
                g.GravaCampo(fcInteiro, "#26", "capKG", 1, 6, 1, v.capKG, "Capacidade em KG");
                g.GravaCampo(fcInteiro, "#27", "capM3", 1, 3, 1, v.capM3, "Capacidade em M3");
                g.GravaCampo(fcTexto, "#28", "tpProp", 1, 1, 1,
                             TipoPropriedadeVeiculoCTeParaTexto(v.tpProp), "Tipo de Proprietário");
                g.GravaCampo(fcTexto, "#29", "tpVeic", 1, 1, 1, TipoVeiculoCTeParaTexto(v.tpVeic),
                             "Tipo de Veículo");
                g.GravaCampo(fcTexto, "#30", "tpRod", 2, 2, 1, TipoRodadoParaTexto(v.tpRod),
                             "Tipo de Rodado");
                g.GravaCampo(fcTexto, "#31", "tpCar", 2, 2, 1, TipoCarroceriaParaTexto(v.tpCar),
                             "Tipo de Carroceria");
                g.GravaCampo(fcTexto, "#32", "UF", 2, 2, 1, v.UF, kUF);
                if (!ValidaSiglaUF(v.UF))
                    Invalido("#32", "UF", "Sigla da UF");
                const TProp& p = v.prop;
                // The owner group opens if at least one of registration, RNTRC or name is filled.
                // An owner with only IE or UF filled does not count and is left out.
                if (!Apara(p.CNPJCPF).empty() || !Apara(p.RNTRC).empty() ||
                    !Apara(p.xNome).empty()) {
                    g.GravaGrupo("prop", "#33");
                    g.GravaCampoCNPJCPF("#34", "#35", p.CNPJCPF, true, true);
                    if (Apara(p.RNTRC) != "ISENTO")
                        g.GravaCampo(fcTexto, "#36", "RNTRC", 8, 8, 1, SoDigitos(p.RNTRC), kRNTRC);
                    else
                        g.GravaCampo(fcTexto, "#36", "RNTRC", 6, 6, 1, p.RNTRC, kRNTRC);
                    g.GravaCampo(fcTexto, "#37", "xNome", 2, 60, 1, p.xNome, "Razão Social ou Nome");
                    // The owner's IE is optional: a blank one writes no element, so GeraIE is not
                    // called for it.
                    if (!Apara(p.IE).empty())
                        GeraIE("#38", p.IE, 2, 1, p.UF);
                    g.GravaCampo(fcTexto, "#39", "UF", 2, 2, 1, p.UF, kUF);
                    if (!ValidaSiglaUF(p.UF))
                        Invalido("#39", "UF", "Sigla da UF");
                    g.GravaCampo(fcTexto, "#40", "tpProp", 1, 1, 1, TipoProprietarioParaTexto(p.tpProp),
                                 "Tipo de Proprietário");
                    g.GravaGrupo("/prop");
                }
                g.GravaGrupo("/veic");
            }
            Limite(r.veic.Count(), 4, "#21", "veic", "Veiculos");
        }
        // Seals do not depend on the load type, and they stand between vehicles and drivers. That
        // is why the test for ltSim appears twice instead of enclosing all three lists.
        for (const TLacreCollectionItem& l : r.lacRodo) {
            g.GravaGrupo("lacRodo", "#41");
            g.GravaCampo(fcTexto, "#42", "nLacre", 1, 20, 1, l.nLacre, kLacres);
            g.GravaGrupo("/lacRodo");
        }
        Limite(r.lacRodo.Count(), 990, "#41", "lacRodo", "Grupo de lacres");
        if (r.lota == ltSim) {
            for (const TMotoCollectionItem& m : r.moto) {
                g.GravaGrupo("moto", "#43");
                g.GravaCampo(fcTexto, "#44", "xNome", 2, 60, 1, m.xNome, "Razão Social ou Nome");
                g.GravaCampo(fcTexto, "#45", "CPF", 11, 11, 1, m.CPF, "CPF");
                g.GravaGrupo("/moto");
            }
            Limite(r.moto.Count(), 990, "#43", "moto", "Grupo de lacres");
        }
    }
    g.GravaGrupo("/rodo");
}

// Writes the road group of a CT-e OS: the carrier's authorization, a single optional vehicle with
// its owner, and the charter data for passenger transport.
void TCTeW::GeraRodoOS() {
    const TRodoOS& r = CTe->infCTeNorm.rodoOS;
    TGerador& g = Gerador;
    g.GravaGrupo("rodoOS", "#01");
    // The carrier is identified by TAF or by state registration number, never both, and TAF wins
    // if the model has the two. With neither filled, the NroRegEstadual field is the one passed
    // on, empty. The result is kept because the owner's block needs the same choice.
    bool taf = !r.TAF.empty();
    if (taf)
        g.GravaCampo(fcTexto, "#02", "TAF", 12, 12, 1, r.TAF, "Termo de Autorização de Fretamento");
    else
        g.GravaCampo(fcTexto, "#03", "NroRegEstadual", 25, 25, 1, r.NroRegEstadual,
                     "Número do Registro Estadual");
    // The plate decides whether there is a vehicle: without it the group is skipped along with the
    // owner, even if RENAVAM or owner data are filled.
    if (!Apara(r.veic.placa).empty()) {
        const TVeicOS& v = r.veic;
        g.GravaGrupo("veic", "#04");
        g.GravaCampo(fcTexto, "#05", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
        g.GravaCampo(fcTexto, "#06", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM");
        const TPropOS& p = v.prop;
        if (!Apara(p.CNPJCPF).empty() || !Apara(p.xNome).empty()) {
            g.GravaGrupo("prop", "#07");
            g.GravaCampoCNPJCPF("#08", "#09", p.CNPJCPF, true, true);
            // The choice made for the carrier also selects the owner's field. If the carrier has a
            // TAF the owner's TAF is written, otherwise the owner's state registration number,
            // regardless of which of the two the owner has filled.
            if (taf)
                g.GravaCampo(fcTexto, "#10", "TAF", 12, 12, 1, p.TAF,
                             "Termo de Autorização de Fretamento");
            else
                g.GravaCampo(fcTexto, "#11", "NroRegEstadual", 25, 25, 1, p.NroRegEstadual,
                             "Número do Registro Estadual");
            g.GravaCampo(fcTexto, "#12", "xNome", 2, 60, 1, p.xNome, "Razão Social ou Nome");
            if (!Apara(p.IE).empty())
                GeraIE("#13", p.IE, 2, 1, p.UF);
            g.GravaCampo(fcTexto, "#14", "UF", 2, 2, 1, p.UF, kUF);
            if (!ValidaSiglaUF(p.UF))
                Invalido("#14", "UF", "Sigla da UF");
            g.GravaCampo(fcTexto, "#15", "tpProp", 1, 1, 1, TipoProprietarioParaTexto(p.tpProp),
                         "Tipo de Proprietário");
            g.GravaGrupo("/prop");
        }
        g.GravaCampo(fcTexto, "#16", "UF", 2, 2, 1, v.UF, kUF);
        g.GravaGrupo("/veic");
    }
    const TinfFretamento& f = r.infFretamento;
    // Charter data needs both conditions: the service is passenger transport and a charter type
    // was chosen. tfNenhum stands for no charter, so the group is omitted.
    if (CTe->ide.tpServ == tsTranspPessoas && f.tpFretamento != tfNenhum) {
        g.GravaGrupo("infFretamento", "#17");
        g.GravaCampo(fcTexto, "#18", "tpFretamento", 1, 1, 1, TipoFretamentoCTeParaTexto(f.tpFretamento),
                     "Tipo de Fretamento");
        // Only an occasional charter has a trip moment. A zero value means no date was given and
        // becomes an empty string, so that it is not formatted as a real moment. The length of 25
        // fits a date and time with offset: 10 for the date, 1 for the "T", 8 for the time and 6
        // for an offset such as "-03:00".
        if (f.tpFretamento == tfEventual)
            g.GravaCampo(fcTexto, "#19", "dhViagem", 25, 25, 0,
                         f.dhViagem.valor == 0 ? std::string()
                                               : DataHoraComFuso(f.dhViagem, f.dhViagemFuso),
                         "Data / Hora da Viagem");
        g.GravaGrupo("/infFretamento");
    }
    g.GravaGrupo("/rodoOS");
}

// Writes the air group. The two layouts hold nearly the same parts in a different order: 3.00 puts
// natCarga before the tariff and adds dangerous goods at the end, 2.00 puts the tariff first.
void TCTeW::GeraAereo() {
    TAereo& a = CTe->infCTeNorm.aereo;
    TGerador& g = Gerador;
    // The tariff is identical in both layouts and only its position changes, so it is kept as a
    // local function that each branch calls at its own point. It must run exactly once per
    // document.
    auto tarifa = [&] {
        g.GravaGrupo("tarifa", "#07");
        g.GravaCampo(fcTexto, "#08", "CL", 1, 2, 1, a.tarifa.CL, "Classe");
        g.GravaCampo(fcTexto, "#09", "cTar", 1, 4, 0, a.tarifa.cTar, "Código da Tarifa");
        g.GravaCampo(fcDecimal2, "#10", "vTar", 1, 15, 1, a.tarifa.vTar, "Valor da Tarifa");
        g.GravaGrupo("/tarifa");
    };
    g.GravaGrupo("aereo", "#01");
    g.GravaCampo(fcInteiro, "#02", "nMinu", 9, 9, 0, a.nMinu, "Número da Minuta");
    g.GravaCampo(fcTexto, "#03", "nOCA", 11, 11, 0, a.nOCA,
                 "Número Operacional do Conhecimento Aéreo");
    g.GravaCampo(fcData, "#04", "dPrevAereo", 10, 10, 0, a.dPrevAereo, "Data prevista de entrega");
    if (V_ == 2.0) {
        g.GravaCampo(fcTexto, "#05", "xLAgEmi", 1, 20, 0, a.xLAgEmi, "Identificação do Emissor");
        g.GravaCampo(fcTexto, "#06", "IdT", 1, 14, 0, a.IdT, "Identificação Interna do Tomador");
    }
    const TNatCarga& n = a.natCarga;
    if (V_ >= 3.0) {
        // In 3.00 cIMP is not written, so it does not open the group either: a cargo with cIMP
        // alone gives no natCarga here, whereas in the 2.00 branch it does.
        if (!Apara(n.xDime).empty() || !n.cInfManu.empty()) {
            g.GravaGrupo("natCarga", "#11");
            g.GravaCampo(fcTexto, "#12", "xDime", 5, 14, 0, n.xDime, "Dimensão");
            // Handling codes repeat as plain fields, one cInfManu element for each item, without a
            // group around each. The 3.00 text has two characters; the older branch uses a
            // separate conversion that allows one or two.
            for (const TpInfManuCollectionItem& m : n.cInfManu)
                g.GravaCampo(fcInteiro, "#13", "cInfManu", 2, 2, 0,
                             InfManuseioCTeParaTexto(m.cInfManu), "Informações de Manuseio");
            g.GravaGrupo("/natCarga");
        }
        tarifa();
        // Here dangerous goods become children of aereo, so the call must come before the group is
        // closed.
        GeraPeri(true);
    } else {
        tarifa();
        if (!Apara(n.xDime).empty() || !Apara(n.cIMP).empty() || !n.cInfManu.empty()) {
            g.GravaGrupo("natCarga", "#11");
            g.GravaCampo(fcTexto, "#12", "xDime", 5, 14, 0, n.xDime, "Dimensão");
            for (const TpInfManuCollectionItem& m : n.cInfManu)
                g.GravaCampo(fcInteiro, "#13", "cInfManu", 1, 2, 0,
                             InfManuseioCTeParaTextoV2(m.cInfManu), "Informações de Manuseio");
            g.GravaCampo(fcTexto, "#14", "cIMP", 3, 3, 1, n.cIMP, "Carga Especial");
            g.GravaGrupo("/natCarga");
        }
    }
    g.GravaGrupo("/aereo");
}

// Writes the same list in one of two shapes. Inside aereo (3.00) an item has the number of
// packages and a total with its unit; directly under infCTeNorm (2.00) it has shipping name, risk
// class, packing group and flash point instead. Fields of the shape not chosen are ignored, so an
// item prepared for one layout may be incomplete in the other.
void TCTeW::GeraPeri(bool dentroDoAereo) {
    const auto& lista = CTe->infCTeNorm.peri;
    TGerador& g = Gerador;
    for (const TPeriCollectionItem& p : lista) {
        if (dentroDoAereo) {
            g.GravaGrupo("peri", "#12");
            g.GravaCampo(fcTexto, "#13", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
            g.GravaCampo(fcTexto, "#14", "qTotEmb", 1, 20, 1, p.qTotEmb,
                         "Quantidade Total de Embalagens");
            // The air shape keeps the product quantity and its unit of measure together in
            // infTotAP, while the other shape writes qTotProd directly under peri.
            g.GravaGrupo("infTotAP", "#15");
            g.GravaCampo(fcTexto, "#16", "qTotProd", 1, 20, 1, p.qTotProd,
                         "Quantidade total por produto");
            g.GravaCampo(fcTexto, "#17", "uniAP", 1, 1, 1, UnidadeArtigoPerigosoCTeParaTexto(p.uniAP),
                         "Unidade de Medida");
            g.GravaGrupo("/infTotAP");
        } else {
            g.GravaGrupo("peri", "#369");
            g.GravaCampo(fcTexto, "#370", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
            g.GravaCampo(fcTexto, "#371", "xNomeAE", 1, 150, 1, p.xNomeAE,
                         "Nome apropriado para embarque do produto");
            g.GravaCampo(fcTexto, "#372", "xClaRisco", 1, 40, 1, p.xClaRisco,
                         "Classe e Risco secundário");
            g.GravaCampo(fcTexto, "#373", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
            g.GravaCampo(fcTexto, "#374", "qTotProd", 1, 20, 1, p.qTotProd,
                         "Quantidade total por produto");
            g.GravaCampo(fcTexto, "#375", "qVolTipo", 1, 60, 0, p.qVolTipo,
                         "Quantidade e tipo de volumes");
            g.GravaCampo(fcTexto, "#375", "pontoFulgor", 1, 6, 0, p.pontoFulgor, "Ponto de Fulgor");
        }
        g.GravaGrupo("/peri");
    }
    Limite(lista.Count(), 990, "#369", "peri", "Produtos Perigosos");
}

// Writes the waterway group. 2.00 has extra booking, control and port fields, and the navigation
// type is in both layouts but at different points: before irin in 2.00, at the very end in 3.00.
void TCTeW::GeraAquav() {
    const TAquav& a = CTe->infCTeNorm.aquav;
    TGerador& g = Gerador;
    const bool v2 = V_ == 2.0;
    g.GravaGrupo("aquav", "#01");
    g.GravaCampo(fcDecimal2, "#02", "vPrest", 1, 15, 1, a.vPrest, "Valor da prestação BC do AFRMM");
    g.GravaCampo(fcDecimal2, "#03", "vAFRMM", 1, 15, 1, a.vAFRMM, "Valor da AFRMM");
    if (v2) {
        g.GravaCampo(fcTexto, "#04", "nBooking", 1, 10, 0, a.nBooking, "Número do Booking");
        g.GravaCampo(fcTexto, "#05", "nCtrl", 1, 10, 0, a.nCtrl, "Número de Controle");
    }
    g.GravaCampo(fcTexto, "#06", "xNavio", 1, 60, 1, a.xNavio, "Identificação do Navio");
    for (const TBalsaCollectionItem& b : a.balsa) {
        g.GravaGrupo("balsa", "#07");
        g.GravaCampo(fcTexto, "#08", "xBalsa", 1, 60, 1, b.xBalsa, "Identificador da Balsa");
        g.GravaGrupo("/balsa");
    }
    // A vessel may list up to 3 barges; a fourth is still written and then reported. The seals of
    // a container further down have the same maximum.
    Limite(a.balsa.Count(), 3, "#07", "balsa", "Identificador da Balsa");
    g.GravaCampo(fcTexto, "#09", "nViag", 1, 10, 0, a.nViag, "Número da Viagem");
    g.GravaCampo(fcTexto, "#10", "direc", 1, 1, 1, DirecaoCTeParaTexto(a.direc), "Direção");
    if (v2) {
        g.GravaCampo(fcTexto, "#11", "prtEmb", 1, 60, 0, a.prtEmb, "Porto de Embarque");
        g.GravaCampo(fcTexto, "#12", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo");
        g.GravaCampo(fcTexto, "#13", "prtDest", 1, 60, 0, a.prtDest, "Porto de Destino");
        g.GravaCampo(fcTexto, "#14", "tpNav", 1, 1, 1, TipoNavegacaoParaTexto(a.tpNav),
                     "Tipo de Navegação");
    }
    g.GravaCampo(fcTexto, "#15", "irin", 1, 10, 1, a.irin,
                 "Irin do navio sempre deverá ser informado");
    for (const TdetContCollectionItem& d : a.detCont) {
        g.GravaGrupo("detCont", "#16");
        g.GravaCampo(fcTexto, "#17", "nCont", 1, 20, 1, d.nCont, "Identificação do Container");
        for (const TLacreCollectionItem& l : d.lacre) {
            g.GravaGrupo("lacre", "#18");
            g.GravaCampo(fcTexto, "#19", "nLacre", 1, 20, 1, l.nLacre, kLacres);
            g.GravaGrupo("/lacre");
        }
        Limite(d.lacre.Count(), 3, "#18", "Lacre", kLacres);
        // Documents of a container are optional, so infDoc is opened only if one of its lists has
        // an item. This differs from the main infDoc of GeraInfDoc, which is opened even when
        // empty.
        if (!d.infDoc.infNF.empty() || !d.infDoc.infNFe.empty()) {
            g.GravaGrupo("infDoc", "#20");
            for (const TInfNFAquavCollectionItem& n : d.infDoc.infNF) {
                g.GravaGrupo("infNF", "#21");
                g.GravaCampo(fcTexto, "#22", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
                g.GravaCampo(fcDigitos, "#23", "nDoc", 1, 20, 1, SoDigitos(n.nDoc),
                             "Número da Nota Fiscal");
                g.GravaCampo(fcDecimal2, "#24", "unidRat", 1, 5, 0, n.unidRat, kQtdRat);
                g.GravaGrupo("/infNF");
            }
            Limite(d.infDoc.infNF.Count(), 999, "#21", "infNF", "Informações da Nota Fiscal");
            for (const TInfNFeAquavCollectionItem& n : d.infDoc.infNFe) {
                g.GravaGrupo("infNFe", "#25");
                Chave44(fcTexto, "#26", "chave", n.chave, 1, kChaveNFe, kChaveNFe);
                g.GravaCampo(fcDecimal2, "#27", "unidRat", 1, 5, 0, n.unidRat, kQtdRat);
                g.GravaGrupo("/infNFe");
            }
            Limite(d.infDoc.infNFe.Count(), 999, "#25", "infNFe", "Informações da Nota Fiscal");
            g.GravaGrupo("/infDoc");
        }
        g.GravaGrupo("/detCont");
    }
    Limite(a.detCont.Count(), 999, "#16", "detCont", "Detalhamento dos Containers");
    // Second place for the navigation type. It is passed here with 0 as the occurrence argument,
    // against 1 in the 2.00 block above; the conditions keep the two apart, so tpNav cannot appear
    // twice.
    if (V_ >= 3.0)
        g.GravaCampo(fcTexto, "#28", "tpNav", 1, 1, 0, TipoNavegacaoParaTexto(a.tpNav),
                     "Tipo de Navegação");
    g.GravaGrupo("/aquav");
}

// Writes the railway group. The ids keep the numbering of the older order, so in 3.00 "#08" and
// the ferroEnv ids come out before "#06"; the order of the calls counts, not the ids.
void TCTeW::GeraFerrov() {
    TFerrov& f = CTe->infCTeNorm.ferrov;
    TGerador& g = Gerador;
    // Layout 3.00 moved the freight value and the railways into trafMut and dropped the train
    // and the wagons; 2.00 keeps them at the top of ferrov.
    const bool v3 = V_ >= 3.0;
    g.GravaGrupo("ferrov", "#01");
    g.GravaCampo(fcTexto, "#02", "tpTraf", 1, 1, 1, TipoTrafegoCTeParaTexto(f.tpTraf),
                 "Tipo de Tráfego");
    g.GravaGrupo("trafMut", "#03");
    g.GravaCampo(fcTexto, "#04", "respFat", 1, 1, 1, ResponsavelFaturaCTeParaTexto(f.trafMut.respFat),
                 "Responsável pelo Faturamento");
    g.GravaCampo(fcTexto, "#05", "ferrEmi", 1, 1, 1, ResponsavelFaturaCTeParaTexto(f.trafMut.ferrEmi),
                 "Ferrovia Emitente do CTe");
    // Freight value and railways must be written before trafMut is closed, or they would land at
    // the level of ferrov as in the older layout. The two tests of v3 are opposites, so each
    // document gets them once.
    if (v3) {
        g.GravaCampo(fcDecimal2, "#08", "vFrete", 1, 15, 1, f.vFrete, "Valor Total do Frete");
        GeraFerroEnv();
    }
    g.GravaGrupo("/trafMut");
    g.GravaCampo(fcTexto, "#06", "fluxo", 1, 10, 1, f.fluxo, "Fluxo Ferroviário");
    if (!v3) {
        g.GravaCampo(fcTexto, "#07", "idTrem", 1, 7, 0, f.idTrem, "Identificação do Trem");
        g.GravaCampo(fcDecimal2, "#08", "vFrete", 1, 15, 1, f.vFrete, "Valor Total do Frete");
        GeraFerroEnv();
        for (const TDetVagCollectionItem& d : f.detVag) {
            g.GravaGrupo("detVag", "#23");
            g.GravaCampo(fcInteiro, "#24", "nVag", 8, 8, 1, d.nVag, "Identificação do vagão");
            g.GravaCampo(fcDecimal2, "#25", "cap", 1, 5, 0, d.cap, "Capacidade em Toneladas");
            g.GravaCampo(fcTexto, "#26", "tpVag", 3, 3, 0, d.tpVag, "Tipo de Vagão");
            g.GravaCampo(fcDecimal2, "#27", "pesoR", 1, 5, 1, d.pesoR, "Peso Real em Toneladas");
            g.GravaCampo(fcDecimal2, "#28", "pesoBC", 1, 5, 1, d.pesoBC,
                         "Peso Base de Calculo de Frete em Toneladas");
            g.GravaGrupo("/detVag");
        }
        Limite(f.detVag.Count(), 990, "#23", "detVag", "Identificação do vagão");
    }
    g.GravaGrupo("/ferrov");
}

// Writes the railways involved at whatever point the caller has reached: within trafMut for 3.00,
// directly under ferrov before that. The method itself does not test the version, so its content
// is the same in both.
void TCTeW::GeraFerroEnv() {
    TGerador& g = Gerador;
    for (TFerroEnvCollectionItem& e : CTe->infCTeNorm.ferrov.ferroEnv) {
        // An entry with neither CNPJ nor name is skipped without an alert. One of the two is
        // enough for the railway to be written.
        if (Apara(e.CNPJ).empty() && Apara(e.xNome).empty())
            continue;
        g.GravaGrupo("ferroEnv", "#09");
        g.GravaCampoCNPJ("#10", e.CNPJ, kBrasilNorm, true);
        g.GravaCampo(fcTexto, "#11", "cInt", 1, 10, 0, e.cInt, "Código interno da Ferrovia envolvida");
        // The blank test covers the check as well as the field, so a railway without IE raises no
        // alert about its registration.
        if (!Apara(e.IE).empty()) {
            g.GravaCampo(fcTexto, "#12", "IE", 2, 14, 1, SoDigitos(e.IE), "Inscrição Estadual");
            if (Opcoes.ValidarInscricoes && !ValidaInscricaoEstadual(e.IE, e.enderFerro.UF))
                Invalido("#12", "IE", "Inscrição Estadual");
        }
        g.GravaCampo(fcTexto, "#13", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
        const TEnderFerro& a = e.enderFerro;
        // Code and name of the town are copied so that a lookup changes only what is written and
        // leaves the model as it was.
        int cMun = a.cMun;
        std::string xMun = a.xMun;
        if (Opcoes.NormatizarMunicipios) {
            // Fills whichever half is missing, by at most one lookup. With code 0 and name
            // "Santos" the code is searched by name and UF; with a code and an empty name the name
            // is searched by code. The reserved name and code for places abroad are excluded,
            // since they are in no state's list.
            if (cMun == 0 && xMun != kNomeMunicipioExterior)
                cMun = CodigoMunicipioPorNome(xMun, a.UF, Opcoes.PathArquivoMunicipios);
            else if (xMun.empty() && cMun != kCodigoMunicipioExterior)
                xMun = NomeMunicipioPorCodigo(a.UF, cMun, Opcoes.PathArquivoMunicipios);
        }
        g.GravaGrupo("enderFerro", "#14");
        g.GravaCampo(fcTexto, "#15", "xLgr", 2, 255, 1, a.xLgr, "Logradouro");
        g.GravaCampo(fcTexto, "#16", "nro", 1, 60, 0, AjustaNumeroEndereco(Opcoes.AjustarTagNro, a.nro),
                     "Número");
        g.GravaCampo(fcTexto, "#17", "xCpl", 1, 60, 0, a.xCpl, "Complemento (Endereço)");
        g.GravaCampo(fcTexto, "#18", "xBairro", 2, 60, 0, a.xBairro, "Bairro");
        g.GravaCampo(fcInteiro, "#19", "cMun", 7, 7, 1, cMun, "Código do Município");
        if (!ValidaCodigoMunicipio(a.cMun))
            Invalido("#19", "cMun", "Código do Município");
        g.GravaCampo(fcTexto, "#20", "xMun", 2, 60, 1, xMun, "Nome do Município");
        g.GravaCampo(fcInteiro, "#21", "CEP", 8, 8, 0, a.CEP, "CEP");
        g.GravaCampo(fcTexto, "#22", "UF", 2, 2, 1, a.UF, "Sigla da UF");
        if (!ValidaSiglaUF(a.UF))
            Invalido("#22", "UF", "Sigla da UF");
        g.GravaGrupo("/enderFerro");
        g.GravaGrupo("/ferroEnv");
    }
}

// Writes the pipeline group, which is the same in every version: an optional tariff and the period
// of the service. The tariff has six decimal places, unlike the two used for money values
// elsewhere, because it is a price per unit.
void TCTeW::GeraDuto() {
    const TDuto& d = CTe->infCTeNorm.duto;
    TGerador& g = Gerador;
    g.GravaGrupo("duto", "#01");
    g.GravaCampo(fcDecimal6, "#02", "vTar", 1, 15, 0, d.vTar, "Valor da Tarifa");
    g.GravaCampo(fcData, "#03", "dIni", 10, 10, 1, d.dIni, "Data inicial");
    g.GravaCampo(fcData, "#04", "dFim", 10, 10, 1, d.dFim, "Data final");
    g.GravaGrupo("/duto");
}

// Writes the operator's certificate and whether the document is negotiable, and for 3.00 the
// insurance, which in that layout has no seg group under infCTeNorm for an ordinary CT-e.
void TCTeW::GeraMultimodal() {
    const TMultimodal& m = CTe->infCTeNorm.multimodal;
    TGerador& g = Gerador;
    g.GravaGrupo("multimodal", "#01");
    g.GravaCampo(fcTexto, "#02", "COTM", 1, 255, 1, m.COTM,
                 "Número do Certificado do Operador de Transporte Multimodal");
    g.GravaCampo(fcTexto, "#03", "indNegociavel", 1, 1, 1, IndNegociavelCTeParaTexto(m.indNegociavel),
                 "Indicador Negociável");
    // The insurer's name decides whether there is insurance: a policy or endorsement number
    // without xSeg is not written. Insurer data go into infSeg, while the policy and endorsement
    // numbers stay beside it in seg.
    if (V_ >= 3.0 && !m.xSeg.empty()) {
        g.GravaGrupo("seg", "#04");
        g.GravaGrupo("infSeg", "#05");
        g.GravaCampo(fcTexto, "#06", "xSeg", 1, 30, 0, m.xSeg, "Nome da Seguradora");
        g.GravaCampoCNPJ("#07", m.CNPJ, kBrasilNorm, true);
        g.GravaGrupo("/infSeg");
        g.GravaCampo(fcTexto, "#08", "nApol", 1, 20, 0, m.nApol, "Número da Apólice");
        g.GravaCampo(fcTexto, "#09", "nAver", 1, 20, 0, m.nAver, "Número da Averbação");
        g.GravaGrupo("/seg");
    }
    g.GravaGrupo("/multimodal");
}

// Writes one veicNovos group per new vehicle carried as cargo, with no element around the list.
// These are goods, unrelated to the vehicles that GeraRodo writes for the transport itself.
void TCTeW::GeraVeicNovos() {
    const auto& lista = CTe->infCTeNorm.veicNovos;
    TGerador& g = Gerador;
    for (const TVeicNovosCollectionItem& v : lista) {
        g.GravaGrupo("veicNovos", "#377");
        g.GravaCampo(fcTexto, "#378", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
        g.GravaCampo(fcTexto, "#379", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
        g.GravaCampo(fcTexto, "#380", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
        g.GravaCampo(fcTexto, "#381", "cMod", 1, 6, 1, v.cMod, "Modelo do Veículo");
        g.GravaCampo(fcDecimal2, "#382", "vUnit", 1, 15, 1, v.vUnit, "Valor Unitário do Veículo");
        g.GravaCampo(fcDecimal2, "#383", "vFrete", 1, 15, 1, v.vFrete, "Frete Unitário");
        g.GravaGrupo("/veicNovos");
    }
    Limite(lista.Count(), 990, "#377", "veicNovos", "Veículos Novos");
}

// Writes billing data if there is any. The invoice and the installments are independent: either
// can appear alone, and with neither the method returns before opening cobr, so no empty group is
// left.
void TCTeW::GeraCobr() {
    const TCobr& c = CTe->infCTeNorm.cobr;
    const Currency zero;
    // The invoice counts as present if it has a number or any value above zero. With only vDesc at
    // 10.00 the whole fat group is written; with a blank number and all values at zero it is
    // omitted, and installments alone still give a cobr group.
    bool fat = !Apara(c.fat.nFat).empty() || c.fat.vOrig > zero || c.fat.vDesc > zero ||
               c.fat.vLiq > zero;
    if (!fat && c.dup.empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("cobr", "#384");
    if (fat) {
        g.GravaGrupo("fat", "#385");
        g.GravaCampo(fcTexto, "#386", "nFat", 1, 60, 0, c.fat.nFat, "Número da fatura");
        g.GravaCampo(fcDecimal2, "#387", "vOrig", 1, 15, 0, c.fat.vOrig, "Valor Original da Fatura");
        g.GravaCampo(fcDecimal2, "#388", "vDesc", 1, 15, 0, c.fat.vDesc, "Valor do desconto");
        g.GravaCampo(fcDecimal2, "#389", "vLiq", 1, 15, 0, c.fat.vLiq, "Valor Líquido da Fatura");
        g.GravaGrupo("/fat");
    }
    for (const TDupCollectionItem& d : c.dup) {
        g.GravaGrupo("dup", "#390");
        g.GravaCampo(fcTexto, "#391", "nDup", 1, 60, 0, d.nDup, "Número da duplicata");
        g.GravaCampo(fcData, "#392", "dVenc", 10, 10, 0, d.dVenc, "Data de vencimento");
        g.GravaCampo(fcDecimal2, "#393", "vDup", 1, 15, 0, d.vDup, "Valor da duplicata");
        g.GravaGrupo("/dup");
    }
    g.GravaGrupo("/cobr");
}

// Writes the reference to the CT-e being replaced. It is called for every document of infCTeNorm,
// OS or not, and does its own filtering: a type other than tcSubstituto returns at once.
void TCTeW::GeraInfCteSub() {
    if (CTe->ide.tpCTe != tcSubstituto)
        return;
    const TInfCteSub& s = CTe->infCTeNorm.infCteSub;
    TGerador& g = Gerador;
    g.GravaGrupo("infCteSub", "#394");
    Chave44(fcDigitos, "#395", "chCte", s.chCte, 1, "Chave do CTe", kChaveNFe);
    // A blank annulment key means the customer is an ICMS taxpayer, who proves the case with a
    // document of their own. The key is read from a different field per version:
    // tomaNaoICMS.refCteAnu in 2.00, refCteAnu of infCteSub itself from 3.00 on. A key filled in
    // the field of the other version therefore does not count.
    bool icms = (V_ == 2.0 && Apara(s.tomaNaoICMS.refCteAnu).empty()) ||
                (V_ >= 3.0 && Apara(s.refCteAnu).empty());
    if (icms) {
        const TTomaICMS& t = s.tomaICMS;
        g.GravaGrupo("tomaICMS", "#396");
        // Exactly one reference is written, by priority: the electronic invoice key, then the
        // paper invoice if its issuer is filled, then the CT-e key. The last is the fallback, so
        // it is passed on even if none of the three was given.
        if (!Apara(t.refNFe).empty()) {
            Chave44(fcDigitos, "#397", "refNFe", t.refNFe, 1, "Chave do DFe", kChaveNFe);
        } else if (!Apara(t.refNF.CNPJCPF).empty()) {
            const TRefNF& r = t.refNF;
            g.GravaGrupo("refNF", "#398");
            g.GravaCampoCNPJCPF("#399", "#400", r.CNPJCPF, true, true);
            g.GravaCampo(fcTexto, "#401", "mod", 2, 2, 1, r.mod, "Modelo");
            g.GravaCampo(fcInteiro, "#402", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal");
            g.GravaCampo(fcInteiro, "#403", "subserie", 1, 3, 0, r.subserie,
                         "Série do Documento Fiscal");
            g.GravaCampo(fcInteiro, "#404", "nro", 1, 6, 1, r.nro, "Número do Documento Fiscal");
            g.GravaCampo(fcDecimal2, "#405", "valor", 1, 15, 1, r.valor, "Valor do documento");
            g.GravaCampo(fcData, "#406", "dEmi", 10, 10, 1, r.dEmi, "Data de emissão");
            g.GravaGrupo("/refNF");
        } else {
            Chave44(fcDigitos, "#407", "refCte", t.refCte, 1, "Chave do CTe", kChaveNFe);
        }
        g.GravaGrupo("/tomaICMS");
    } else if (V_ != 2.0) {
        Chave44(fcDigitos, "#372", "refCteAnu", s.refCteAnu, 1, "Chave do CTe", kChaveNFe);
    } else {
        g.GravaGrupo("tomaNaoICMS", "#408");
        Chave44(fcDigitos, "#409", "refCteAnu", s.tomaNaoICMS.refCteAnu, 1, "Chave do CTe",
                kChaveNFe);
        g.GravaGrupo("/tomaNaoICMS");
    }
    // Only a change of customer is recorded, with the fixed text "1". For any other value the
    // element is left out, so its absence means no change was declared.
    if (V_ >= 3.0 && s.indAlteraToma == iuzSim)
        g.GravaCampo(fcTexto, "#385", "indAlteraToma", 1, 1, 0, "1",
                     "Indicador de alteração de Tomador");
    g.GravaGrupo("/infCteSub");
}

// Writes the note of a CT-e that globalizes several documents. The note is the group's only
// content, so a blank one suppresses the group. The version test is made by GeraInfCTeNorm, not
// here.
void TCTeW::GeraInfGlobalizado() {
    const std::string& xObs = CTe->infCTeNorm.infGlobalizado.xObs;
    if (Apara(xObs).empty())
        return;
    Gerador.GravaGrupo("infGlobalizado", "#386");
    Gerador.GravaCampo(fcTexto, "#387", "xObs", 15, 256, 1, xObs, "Observações Gerais");
    Gerador.GravaGrupo("/infGlobalizado");
}

// Links the document to multimodal CT-es through their keys, one group per key. An empty list
// returns early, so infServVinc is not written without children; as with infGlobalizado, the
// caller restricts it to 3.00.
void TCTeW::GeraInfServVinc() {
    const auto& lista = CTe->infCTeNorm.infServVinc.infCTeMultimodal;
    if (lista.empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("infServVinc", "#388");
    for (const TinfCTeMultimodalCollectionItem& m : lista) {
        g.GravaGrupo("infCTeMultimodal", "#389");
        g.GravaCampo(fcTexto, "#390", "chCTeMultimodal", 44, 44, 1, m.chCTeMultimodal,
                     "Chave do CT-e Multimodal");
        g.GravaGrupo("/infCTeMultimodal");
    }
    Limite(lista.Count(), 999, "#389", "infCTeMultimodal", "Informações do CT-e Multimodal");
    g.GravaGrupo("/infServVinc");
}

// Writes the key of the CT-e that this one complements. It stands beside infCTeNorm, not inside
// it, so GeraInfCTeNorm does not call it. The key is reduced to digits once, and that result is
// used both for the field and for the check.
void TCTeW::GeraInfCteComp() {
    std::string digitos = SoDigitos(CTe->infCteComp.chCTe);
    Gerador.GravaGrupo("infCteComp", "#410");
    // The tag depends on the version, "chave" in 2.00 and "chCTe" otherwise, but the model has a
    // single field for both, unlike the earlier electronic documents in GeraDocAnt.
    Gerador.GravaCampo(fcDigitos, "#411", V_ == 2.0 ? "chave" : "chCTe", 44, 44, 1, digitos,
                       "Chave do CTe");
    // An empty key is kept out of this check, so "invalid" is reported only for digits that are
    // present but do not form an access key.
    if (!digitos.empty() && !ValidaChaveAcesso(digitos))
        Invalido("#411", "chave", kChaveNFe);
    Gerador.GravaGrupo("/infCteComp");
}

// Writes the key of the CT-e being annulled together with a date, dEmi, taken from the same
// infCteAnu data. Both are written without conditions, so the choice of calling this method rests
// with the caller.
void TCTeW::GeraInfCteAnu() {
    const TInfCteAnu& a = CTe->infCteAnu;
    Gerador.GravaGrupo("infCteAnu", "#412");
    Chave44(fcDigitos, "#413", "chCte", a.chCte, 1, "Chave do CTe", kChaveNFe);
    Gerador.GravaCampo(fcData, "#414", "dEmi", 10, 10, 1, a.dEmi, "Data de emissão");
    Gerador.GravaGrupo("/infCteAnu");
}

}  // namespace zx::fiscal::cte
