/*
 * Reads an MDF-e, bare or inside mdfeProc, from XML into a TMDFe. TMDFeR::LeXML checks the root
 * and the namespace, settles the layout version and then calls one Leitura method per group. Each
 * method gets the text of the parent group, enters the wanted group, which moves the shared
 * reader, and takes its fields from there. For that reason a group's own fields are read before
 * its subgroups are entered, or the reader is set back afterwards. Values that cannot be taken as
 * written become alerts, while a wrong structure or an invalid mandatory number throws. The
 * caller's model is replaced only at the end.
 */
#include "fiscal/mdfe/mdfe_reader.h"

#include <charconv>
#include <cmath>

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_mensagens.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/leitura_alertas.h"
#include "fiscal/xml/leitura_grupos.h"

namespace zx::fiscal::mdfe {

namespace {

// "3.00", "3,00", "-1.5"; false when the text is no number.
bool Decimal(std::string_view texto, double& v) {
    // A copy, since the comma has to become the point that std::from_chars expects. A text with
    // both separators fails: 1,500.00 turns into 1.500.00 and parsing stops at the second point.
    std::string t(Apara(texto));
    for (char& c : t)
        if (c == ',')
            c = '.';
    // std::from_chars takes a minus sign but no plus sign.
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    // The fixed format takes no exponent: in 1e3 parsing stops at the e, and the test below
    // refuses the text.
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    // The whole text has to be used up, so 12kg is no number. On false v may still hold the part
    // that was read, here 12, so the result has to be tested before v is trusted.
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// The digits after the decimal point of a number as written ("1.500": 3).
int CasasDecimais(std::string_view texto) {
    texto = Apara(texto);
    // The comma counts as a separator here as it does in Decimal: 1,25 gives 2 and 12 gives 0.
    const size_t ponto = texto.find_first_of(".,");
    return ponto == std::string_view::npos ? 0 : static_cast<int>(texto.size() - ponto - 1);
}

// -1 when the text is no number or is negative.
double NumeroDecimal(std::string_view texto) {
    // An empty text gives -1 too, which LeXML takes for a missing version attribute.
    double v = 0;
    return Decimal(texto, v) && v >= 0 ? v : -1;
}

// Works like Decimal for whole numbers: 12.0 is refused because parsing stops at the point, and a
// number too large for int is refused through the error code. Blanks around the number are
// forgiven.
bool Inteiro(std::string_view texto, int& n) {
    std::string_view t = Apara(texto);
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// A field that must hold a whole number: a clear message instead of a half-read manifest.
int NumeroObrigatorio(const TLeitor& l, std::string_view tag) {
    std::string t = T(l, tag);
    int n = 0;
    // An empty text fails in Inteiro. Inteiro forgives blanks around the number, so the comparison
    // of lengths is what refuses them here.
    if (!Inteiro(t, n) || Apara(t).size() != t.size()) {
        std::string nome(tag);
        // The message names the tag in capitals, 32 being the distance between the two cases in
        // ASCII: cMDF is reported as CMDF.
        for (char& c : nome)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        throw EZxDFeException("Tag <" + nome + "> com conteúdo inválido. " + t);
    }
    return n;
}

// The group's own text with every `dentro` group taken out, so that a field both hold (the
// vehicle's UF and its owner's) is found in the group itself, however the text is indented.
std::string SemGrupo(std::string_view grupo, std::string_view dentro) {
    std::string s(grupo);
    // The opening mark has no closing bracket, so a group with attributes is found. It also
    // matches a longer tag name that begins with dentro, so do not use it where the group has such
    // a tag.
    std::string abre = "<" + std::string(dentro), fecha = "</" + std::string(dentro) + ">";
    // Searching from the start each time is enough, as each round takes out the group it found.
    for (size_t i; (i = s.find(abre)) != std::string::npos;) {
        size_t f = s.find(fecha, i);
        // A group that is never closed ends the loop. The same opening tag would otherwise be
        // found again without end.
        if (f == std::string::npos)
            break;
        s.erase(i, f + fecha.size() - i);
    }
    return s;
}

// Reads one field from a loose piece of text. The wrapping element gives the piece a single root,
// and the separate reader leaves the group of the caller's reader where it is.
std::string CampoDoTexto(const std::string& texto, std::string_view tag) {
    TLeitor l;
    l.AtribuiArquivo("<g>" + texto + "</g>");
    l.AtribuiGrupo(l.Arquivo());
    return T(l, tag);
}

constexpr size_t npos = std::string_view::npos;

// The state of one reading: the shared reader, the model being filled and the alerts. It refers to
// the reader and the model without owning them, so it must not outlive the LeXML call that made
// it. Entra, Cada and Elemento come from the base and take the text to search in, so a sibling
// group can be found wherever the reader stands. v3 has to be set before the group methods run,
// because several of them choose their fields by it.
struct Leitura : GruposDoDocumento {
    TLeitor& l;
    TMDFe& m;
    AlertasDeLeitura alertas;
    bool v3 = false;

    // ---- fields, with the alert of what could not be taken as written

    std::string Tx(std::string_view tag) const { return T(l, tag); }
    // Many groups identify a company or a person. The CPF is read only when there is no CNPJ, and
    // the one field of the model takes either.
    std::string CNPJCPF() const {
        std::string c = T(l, "CNPJ");
        return c.empty() ? T(l, "CPF") : c;
    }
    // The number starts at 0, so that is what a field gives when nothing could be read into it.
    // The reading goes in as a function so that the alert object can run it and report a failure
    // under the tag's name.
    int I(const NomeDeTag& tag) const {
        int n = 0;
        alertas.Numero(n, tag.Nome(),
                       [&](const TLeitor& x) { return static_cast<int>(x.LeInteiro(tag)); });
        return n;
    }
    double D(const NomeDeTag& tag) const {
        double v = 0;
        alertas.Numero(v, tag.Nome(), [&](const TLeitor& x) { return x.LeReal(fcDecimal10, tag); });
        return v;
    }
    TDateTime DH(const NomeDeTag& tag, std::string& fuso) const {
        TDateTime dt;
        // Cleared first, so that a date without an offset does not keep one from before.
        fuso.clear();
        alertas.Data(dt, fcDataHora, tag, &fuso);
        return dt;
    }
    TDateTime Dt(const NomeDeTag& tag) const {
        TDateTime dt;
        alertas.Data(dt, fcData, tag);
        return dt;
    }
    // The text of a code, or empty when there is none; an element written empty is an alert.
    std::string TextoDoCodigo(const NomeDeTag& tag) const {
        std::string t = l.LeTexto(tag);
        if (t.empty())
            alertas.Presente(tag.Nome());
        return t;
    }
    // A code the table does not know is reported with its field and value, and the field keeps
    // what it held (the model's default), never the table's first code.
    template <class E>
    void C(E& campo, E (*conversao)(bool&, std::string_view), const NomeDeTag& tag) const {
        std::string t = TextoDoCodigo(tag);
        if (!t.empty())
            alertas.Codigo(campo, conversao, tag.Nome(), t);
    }
    // A code kept as written, from a closed list.
    std::string Cod(const NomeDeTag& tag, CodigosMDFe lista) const {
        // Unlike C, this returns an empty text for an unknown code, and the caller's assignment
        // then replaces what the field held.
        std::string t = TextoDoCodigo(tag);
        if (t.empty() || CodigoConhecidoMDFe(t, lista))
            return t;
        alertas.Adiciona(AlertasDeLeitura::CodigoDesconhecido(tag.Nome(), t));
        return {};
    }
    // Anything but 1 counts as no. A value such as 2 gives an alert as well, while an absent
    // indicator is simply no.
    TdfeIndicadorUmZero Ind(const NomeDeTag& tag) const {
        std::string t = TextoDoCodigo(tag);
        if (!t.empty() && t != "1" && t != "0")
            alertas.Adiciona(AlertasDeLeitura::CodigoDesconhecido(tag.Nome(), t));
        return t == "1" ? iuzSim : iuzNao;
    }
    // The element is there with something in it.
    bool Informado(const NomeDeTag& tag) const { return !l.LeDigitos(tag).empty(); }
    // A decimal kept as a text (coordinates): one that is no number is an alert.
    void NumeroEmTexto(std::string_view tag, std::string_view texto) const {
        double v = 0;
        if (!texto.empty() && !Decimal(texto, v))
            alertas.Adiciona(AlertasDeLeitura::NumeroInvalido(tag, texto));
    }

    // ---- the groups

    void Lacres(std::string_view dentro, std::string_view tag,
                TColecaoDFe<TlacresCollectionItem>& lista) {
        Cada(dentro, tag, [&](std::string_view) { lista.AdicionaNovo().nLacre = Tx("nLacre"); });
    }

    // Leaves the reader inside prop, so a vehicle's own fields have to be read before this is
    // called.
    void Prop(std::string_view veiculo, Tprop& p) {
        if (!Entra(veiculo, "prop"))
            return;
        p.CNPJCPF = CNPJCPF();
        p.RNTRC = Tx("RNTRC");
        p.xNome = Tx("xNome");
        p.IE = Tx("IE");
        p.UF = Tx("UF");
        C(p.tpProp, TextoParaTipoProprietario, "tpProp");
    }

    // Expects the reader to stand on the vehicle g already, as Entra and Cada leave it. Shared by
    // the traction unit and the trailers, whose common fields have the same names.
    template <class V>
    void Veiculo(std::string_view g, V& v) {
        v.cInt = Tx("cInt");
        v.placa = Tx("placa");
        v.RENAVAM = Tx("RENAVAM");
        v.tara = I("tara");
        v.capKG = I("capKG");
        v.capM3 = I("capM3");
        C(v.tpCar, TextoParaTipoCarroceria, "tpCar");
        // Taken from the text without prop, because the owner has a UF tag too and could otherwise
        // supply the vehicle's state.
        v.UF = CampoDoTexto(SemGrupo(g, "prop"), "UF");
        // Comes last because it moves the reader away from the vehicle.
        Prop(g, v.prop);
    }

    // Serves both layouts. With comValor true, as called for infANTT, the value, the type and the
    // vehicle category are read too; the older layout's valePed, directly under rodo, passes
    // false.
    void Disp(std::string_view valePed, TvalePed& vp, bool comValor) {
        Cada(valePed, "disp", [&](std::string_view) {
            auto& d = vp.disp.AdicionaNovo();
            d.CNPJForn = Tx("CNPJForn");
            d.CNPJPg = Tx("CNPJPg");
            // The payer may be a person, in which case CNPJPg holds the CPF.
            if (d.CNPJPg.empty())
                d.CNPJPg = Tx("CPFPg");
            d.nCompra = Tx("nCompra");
            if (comValor) {
                d.vValePed = D("vValePed");
                d.tpValePed = Cod("tpValePed", kTiposValePedagioMDFe);
            }
        });
        // Cada has moved the reader to the items. It goes back to valePed because categCombVeic
        // belongs to that group and not to a disp.
        l.AtribuiGrupo(valePed);
        if (comValor)
            vp.categCombVeic = Cod("categCombVeic", kCategoriasVeiculoMDFe);
    }

    void InfPag(std::string_view antt, TinfANTT& a) {
        Cada(antt, "infPag", [&](std::string_view g) {
            auto& p = a.infPag.AdicionaNovo();
            p.xNome = Tx("xNome");
            p.CNPJCPF = CNPJCPF();
            p.idEstrangeiro = Tx("idEstrangeiro");
            p.vContrato = D("vContrato");
            p.indAltoDesemp = Ind("indAltoDesemp");
            p.indPag = Cod("indPag", kIndicadoresPagamentoMDFe);
            p.vAdiant = D("vAdiant");
            // Keeps an advance written as 0.00 apart from one that is absent, since vAdiant is 0
            // in both cases.
            p.vAdiantInformado = Informado("vAdiant");
            p.indAntecipaAdiant = Ind("indAntecipaAdiant");
            p.tpAntecip = Cod("tpAntecip", kTiposAntecipacaoMDFe);
            // The payment's own fields are complete by now, so the reader can move on. Comp and
            // infPrazo are searched in g and do not depend on where infBanc leaves it.
            if (Entra(g, "infBanc")) {
                p.infBanc.codBanco = Tx("codBanco");
                p.infBanc.codAgencia = Tx("codAgencia");
                p.infBanc.CNPJIPEF = Tx("CNPJIPEF");
                p.infBanc.PIX = Tx("PIX");
            }
            Cada(g, "Comp", [&](std::string_view) {
                auto& c = p.Comp.AdicionaNovo();
                c.tpComp = Cod("tpComp", kTiposComponenteMDFe);
                c.vComp = D("vComp");
                c.xComp = Tx("xComp");
            });
            Cada(g, "infPrazo", [&](std::string_view) {
                auto& q = p.infPrazo.AdicionaNovo();
                q.nParcela = Tx("nParcela");
                q.dVenc = Dt("dVenc");
                q.vParcela = D("vParcela");
            });
        });
    }

    void InfANTT(std::string_view rodo) {
        std::string_view antt;
        if (!Entra(rodo, "infANTT", &antt))
            return;
        TinfANTT& a = m.rodo.infANTT;
        // Read while the reader stands on infANTT itself; the lists below move it into their
        // items.
        a.RNTRC = Tx("RNTRC");
        Cada(antt, "infCIOT", [&](std::string_view) {
            auto& c = a.infCIOT.AdicionaNovo();
            c.CIOT = Tx("CIOT");
            c.CNPJCPF = CNPJCPF();
        });
        std::string_view vale;
        if (Entra(antt, "valePed", &vale))
            Disp(vale, a.valePed, true);
        Cada(antt, "infContratante", [&](std::string_view g) {
            auto& c = a.infContratante.AdicionaNovo();
            c.xNome = Tx("xNome");
            c.CNPJCPF = CNPJCPF();
            c.idEstrangeiro = Tx("idEstrangeiro");
            // The optional contract is entered after the contracting party's own fields, and its
            // fields keep their defaults when the group is absent.
            if (Entra(g, "infContrato")) {
                c.infContrato.NroContrato = Tx("NroContrato");
                c.infContrato.vContratoGlobal = D("vContratoGlobal");
            }
        });
        InfPag(antt, a);
    }

    void Rodo(std::string_view modal) {
        std::string_view rodo;
        if (!Entra(modal, "rodo", &rodo))
            return;
        Trodo& r = m.rodo;
        // Before 3.00 the RNTRC and the CIOT stand directly under rodo. From 3.00 on InfANTT reads
        // them from infANTT, where there can be several CIOTs.
        if (!v3) {
            // The vehicle owner's prop group has an RNTRC tag as well, hence the third argument.
            r.RNTRC = l.LeCampo(fcTexto, "RNTRC", "prop").Texto();
            r.CIOT = Tx("CIOT");
        }
        r.codAgPorto = Tx("codAgPorto");
        if (v3)
            InfANTT(rodo);
        // Other software writes the traction unit as veicPrincipal.
        std::string_view tracao;
        if (Entra(rodo, "veicTracao", &tracao) || Entra(rodo, "veicPrincipal", &tracao)) {
            TveicTracao& v = r.veicTracao;
            // Has to come before Veiculo, which may leave the reader inside the owner's group.
            C(v.tpRod, TextoParaTipoRodado, "tpRod");
            Veiculo(tracao, v);
            // The drivers are searched in the text of the traction unit, so the move into prop
            // does not hide them.
            Cada(tracao, "condutor", [&](std::string_view) {
                auto& c = v.condutor.AdicionaNovo();
                c.xNome = Tx("xNome");
                c.CPF = Tx("CPF");
            });
        }
        Cada(rodo, "veicReboque", [&](std::string_view g) {
            Veiculo(g, r.veicReboque.AdicionaNovo());
        });
        std::string_view vale;
        if (!v3 && Entra(rodo, "valePed", &vale))
            Disp(vale, r.valePed, false);
        // The seals are read too, so a manifest written again keeps them.
        Lacres(rodo, "lacRodo", r.lacRodo);
    }

    void Aereo(std::string_view modal) {
        if (!Entra(modal, "aereo"))
            return;
        Taereo& a = m.aereo;
        a.nac = I("nac");
        a.matr = I("matr");
        a.nVoo = Tx("nVoo");
        a.cAerEmb = Tx("cAerEmb");
        a.cAerDes = Tx("cAerDes");
        a.dVoo = Dt("dVoo");
    }

    void Aquav(std::string_view modal) {
        std::string_view g;
        if (!Entra(modal, "aquav", &g))
            return;
        Taquav& a = m.aquav;
        a.CNPJAgeNav = Tx("CNPJAgeNav");
        a.irin = Tx("irin");
        a.tpEmb = Tx("tpEmb");
        a.cEmbar = Tx("cEmbar");
        a.xEmbar = Tx("xEmbar");
        a.nViag = Tx("nViag");
        a.cPrtEmb = Tx("cPrtEmb");
        a.cPrtDest = Tx("cPrtDest");
        a.prtTrans = Tx("prtTrans");
        a.MMSI = Tx("MMSI");
        C(a.tpNav, TextoParaTipoNavegacao, "tpNav");
        // The lists come after the plain fields because each Cada moves the reader into its items.
        Cada(g, "infTermCarreg", [&](std::string_view) {
            auto& t = a.infTermCarreg.AdicionaNovo();
            t.cTermCarreg = Tx("cTermCarreg");
            t.xTermCarreg = Tx("xTermCarreg");
        });
        Cada(g, "infTermDescarreg", [&](std::string_view) {
            auto& t = a.infTermDescarreg.AdicionaNovo();
            t.cTermDescarreg = Tx("cTermDescarreg");
            t.xTermDescarreg = Tx("xTermDescarreg");
        });
        Cada(g, "infEmbComb", [&](std::string_view) {
            auto& e = a.infEmbComb.AdicionaNovo();
            e.cEmbComb = Tx("cEmbComb");
            e.xBalsa = Tx("xBalsa");
        });
        Cada(g, "infUnidCargaVazia", [&](std::string_view) {
            auto& u = a.infUnidCargaVazia.AdicionaNovo();
            u.idUnidCargaVazia = Tx("idUnidCargaVazia");
            C(u.tpUnidCargaVazia, TextoParaTipoUnidadeCarga, "tpUnidCargaVazia");
        });
        Cada(g, "infUnidTranspVazia", [&](std::string_view) {
            auto& u = a.infUnidTranspVazia.AdicionaNovo();
            u.idUnidTranspVazia = Tx("idUnidTranspVazia");
            C(u.tpUnidTranspVazia, TextoParaTipoUnidadeTransporte, "tpUnidTranspVazia");
        });
    }

    void Ferrov(std::string_view modal) {
        std::string_view g;
        if (!Entra(modal, "ferrov", &g))
            return;
        Tferrov& f = m.ferrov;
        if (Entra(g, "trem")) {
            f.xPref = Tx("xPref");
            f.dhTrem = DH("dhTrem", f.dhTremFuso);
            f.xOri = Tx("xOri");
            f.xDest = Tx("xDest");
            f.qVag = I("qVag");
        }
        // The wagons are siblings of trem and are searched in g, so having entered trem makes no
        // difference.
        Cada(g, "vag", [&](std::string_view) {
            auto& v = f.vag.AdicionaNovo();
            v.pesoBC = D("pesoBC");
            v.pesoR = D("pesoR");
            v.tpVag = Tx("tpVag");
            v.serie = Tx("serie");
            v.nVag = I("nVag");
            v.nSeq = I("nSeq");
            v.TU = D("TU");
        });
    }

    // Transport units of a document group.
    void Unidades(std::string_view doc, TinfUnidTranspLista& lista) {
        // Shared by the document groups that carry transport units. Each unit holds its seals and
        // its cargo units, which have seals of their own.
        Cada(doc, "infUnidTransp", [&](std::string_view g) {
            auto& t = lista.AdicionaNovo();
            C(t.tpUnidTransp, TextoParaTipoUnidadeTransporte, "tpUnidTransp");
            t.idUnidTransp = Tx("idUnidTransp");
            // The unit's own qtdRat follows its cargo units and shares their tag.
            size_t fimCarga = g.rfind("</infUnidCarga>");
            // The last qtdRat belongs to the unit when it closes after the last cargo unit, or
            // when there is no cargo unit. If only a cargo unit has one, f lies before fimCarga
            // and the unit's own fields keep their defaults.
            size_t a = g.rfind("<qtdRat>"), f = g.rfind("</qtdRat>");
            if (f != npos && a != npos && (fimCarga == npos || f > fimCarga)) {
                // 8 is the length of the opening qtdRat tag with its brackets.
                std::string_view texto = g.substr(a + 8, f - a - 8);
                double v = 0;
                if (!Decimal(texto, v))
                    alertas.Adiciona(AlertasDeLeitura::NumeroInvalido("qtdRat", texto));
                // Rounded to four decimal places: 1.23456 becomes 12345.6, then 12346, then
                // 1.2346.
                t.qtdRat = std::round(v * 10000) / 10000;
                // An empty element gives an alert above and counts as not informed, while a
                // written 0.00 counts as informed.
                t.qtdRatInformada = !Apara(texto).empty();
                t.qtdRatCasas = CasasDecimais(texto);
            }
            Lacres(g, "lacUnidTransp", t.lacUnidTransp);
            // The cargo units are searched in g, as the seals above have moved the reader into
            // their own items.
            Cada(g, "infUnidCarga", [&](std::string_view c) {
                auto& uc = t.infUnidCarga.AdicionaNovo();
                C(uc.tpUnidCarga, TextoParaTipoUnidadeCarga, "tpUnidCarga");
                uc.idUnidCarga = Tx("idUnidCarga");
                // A plain field read will do here, since the reader stands on the cargo unit
                // itself and its qtdRat has to be read before its seals move the reader.
                uc.qtdRat = D("qtdRat");
                uc.qtdRatInformada = Informado("qtdRat");
                uc.qtdRatCasas = CasasDecimais(l.LeTexto("qtdRat"));
                Lacres(c, "lacUnidCarga", uc.lacUnidCarga);
            });
        });
    }

    void Peri(std::string_view doc, TPeriLista& lista) {
        // In the 1.00 layout the list stays empty even if the text holds such a group.
        if (!v3)
            return;
        Cada(doc, "peri", [&](std::string_view) {
            auto& x = lista.AdicionaNovo();
            x.nONU = Tx("nONU");
            x.xNomeAE = Tx("xNomeAE");
            x.xClaRisco = Tx("xClaRisco");
            x.grEmb = Tx("grEmb");
            x.qTotProd = Tx("qTotProd");
            x.qVolTipo = Tx("qVolTipo");
        });
    }

    void InfDoc(std::string_view inf) {
        std::string_view infDoc = Elemento(inf, "infDoc");
        Cada(infDoc, "infMunDescarga", [&](std::string_view g) {
            // The reference stays good during the callback: documents go into the lists of this
            // municipality, and no further municipality is added until the callback returns.
            auto& mun = m.infDoc.infMunDescarga.AdicionaNovo();
            mun.cMunDescarga = I("cMunDescarga");
            mun.xMunDescarga = Tx("xMunDescarga");
            Cada(g, "infCTe", [&](std::string_view d) {
                auto& c = mun.infCTe.AdicionaNovo();
                c.chCTe = Tx("chCTe");
                c.SegCodBarra = Tx("SegCodBarra");
                if (v3) {
                    c.indReentrega = Tx("indReentrega");
                    c.indPrestacaoParcial = Tx("indPrestacaoParcial");
                    // The total and the partial quantity are read together from their group, and
                    // both keep their defaults when it is absent.
                    if (Entra(d, "infEntregaParcial")) {
                        c.infEntregaParcial.qtdTotal = D("qtdTotal");
                        c.infEntregaParcial.qtdParcial = D("qtdParcial");
                    }
                    Cada(d, "infNFePrestParcial", [&](std::string_view) {
                        c.infNFePrestParcial.AdicionaNovo().chNFe = Tx("chNFe");
                    });
                }
                // Both search d, the text of this document, and so work wherever the groups above
                // have left the reader.
                Unidades(d, c.infUnidTransp);
                Peri(d, c.peri);
            });
            Cada(g, "infCT", [&](std::string_view d) {
                auto& c = mun.infCT.AdicionaNovo();
                c.nCT = Tx("nCT");
                c.serie = I("serie");
                c.subser = I("subser");
                c.dEmi = Dt("dEmi");
                c.vCarga = D("vCarga");
                Unidades(d, c.infUnidTransp);
            });
            Cada(g, "infNFe", [&](std::string_view d) {
                auto& c = mun.infNFe.AdicionaNovo();
                c.chNFe = Tx("chNFe");
                c.SegCodBarra = Tx("SegCodBarra");
                if (v3)
                    c.indReentrega = Tx("indReentrega");
                Unidades(d, c.infUnidTransp);
                Peri(d, c.peri);
            });
            Cada(g, "infNF", [&](std::string_view d) {
                auto& c = mun.infNF.AdicionaNovo();
                c.CNPJ = Tx("CNPJ");
                c.UF = Tx("UF");
                // An invoice without a readable number ends the whole reading with an exception,
                // while an unreadable serie only leaves an alert.
                c.nNF = NumeroObrigatorio(l, "nNF");
                c.serie = I("serie");
                c.dEmi = Dt("dEmi");
                c.vNF = D("vNF");
                c.PIN = I("PIN");
                Unidades(d, c.infUnidTransp);
            });
            Cada(g, "infMDFeTransp", [&](std::string_view d) {
                auto& c = mun.infMDFeTransp.AdicionaNovo();
                c.chMDFe = Tx("chMDFe");
                if (v3)
                    c.indReentrega = Tx("indReentrega");
                Unidades(d, c.infUnidTransp);
                Peri(d, c.peri);
            });
        });
    }

    void Seg(std::string_view inf) {
        Cada(inf, "seg", [&](std::string_view g) {
            auto& s = m.seg.AdicionaNovo();
            s.nApol = Tx("nApol");
            // nAver is a plain field that repeats, so the occurrences are looked for in the text
            // of the policy. Moving p one character past each match leads to the next one.
            for (size_t p = 0; (p = g.find("<nAver>", p)) != npos; ++p)
                s.aver.AdicionaNovo().nAver =
                    std::string(Apara(EntreDFe(g.substr(p), "<nAver>", "</nAver>")));
            if (Entra(g, "infResp")) {
                C(s.respSeg, TextoParaResponsavelSeguroMDFe, "respSeg");
                s.CNPJCPF = CNPJCPF();
            }
            // Entering the insurer's group first keeps its CNPJ apart from that of the responsible
            // party, which uses the same tag in infResp.
            if (Entra(g, "infSeg")) {
                s.xSeg = Tx("xSeg");
                s.CNPJ = Tx("CNPJ");
            }
        });
    }

    void ProdPred(std::string_view inf) {
        std::string_view g;
        if (!Entra(inf, "prodPred", &g))
            return;
        TprodPred& p = m.prodPred;
        p.tpCarga = Cod("tpCarga", kTiposCargaMDFe);
        p.xProd = Tx("xProd");
        p.cEAN = Tx("cEAN");
        p.NCM = Tx("NCM");
        // Shared by the loading and the unloading place, whose groups differ only in their tag. A
        // missing group leaves the place at its defaults.
        auto local = [&](std::string_view tag, TinfLocal& x) {
            if (!Entra(g, tag))
                return;
            x.CEP = Tx("CEP");
            // Each name is paired with its destination, so that the alert carries the tag the text
            // was read from.
            for (auto [nome, campo] : {std::pair{"latitude", &x.latitude},
                                       std::pair{"longitude", &x.longitude}}) {
                *campo = Tx(nome);
                // Run after the assignment: a coordinate that is no number gives an alert but
                // stays in the model as written.
                NumeroEmTexto(nome, *campo);
            }
        };
        local("infLocalCarrega", p.infLotacao.infLocalCarrega);
        local("infLocalDescarrega", p.infLotacao.infLocalDescarrega);
    }

    // Reads the groups that follow the documents, in both layouts. Each one is optional and is
    // searched in inf, so one that is absent does not affect those after it.
    void Finais(std::string_view inf) {
        if (Entra(inf, "tot")) {
            Ttot& t = m.tot;
            t.qCTe = I("qCTe");
            t.qCT = I("qCT");
            t.qNFe = I("qNFe");
            t.qNF = I("qNF");
            t.qMDFe = I("qMDFe");
            t.vCarga = D("vCarga");
            C(t.cUnid, TextoParaUnidadeMedidaCarga, "cUnid");
            t.qCarga = D("qCarga");
        }
        Lacres(inf, "lacres", m.lacres);
        Cada(inf, "autXML",
             [&](std::string_view) { m.autXML.AdicionaNovo().CNPJCPF = CNPJCPF(); });
        if (Entra(inf, "infAdic")) {
            m.infAdic.infAdFisco = Tx("infAdFisco");
            m.infAdic.infCpl = Tx("infCpl");
        }
        if (Entra(inf, "infRespTec")) {
            TinfRespTec& t = m.infRespTec;
            t.CNPJ = Tx("CNPJ");
            t.xContato = Tx("xContato");
            t.email = Tx("email");
            t.fone = Tx("fone");
            t.idCSRT = I("idCSRT");
            t.hashCSRT = Tx("hashCSRT");
        }
        if (Entra(inf, "infSolicNFF"))
            m.infSolicNFF.xSolic = Tx("xSolic");
        std::string_view paa;
        if (Entra(inf, "infPAA", &paa)) {
            // Read before PAASignature is entered, while the reader still stands on infPAA.
            m.infPAA.CNPJPAA = Tx("CNPJPAA");
            if (Entra(paa, "PAASignature")) {
                TPAASignature& s = m.infPAA.PAASignature;
                s.SignatureValue = Tx("SignatureValue");
                s.RSAKeyValue.Modulus = Tx("Modulus");
                s.RSAKeyValue.Exponent = Tx("Exponent");
            }
        }
    }

    void Ide(std::string_view inf) {
        std::string_view g;
        if (!Entra(inf, "ide", &g))
            return;
        TIde& i = m.ide;
        i.cUF = I("cUF");
        C(i.tpAmb, TextoParaTipoAmbiente, "tpAmb");
        C(i.tpEmit, TextoParaTipoEmitenteMDFe, "tpEmit");
        // In the 1.00 layout the field is not looked for, so it keeps the model's default and
        // gives no alert.
        if (v3)
            C(i.tpTransp, TextoParaTipoTransportadorMDFe, "tpTransp");
        i.mod = Tx("mod");
        i.serie = I("serie");
        i.nMDF = I("nMDF");
        // Mandatory like the invoice number: without a valid cMDF the reading ends in an
        // exception, whereas serie and nMDF give alerts.
        i.cMDF = NumeroObrigatorio(l, "cMDF");
        i.cDV = I("cDV");
        C(i.modal, TextoParaModalMDFe, "modal");
        // The offset goes into a field beside the date, so the two can be kept as they were
        // written.
        i.dhEmi = DH("dhEmi", i.dhEmiFuso);
        C(i.tpEmis, TextoParaTipoEmissao, "tpEmis");
        C(i.procEmi, TextoParaProcessoEmissao, "procEmi");
        i.verProc = Tx("verProc");
        i.UFIni = Tx("UFIni");
        i.UFFim = Tx("UFFim");
        i.dhIniViagem = DH("dhIniViagem", i.dhIniViagemFuso);
        if (v3) {
            i.indCanalVerde = Ind("indCanalVerde");
            i.indCarregaPosterior = Ind("indCarregaPosterior");
        }
        // The lists come last because they move the reader away from ide, from which the fields
        // above are taken.
        Cada(g, "infMunCarrega", [&](std::string_view) {
            auto& c = i.infMunCarrega.AdicionaNovo();
            c.cMunCarrega = I("cMunCarrega");
            c.xMunCarrega = Tx("xMunCarrega");
        });
        Cada(g, "infPercurso",
             [&](std::string_view) { i.infPercurso.AdicionaNovo().UFPer = Tx("UFPer"); });
    }

    void Emit(std::string_view inf) {
        std::string_view g;
        if (!Entra(inf, "emit", &g))
            return;
        Temit& e = m.emit;
        e.CNPJCPF = CNPJCPF();
        e.IE = Tx("IE");
        e.xNome = Tx("xNome");
        e.xFant = Tx("xFant");
        // The issuer's own fields are read by now; the address is a subgroup and moves the reader.
        if (Entra(g, "enderEmit")) {
            TenderEmit& d = e.enderEmit;
            d.xLgr = Tx("xLgr");
            d.nro = Tx("nro");
            d.xCpl = Tx("xCpl");
            d.xBairro = Tx("xBairro");
            d.cMun = I("cMun");
            d.xMun = Tx("xMun");
            d.CEP = I("CEP");
            d.UF = Tx("UF");
            d.fone = Tx("fone");
            d.email = Tx("email");
        }
    }
};

// Accepts the manifest alone or joined with its protocol.
bool RaizDeMDFe(std::string_view raiz) {
    return raiz == "MDFe" || raiz == "mdfeProc";
}

}  // namespace

// Ends in true or in an exception and never returns false, unlike the readers of the authority's
// answers, which catch exceptions. Leitor has to hold the text before the call. After an exception
// the caller's model and Alertas are as they were.
bool TMDFeR::LeXML() {
    EstruturaXML estrutura = Leitor.ValidaEstrutura();
    // The batch sent to the authority is no manifest of its own: read as one it would lose its
    // envelope and pass for the signed document.
    if (estrutura.raiz == "enviMDFe")
        throw EZxDFeException(
            "O arquivo é um lote de envio (enviMDFe), não um MDF-e: abra o MDF-e assinado ou o "
            "processado (mdfeProc)");
    if (!RaizDeMDFe(estrutura.raiz))
        throw EZxDFeException("O documento não é um MDF-e: elemento raiz <" + estrutura.raiz + ">");
    // A root without a namespace is accepted; only a different one is refused.
    if (!estrutura.namespaceRaiz.empty() && estrutura.namespaceRaiz != kNamespaceMDFe)
        throw EZxDFeException("O documento não está no namespace do MDF-e: " +
                              estrutura.namespaceRaiz);

    // Filled apart: the caller's model changes only when the whole text was read.
    TMDFe lido;
    std::vector<std::string> alertas;
    TLeitor& l = Leitor;
    // A number that is no number is an alert, not a silent 0.
    l.ExigeNumerosValidos(true);
    const std::string& texto = l.Arquivo();
    // The values follow the order of declaration: the base, the reader, the model and the alerts.
    // v3 stays false until the version is known, so no group method may run before that.
    Leitura r{GruposDoDocumento(l), l, lido, AlertasDeLeitura(l, alertas)};
    std::string_view inf;
    std::string id, versao;
    if (r.Entra(texto, "infMDFe", &inf)) {
        id = l.LeAtributo("Id", "infMDFe");
        versao = l.LeAtributo("versao", "infMDFe");
    }
    // The Id has to hold at least one digit. This also stops a document without infMDFe, since id
    // is then still empty.
    if (id.find_first_of("0123456789") == std::string::npos)
        throw EZxDFeException("Não encontrei o atributo: Id");
    // Parsed as a number, so 3.00 and 3,00 give the same version. A missing, negative or
    // unreadable one gives -1 and throws below.
    double v = NumeroDecimal(versao);
    if (v < 0)
        throw EZxDFeException("Não encontrei o atributo: versao");
    // A layout this reader does not know would be read with another one's fields and written
    // back as neither.
    bool ok = false;
    // Called only for its verdict in ok; the converted version is not used.
    DoubleParaVersaoMDFe(ok, v);
    if (!ok)
        throw EZxDFeException("Versão " + std::string(Apara(versao)) +
                              " do MDF-e não suportada: são lidas as versões 1.00 e 3.00");
    lido.infMDFe.Id = id;
    lido.infMDFe.versao = v;
    // From here on the group methods can tell the layouts apart: 3.00 gives true and 1.00 gives
    // false.
    r.v3 = v >= 3;

    r.Ide(inf);
    r.Emit(inf);
    // All four methods are called whatever modal says in ide. Each one returns at once when its
    // group is missing, so the group present in the text decides which part of the model is
    // filled.
    std::string_view modal = r.Elemento(inf, "infModal");
    r.Rodo(modal);
    r.Aereo(modal);
    r.Aquav(modal);
    r.Ferrov(modal);
    r.InfDoc(inf);
    if (r.v3) {
        r.Seg(inf);
        r.ProdPred(inf);
    }
    r.Finais(inf);
    std::string_view sig = EntreDFe(texto, "<Signature", "</Signature>");
    lido.signature.URI = std::string(EntreDFe(sig, "URI=\"", "\""));
    lido.signature.DigestValue = std::string(Apara(EntreDFe(sig, "<DigestValue>", "</DigestValue>")));
    lido.signature.SignatureValue =
        std::string(Apara(EntreDFe(sig, "<SignatureValue>", "</SignatureValue>")));
    lido.signature.X509Certificate =
        std::string(Apara(EntreDFe(sig, "<X509Certificate>", "</X509Certificate>")));
    // Searched in the whole text, because this group stands beside infMDFe and not inside it.
    if (r.Entra(texto, "infMDFeSupl")) {
        std::string qr = l.LeCampo(fcTexto, "qrCodMDFe").Texto();
        // The address may be wrapped in a CDATA section, and the model takes only what is inside.
        // The opening mark has 9 characters and the closing one 3.
        size_t a = qr.find("<![CDATA[");
        if (a != std::string::npos)
            qr.erase(a, 9);
        // Searched after the opening mark was erased, so the position fits the shortened text.
        size_t f = qr.find("]]>");
        if (f != std::string::npos)
            qr.erase(f, 3);
        lido.infMDFeSupl.qrCodMDFe = qr;
    }
    // A manifest without a protocol leaves procMDFe at its defaults.
    if (r.Entra(texto, "protMDFe"))
        LeInfProtMDFe(l, lido.procMDFe);
    *MDFe = std::move(lido);
    // Replaced along with the model, so alerts from an earlier reading do not linger beside the
    // new manifest.
    Alertas = std::move(alertas);
    return true;
}

}  // namespace zx::fiscal::mdfe
