// The reader's walk through infCTeNorm with its modal groups, infCteComp and infCteAnu, and the
// documents that layouts before 2.00 carry inside the sender.
#include <vector>

#include "fiscal/cte/cte_reader_leitura.h"

namespace zx::fiscal::cte {

namespace {

// The unit's own qtdRat stands after its cargo units, which have their own: the last one of the
// group counts only when no cargo unit follows it.
double QtdRatDaUnidade(std::string_view unidade) {
    // All three searches run from the end, so they find the last closing cargo unit and the last
    // qtdRat. In "<infUnidCarga><qtdRat>5</qtdRat></infUnidCarga><qtdRat>12.5</qtdRat>" the last
    // qtdRat closes after the last cargo unit, and the result is 12.5. Without the trailing
    // element, the last one is the cargo unit's 5 and the result is 0.
    size_t carga = unidade.rfind("</infUnidCarga>");
    size_t abre = unidade.rfind("<qtdRat>");
    size_t fecha = unidade.rfind("</qtdRat>");
    if (abre == std::string_view::npos || fecha == std::string_view::npos || fecha < abre)
        return 0;
    if (carga != std::string_view::npos && fecha < carga)
        return 0;
    Currency valor;
    // The start tag is 8 characters long, hence both offsets. No '<' follows inside that tag, so a
    // closing tag found after it begins at least 8 characters on and the length cannot wrap below
    // zero. Text that is no number gives 0 here without an alert, unlike the cargo unit's qtdRat,
    // which goes through R.
    if (!Currency::DoTexto(Apara(unidade.substr(abre + 8, fecha - abre - 8)), valor))
        return 0;
    return valor.ParaDouble();
}

// The part of a group from its start tag up to "<tag", or to its end.
std::string_view Desde(std::string_view grupo, std::string_view tag) {
    // The result runs from the first match to the end of the group, so a caller that wants one
    // element must cut the tail itself. The match is on raw text: a tag passed without its '>'
    // also finds a start tag with attributes. An absent tag gives an empty view.
    size_t p = grupo.find(tag);
    return p == std::string_view::npos ? std::string_view() : grupo.substr(p);
}

}  // namespace

// Fills n.infCTeNorm from the level 1 group, then the two sibling groups for complement and
// annulment. T, D, M, C and the others read from whichever group was entered last, so a group's
// own fields are taken before a nested walk moves on. The order of the branches matters too: the
// documents must be in the model before Rodo runs.
void TCTeR::Leitura::InfCTeNorm() {
    if (Grupo(1, "infCTeNorm")) {
        TInfCTeNorm& c = n.infCTeNorm;
        // Kept as a view because the Grupo(2, ...) calls below change the current group, while the
        // walks over repeated children still need the whole of infCTeNorm.
        const std::string_view norm = l->Nivel(1);
        // infDoc and seg are named again inside the modal groups (containers, multimodal
        // insurance): those are not the document's.
        std::string_view modal = Desde(norm, "<infModal");
        // Desde returned everything up to the end of infCTeNorm, so what follows the modal group
        // is cut off here. Otherwise a seg or infDoc standing after it would count as the modal's
        // and be skipped. With no infModal the view is empty and stays so.
        size_t fimModal = modal.find("</infModal>");
        if (fimModal != std::string_view::npos)
            modal = modal.substr(0, fimModal);
        c.refCTeCanc = T("refCTeCanc");
        if (Grupo(2, "infServico")) {
            c.infServico.xDescServ = T("xDescServ");
            M(c.infServico.qCarga, "qCarga");
        }
        Cada(norm, "infDocRef", [&](std::string_view) {
            TinfDocRefCollectionItem& d = c.infDocRef.AdicionaNovo();
            d.nDoc = D("nDoc");
            d.serie = T("serie");
            d.subserie = T("subserie");
            d.dEmi = Dt(fcData, "dEmi");
            M(d.vDoc, "vDoc");
        });
        if (Grupo(2, "infCarga")) {
            TInfCarga& g = c.infCarga;
            M(g.vCarga, "vCarga");
            M(g.vCargaAverb, "vCargaAverb");
            g.proPred = T("proPred");
            g.xOutCat = T("xOutCat");
            // Pai(2) is infCarga as Grupo just extracted it, which limits the walk to the
            // quantities of this cargo.
            Cada(Pai(2), "infQ", [&](std::string_view) {
                TInfQCollectionItem& q = g.infQ.AdicionaNovo();
                // The code is cast straight to the enum, so its range is checked first: 0 up to
                // umcMMBTU is accepted. Anything else ends the reading through ErroDeConteudo,
                // whereas the codes read with C only leave an alert and keep the default.
                int unidade = NumeroEmTexto("cUnid");
                if (unidade < 0 || unidade > static_cast<int>(umcMMBTU))
                    ErroDeConteudo("cUnid", T("cUnid"));
                q.cUnid = static_cast<TdfeUnidadeMedidaCarga>(unidade);
                q.tpMed = T("tpMed");
                M(q.qCarga, "qCarga");
            });
        }
        // The group found may be the infDoc of a waterway container. If it lies within the modal
        // text it is left to Aquav, which stores it under its container and not in the document's
        // list.
        if (Grupo(2, "infDoc") && !Dentro(l->Grupo(), modal))
            InfDoc(l->Grupo());
        if (Grupo(2, "docAnt"))
            DocAnt();
        // The walk covers all of infCTeNorm, so insurance inside the modal group turns up as well
        // and is dropped before an item is added. The multimodal branch below reads its own
        // insurance fields.
        Cada(norm, "seg", [&](std::string_view g) {
            if (Dentro(g, modal))
                return;
            TSegCollectionItem& s = c.seg.AdicionaNovo();
            C(s.respSeg, TextoParaResponsavelSeguroCTe, "respSeg");
            s.xSeg = T("xSeg");
            s.nApol = T("nApol");
            s.nAver = T("nAver");
            M(s.vCarga, "vCarga");
        });
        // Has to come after InfDoc: for layouts before 2.00, Rodo writes its delivery date into
        // the documents already in the lists.
        if (Grupo(2, "rodo"))
            Rodo();
        if (Grupo(2, "rodoOS"))
            RodoOS();
        if (Grupo(2, "aereo"))
            Aereo();
        if (Grupo(2, "aquav"))
            Aquav();
        if (Grupo(2, "ferrov"))
            Ferrov();
        if (Grupo(2, "duto")) {
            M(c.duto.vTar, "vTar");
            c.duto.dIni = Dt(fcData, "dIni");
            c.duto.dFim = Dt(fcData, "dFim");
        }
        if (Grupo(2, "multimodal")) {
            TMultimodal& m = c.multimodal;
            m.COTM = T("COTM");
            m.xSeg = T("xSeg");
            m.CNPJ = T("CNPJ");
            m.nApol = T("nApol");
            m.nAver = T("nAver");
            C(m.indNegociavel, TextoParaIndNegociavelCTe, "indNegociavel");
        }
        Cada(norm, "peri", [&](std::string_view) {
            TPeriCollectionItem& p = c.peri.AdicionaNovo();
            p.nONU = T("nONU");
            p.xNomeAE = T("xNomeAE");
            p.xClaRisco = T("xClaRisco");
            p.grEmb = T("grEmb");
            p.qTotProd = T("qTotProd");
            p.qVolTipo = T("qVolTipo");
            p.pontoFulgor = T("pontoFulgor");
            p.qTotEmb = T("qTotEmb");
            C(p.uniAP, TextoParaUnidadeArtigoPerigosoCTe, "uniAP");
        });
        Cada(norm, "veicNovos", [&](std::string_view) {
            TVeicNovosCollectionItem& v = c.veicNovos.AdicionaNovo();
            v.chassi = T("chassi");
            v.cCor = T("cCor");
            v.xCor = T("xCor");
            v.cMod = T("cMod");
            M(v.vUnit, "vUnit");
            M(v.vFrete, "vFrete");
        });
        // The invoice fields are read with cobr as the current group, without entering fat. This
        // does not mix them with the instalments, whose fields carry other names: nDup, dVenc and
        // vDup.
        if (Grupo(2, "cobr")) {
            c.cobr.fat.nFat = T("nFat");
            M(c.cobr.fat.vOrig, "vOrig");
            M(c.cobr.fat.vDesc, "vDesc");
            M(c.cobr.fat.vLiq, "vLiq");
            Cada(Pai(2), "dup", [&](std::string_view) {
                TDupCollectionItem& d = c.cobr.dup.AdicionaNovo();
                d.nDup = T("nDup");
                d.dVenc = Dt(fcData, "dVenc");
                M(d.vDup, "vDup");
            });
        }
        if (Grupo(2, "infCteSub"))
            Substituicao();
        if (Grupo(2, "infGlobalizado"))
            c.infGlobalizado.xObs = T("xObs");
        if (Grupo(2, "infServVinc"))
            Cada(Pai(2), "infCTeMultimodal", [&](std::string_view) {
                c.infServVinc.infCTeMultimodal.AdicionaNovo().chCTeMultimodal =
                    T("chCTeMultimodal");
            });
    }
    // With three infCteComp groups, the first key goes into the model and two alerts follow, for
    // nº 2 and nº 3, each quoting the key of its own group. The walk starts from level 0 because
    // these groups are siblings of infCTeNorm, not children.
    if (V >= 4.0) {
        // 4.00 complements up to ten CT-e; the model holds one: the first, and the others said.
        int ocorrencia = 0;
        Cada(Pai(0), "infCteComp", [&](std::string_view) {
            if (++ocorrencia == 1)
                n.infCteComp.chCTe = T("chCTe");
            else
                alertas.Adiciona("CT-e 4.00: o grupo <infCteComp> nº " +
                                 std::to_string(ocorrencia) + " (chave " + T("chCTe") +
                                 ") não foi lido: é guardado só o primeiro CT-e complementado");
        });
    } else if (Grupo(1, "infCteComp")) {
        // The key's tag depends on the layout: chCTe from 3.00 on, chave before that. Both end up
        // in the same model field.
        n.infCteComp.chCTe = V >= 3.0 ? T("chCTe") : T("chave");
    }
    // Extracting level 1 again replaces infCTeNorm as the parent level, so work that relies on
    // levels 1 and 2 of infCTeNorm must be finished by now.
    if (Grupo(1, "infCteAnu")) {
        n.infCteAnu.chCte = T("chCte");
        n.infCteAnu.dEmi = Dt(fcData, "dEmi");
    }
}

// Expects g to be the current group already and u to be a fresh item appended by the caller. It
// serves cargo units within a transport unit as well as those directly under a document, so both
// come out with the same fields and seals.
void TCTeR::Leitura::UnidadeCarga(std::string_view g, TinfUnidCargaCollectionItem& u) {
    C(u.tpUnidCarga, TextoParaTipoUnidadeCarga, "tpUnidCarga");
    u.idUnidCarga = T("idUnidCarga");
    R(u.qtdRat, "qtdRat");
    Cada(g, "lacUnidCarga",
         [&](std::string_view) { u.lacUnidCarga.AdicionaNovo().nLacre = T("nLacre"); });
}

// A template because the transport collection is the caller's: it needs an AdicionaNovo whose
// result binds to TinfUnidTranspCollectionItem&. The document's own fields must be read before the
// call, since the walks here change the current group.
template <class Transp>
void TCTeR::Leitura::Unidades(std::string_view doc, Transp& transp,
                              TinfUnidCargaCollection& carga) {
    // Remembers where each transport unit lies in the text. The views are compared by address
    // further down, so they must point into the same buffer as doc.
    std::vector<std::string_view> unidades;
    Cada(doc, "infUnidTransp", [&](std::string_view g) {
        TinfUnidTranspCollectionItem& t = transp.AdicionaNovo();
        unidades.push_back(g);
        C(t.tpUnidTransp, TextoParaTipoUnidadeTransporte, "tpUnidTransp");
        t.idUnidTransp = T("idUnidTransp");
        // A plain R could pick up the qtdRat of a cargo unit, which stands earlier in the group,
        // so the unit's own value is searched for from the end.
        t.qtdRat = QtdRatDaUnidade(g);
        Cada(g, "lacUnidTransp",
             [&](std::string_view) { t.lacUnidTransp.AdicionaNovo().nLacre = T("nLacre"); });
        Cada(g, "infUnidCarga",
             [&](std::string_view c) { UnidadeCarga(c, t.infUnidCarga.AdicionaNovo()); });
    });
    // Cargo units of the document itself: those outside every transport unit. Both lists are
    // in document order, so one pass over each tells them apart.
    size_t u = 0;
    // This walk also meets the cargo units already stored under a transport unit, and must pass
    // over them. Say transport units span 100 to 300 and 500 to 700. A cargo unit at 150 lies in
    // the first and is skipped. One at 400 moves u to the second unit, is not inside it, and goes
    // to the document's list.
    Cada(doc, "infUnidCarga", [&](std::string_view c) {
        // The end is one past the unit's last character, so a cargo unit starting exactly there is
        // outside, hence <=. The index only moves forward, which relies on both walks giving their
        // groups in document order.
        while (u < unidades.size() && unidades[u].data() + unidades[u].size() <= c.data())
            ++u;
        // The size test must come first: once u has passed the last transport unit there is no
        // entry left to compare with.
        if (u == unidades.size() || !Dentro(c, unidades[u]))
            UnidadeCarga(c, carga.AdicionaNovo());
    });
}

// Shared by InfDoc and DocumentosNoRemetente. It reads the plain fields from the current group and
// leaves the units to the caller.
void TCTeR::Leitura::InfNF(TInfNFCollectionItem& d) {
    d.nRoma = T("nRoma");
    d.nPed = T("nPed");
    d.serie = T("serie");
    d.PIN = T("PIN");
    C(d.mod, TextoParaModeloNFReferenciada, "mod");
    d.nDoc = D("nDoc");
    d.dEmi = Dt(fcData, "dEmi");
    d.dPrev = Dt(fcData, "dPrev");
    M(d.vBC, "vBC");
    M(d.vICMS, "vICMS");
    M(d.vBCST, "vBCST");
    M(d.vST, "vST");
    M(d.vProd, "vProd");
    M(d.vNF, "vNF");
    M(d.nPeso, "nPeso");
    I(d.nCFOP, "nCFOP");
}

void TCTeR::Leitura::InfOutros(TInfOutrosCollectionItem& d) {
    C(d.tpDoc, TextoParaTipoDocumentoOutrosCTe, "tpDoc");
    d.descOutros = T("descOutros");
    d.nDoc = T("nDoc");
    d.dEmi = Dt(fcData, "dEmi");
    d.dPrev = Dt(fcData, "dPrev");
    M(d.vDocFisc, "vDocFisc");
}

// For each document the item's own fields are read first and Unidades is called last, with that
// document's group, so that units are attached to the document they belong to.
void TCTeR::Leitura::InfDoc(std::string_view infDoc) {
    TInfDoc& doc = n.infCTeNorm.infDoc;
    Cada(infDoc, "infNF", [&](std::string_view g) {
        TInfNFCollectionItem& d = doc.infNF.AdicionaNovo();
        InfNF(d);
        Unidades(g, d.infUnidTransp, d.infUnidCarga);
    });
    Cada(infDoc, "infNFe", [&](std::string_view g) {
        TInfNFeCollectionItem& d = doc.infNFe.AdicionaNovo();
        d.chave = T("chave");
        d.PIN = T("PIN");
        d.dPrev = Dt(fcData, "dPrev");
        Unidades(g, d.infUnidTransp, d.infUnidCarga);
    });
    Cada(infDoc, "infOutros", [&](std::string_view g) {
        TInfOutrosCollectionItem& d = doc.infOutros.AdicionaNovo();
        InfOutros(d);
        Unidades(g, d.infUnidTransp, d.infUnidCarga);
    });
}

// Old layouts list the documents inside the sender, yet they go into the same infDoc lists that
// InfDoc fills, so users of the model look in one place. No units are read here. The NF-e items
// get no delivery date either; for layouts before 2.00 Rodo supplies it.
void TCTeR::Leitura::DocumentosNoRemetente(std::string_view rem) {
    TInfDoc& doc = n.infCTeNorm.infDoc;
    Cada(rem, "infNFe", [&](std::string_view) {
        TInfNFeCollectionItem& d = doc.infNFe.AdicionaNovo();
        d.chave = T("chave");
        d.PIN = T("PIN");
    });
    Cada(rem, "infNF", [&](std::string_view) { InfNF(doc.infNF.AdicionaNovo()); });
    Cada(rem, "infOutros", [&](std::string_view) { InfOutros(doc.infOutros.AdicionaNovo()); });
}

// Walks three levels: issuer, document set, then paper and electronic documents. Each level
// searches only the view handed to it, which keeps every document under its own issuer.
void TCTeR::Leitura::DocAnt() {
    Cada(Pai(2), "emiDocAnt", [&](std::string_view emi) {
        TEmiDocAntCollectionItem& e = n.infCTeNorm.docAnt.emiDocAnt.AdicionaNovo();
        e.CNPJCPF = l->LeCampoCNPJCPF();
        e.IE = T("IE");
        e.UF = T("UF");
        e.xNome = T("xNome");
        Cada(emi, "idDocAnt", [&](std::string_view g) {
            TIdDocAntCollectionItem& id = e.idDocAnt.AdicionaNovo();
            Cada(g, "idDocAntPap", [&](std::string_view) {
                TIdDocAntPapCollectionItem& d = id.idDocAntPap.AdicionaNovo();
                C(d.tpDoc, TextoParaTipoDocumentoAnteriorCTe, "tpDoc");
                d.serie = T("serie");
                d.subser = T("subser");
                d.nDoc = T("nDoc");
                d.dEmi = Dt(fcData, "dEmi");
            });
            Cada(g, "idDocAntEle", [&](std::string_view) {
                TIdDocAntEleCollectionItem& d = id.idDocAntEle.AdicionaNovo();
                // The model has a separate field for each form of the key, so a user has to look
                // at chCTe for 3.00 and later and at chave for earlier layouts.
                if (V >= 3.0)
                    d.chCTe = T("chCTe");
                else
                    d.chave = T("chave");
            });
        });
    });
}

void TCTeR::Leitura::Rodo() {
    TRodo& r = n.infCTeNorm.rodo;
    r.RNTRC = T("RNTRC");
    r.CIOT = T("CIOT");
    r.dPrev = Dt(fcData, "dPrev");
    C(r.lota, TextoParaLotacaoCTe, "lota");
    // Before 2.00 the road group's delivery date stands for all documents and replaces whatever
    // date they were read with. Documents added to the lists after this point would miss it.
    if (V < 2.0) {
        TInfDoc& doc = n.infCTeNorm.infDoc;
        for (TInfNFCollectionItem& d : doc.infNF)
            d.dPrev = r.dPrev;
        for (TInfNFeCollectionItem& d : doc.infNFe)
            d.dPrev = r.dPrev;
        for (TInfOutrosCollectionItem& d : doc.infOutros)
            d.dPrev = r.dPrev;
    }
    // Held for the walks below, which each move the current group but all search the same road
    // group.
    const std::string_view rodo = Pai(2);
    Cada(rodo, "occ", [&](std::string_view g) {
        TOccCollectionItem& o = r.occ.AdicionaNovo();
        o.serie = T("serie");
        I(o.nOcc, "nOcc");
        o.dEmi = Dt(fcData, "dEmi");
        // Entering emiOcc makes it the current group, so serie, nOcc and dEmi of the order had to
        // be read before.
        if (Entra(g, "emiOcc")) {
            o.emiOcc.CNPJ = T("CNPJ");
            o.emiOcc.cInt = T("cInt");
            o.emiOcc.IE = T("IE");
            o.emiOcc.UF = T("UF");
            o.emiOcc.fone = T("fone");
        }
    });
    Cada(rodo, "valePed", [&](std::string_view) {
        TValePedCollectionItem& v = r.valePed.AdicionaNovo();
        v.CNPJForn = T("CNPJForn");
        v.nCompra = T("nCompra");
        v.CNPJPg = T("CNPJPg");
        M(v.vValePed, "vValePed");
    });
    Cada(rodo, "veic", [&](std::string_view g) {
        TVeicCollectionItem& v = r.veic.AdicionaNovo();
        v.cInt = T("cInt");
        v.RENAVAM = T("RENAVAM");
        v.placa = T("placa");
        v.UF = T("UF");
        I(v.tara, "tara");
        I(v.capKG, "capKG");
        I(v.capM3, "capM3");
        C(v.tpProp, TextoParaTipoPropriedadeVeiculoCTe, "tpProp");
        C(v.tpVeic, TextoParaTipoVeiculoCTe, "tpVeic");
        C(v.tpRod, TextoParaTipoRodado, "tpRod");
        C(v.tpCar, TextoParaTipoCarroceria, "tpCar");
        // The vehicle's fields come first because the owner repeats some of their names. tpProp
        // even has two meanings: on the vehicle it is converted with the ownership table, on the
        // owner with the owner-type table.
        if (Entra(g, "prop")) {
            v.prop.CNPJCPF = l->LeCampoCNPJCPF();
            v.prop.RNTRC = T("RNTRC");
            v.prop.xNome = T("xNome");
            v.prop.IE = T("IE");
            v.prop.UF = T("UF");
            C(v.prop.tpProp, TextoParaTipoProprietario, "tpProp");
        }
    });
    Cada(rodo, "lacRodo",
         [&](std::string_view) { r.lacRodo.AdicionaNovo().nLacre = T("nLacre"); });
    Cada(rodo, "moto", [&](std::string_view) {
        TMotoCollectionItem& m = r.moto.AdicionaNovo();
        m.xNome = T("xNome");
        m.CPF = T("CPF");
    });
}

void TCTeR::Leitura::RodoOS() {
    TRodoOS& r = n.infCTeNorm.rodoOS;
    r.TAF = T("TAF");
    r.NroRegEstadual = T("NroRegEstadual");
    if (Grupo(3, "veic")) {
        TVeicOS& v = r.veic;
        v.placa = T("placa");
        v.RENAVAM = T("RENAVAM");
        // The vehicle's UF follows its owner's: read it past the owner group.
        std::string_view veic = l->Grupo();
        // In "<veic><prop><UF>SP</UF></prop><UF>PR</UF></veic>" the text from "</prop>" on holds
        // only the second UF, so the vehicle gets PR. If nothing follows the owner, the owner's UF
        // is not mistaken for the vehicle's.
        size_t fimProp = veic.find("</prop>");
        if (fimProp != std::string_view::npos) {
            l->AtribuiGrupo(veic.substr(fimProp));
            v.UF = T("UF");
            // Makes the whole vehicle current again, so the narrowing applies to this one field.
            l->AtribuiGrupo(veic);
        } else {
            v.UF = T("UF");
        }
        if (Grupo(4, "prop")) {
            TPropOS& p = v.prop;
            p.CNPJCPF = l->LeCampoCNPJCPF();
            p.TAF = T("TAF");
            p.NroRegEstadual = T("NroRegEstadual");
            p.xNome = T("xNome");
            p.IE = T("IE");
            p.UF = T("UF");
            C(p.tpProp, TextoParaTipoProprietario, "tpProp");
        }
    }
    if (Grupo(3, "infFretamento")) {
        C(r.infFretamento.tpFretamento, TextoParaTipoFretamentoCTe, "tpFretamento");
        // The travel time and its UTC offset are stored in two fields; DtFuso returns the first
        // and writes the second.
        r.infFretamento.dhViagem = DtFuso("dhViagem", r.infFretamento.dhViagemFuso);
    }
}

void TCTeR::Leitura::Aereo() {
    TAereo& a = n.infCTeNorm.aereo;
    I(a.nMinu, "nMinu");
    a.nOCA = T("nOCA");
    a.xLAgEmi = T("xLAgEmi");
    a.IdT = T("IdT");
    a.dPrevAereo = Dt(fcData, "dPrevAereo");
    if (Grupo(3, "tarifa")) {
        a.tarifa.CL = T("CL");
        a.tarifa.cTar = T("cTar");
        M(a.tarifa.vTar, "vTar");
    }
    if (Grupo(3, "natCarga")) {
        a.natCarga.xDime = T("xDime");
        a.natCarga.cIMP = T("cIMP");
        // The list is emptied first so that it ends up with the codes of this document alone, not
        // appended to entries it already held.
        a.natCarga.cInfManu.Clear();
        // The same tag is converted with a different code table from 3.00 on. The item is added
        // before its code is converted, so an unknown code still leaves an item, with its default
        // value, besides the alert.
        Cada(Pai(3), "cInfManu", [&](std::string_view) {
            C(a.natCarga.cInfManu.AdicionaNovo().cInfManu,
              V >= 3.0 ? TextoParaInfManuseioCTe : TextoParaInfManuseioCTeV2, "cInfManu");
        });
    }
}

void TCTeR::Leitura::Aquav() {
    TAquav& a = n.infCTeNorm.aquav;
    M(a.vPrest, "vPrest");
    M(a.vAFRMM, "vAFRMM");
    a.nBooking = T("nBooking");
    a.nCtrl = T("nCtrl");
    a.xNavio = T("xNavio");
    a.nViag = T("nViag");
    a.prtEmb = T("prtEmb");
    a.prtTrans = T("prtTrans");
    a.prtDest = T("prtDest");
    a.irin = T("irin");
    C(a.direc, TextoParaDirecaoCTe, "direc");
    C(a.tpNav, TextoParaTipoNavegacao, "tpNav");
    const std::string_view aquav = Pai(2);
    Cada(aquav, "balsa", [&](std::string_view) { a.balsa.AdicionaNovo().xBalsa = T("xBalsa"); });
    Cada(aquav, "detCont", [&](std::string_view g) {
        TdetContCollectionItem& d = a.detCont.AdicionaNovo();
        d.nCont = T("nCont");
        // The layout names the seal group "lacre"; older writers spelled it "Lacre".
        for (std::string_view lacre : {"lacre", "Lacre"})
            Cada(g, lacre,
                 [&](std::string_view) { d.lacre.AdicionaNovo().nLacre = T("nLacre"); });
        // Entra hands back the entered group in docs because two walks need it as their range, and
        // the first of them already moves the current group. This is the infDoc that InfCTeNorm
        // keeps out of the document's list.
        std::string_view docs;
        if (Entra(g, "infDoc", &docs)) {
            Cada(docs, "infNF", [&](std::string_view) {
                TInfNFAquavCollectionItem& nf = d.infDoc.infNF.AdicionaNovo();
                nf.serie = T("serie");
                nf.nDoc = T("nDoc");
                R(nf.unidRat, "unidRat");
            });
            Cada(docs, "infNFe", [&](std::string_view) {
                TInfNFeAquavCollectionItem& nfe = d.infDoc.infNFe.AdicionaNovo();
                nfe.chave = T("chave");
                R(nfe.unidRat, "unidRat");
            });
        }
    });
}

void TCTeR::Leitura::Ferrov() {
    TFerrov& f = n.infCTeNorm.ferrov;
    C(f.tpTraf, TextoParaTipoTrafegoCTe, "tpTraf");
    f.fluxo = T("fluxo");
    f.idTrem = T("idTrem");
    M(f.vFrete, "vFrete");
    // Both codes of the mutual traffic go through one table, since each names a railway by the
    // same set of values.
    if (Grupo(3, "trafMut")) {
        C(f.trafMut.respFat, TextoParaResponsavelFaturaCTe, "respFat");
        C(f.trafMut.ferrEmi, TextoParaResponsavelFaturaCTe, "ferrEmi");
    }
    const std::string_view ferrov = Pai(2);
    Cada(ferrov, "ferroEnv", [&](std::string_view g) {
        TFerroEnvCollectionItem& e = f.ferroEnv.AdicionaNovo();
        e.CNPJ = T("CNPJ");
        e.cInt = T("cInt");
        e.IE = T("IE");
        e.xNome = T("xNome");
        if (Entra(g, "enderFerro")) {
            TEnderFerro& a = e.enderFerro;
            a.xLgr = T("xLgr");
            a.nro = T("nro");
            a.xCpl = T("xCpl");
            a.xBairro = T("xBairro");
            a.xMun = T("xMun");
            a.UF = T("UF");
            I(a.cMun, "cMun");
            I(a.CEP, "CEP");
        }
    });
    Cada(ferrov, "detVag", [&](std::string_view) {
        TDetVagCollectionItem& d = f.detVag.AdicionaNovo();
        I(d.nVag, "nVag");
        M(d.cap, "cap");
        M(d.pesoR, "pesoR");
        M(d.pesoBC, "pesoBC");
        d.tpVag = T("tpVag");
    });
}

// Needs infCteSub as the current group at level 2. The direct children are read first, then the
// taker groups at level 3, with refNF below tomaICMS at level 4.
void TCTeR::Leitura::Substituicao() {
    TInfCteSub& s = n.infCTeNorm.infCteSub;
    s.chCte = T("chCte");
    // For layouts before 3.00 this tag is read only from tomaNaoICMS, at the end of the method,
    // and the direct field is left as it was.
    if (V >= 3.0)
        s.refCteAnu = T("refCteAnu");
    // The indicator is optional, so its text is fetched first. Empty text keeps the default
    // without an alert, and other text goes through the code table, which reports an unknown
    // value.
    std::string indicador = T("indAlteraToma");
    if (!indicador.empty())
        alertas.Codigo(s.indAlteraToma, TextoParaIndicadorUmZero, "indAlteraToma", indicador);
    if (Grupo(3, "tomaICMS")) {
        s.tomaICMS.refNFe = T("refNFe");
        s.tomaICMS.refCte = T("refCte");
        if (Grupo(4, "refNF")) {
            TRefNF& r = s.tomaICMS.refNF;
            r.CNPJCPF = l->LeCampoCNPJCPF();
            r.mod = T("mod");
            I(r.serie, "serie");
            I(r.subserie, "subserie");
            I(r.nro, "nro");
            M(r.valor, "valor");
            r.dEmi = Dt(fcData, "dEmi");
        }
    }
    if (Grupo(3, "tomaNaoICMS"))
        s.tomaNaoICMS.refCteAnu = T("refCteAnu");
}

}  // namespace zx::fiscal::cte
