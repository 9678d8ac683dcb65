#include "fiscal/mdfe/mdfe_reader.h"

#include <charconv>
#include <cmath>

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_mensagens.h"
#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal::mdfe {

namespace {

// "3.00", "3,00", "-1.5"; false when the text is no number.
bool Decimal(std::string_view texto, double& v) {
    std::string t(Apara(texto));
    for (char& c : t)
        if (c == ',')
            c = '.';
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// -1 when the text is no number or is negative.
double NumeroDecimal(std::string_view texto) {
    double v = 0;
    return Decimal(texto, v) && v >= 0 ? v : -1;
}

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
    if (!Inteiro(t, n) || Apara(t).size() != t.size()) {
        std::string nome(tag);
        for (char& c : nome)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        throw EZxDFeException("Tag <" + nome + "> com conteúdo inválido. " + t);
    }
    return n;
}

// "YYYY-MM-DD", then "THH:MM:SS" and an offset "+HH:MM" when `comHora`.
bool DataHoraDoTexto(std::string_view t, bool comHora, TDateTime& dt, std::string& fuso) {
    auto num = [&](size_t p, size_t n, int& v) {
        if (p + n > t.size())
            return false;
        v = 0;
        for (size_t i = p; i < p + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v = v * 10 + (t[i] - '0');
        }
        return true;
    };
    int a, m, d, h = 0, mi = 0, s = 0;
    if (!num(0, 4, a) || t.size() < 10 || t[4] != '-' || !num(5, 2, m) || t[7] != '-' ||
        !num(8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    fuso.clear();
    if (!comHora) {
        if (t.size() != 10)
            return false;
    } else {
        if (t.size() < 19 || t[10] != 'T' || !num(11, 2, h) || t[13] != ':' || !num(14, 2, mi) ||
            t[16] != ':' || !num(17, 2, s) || h > 23 || mi > 59 || s > 59)
            return false;
        if (t.size() == 25) {
            int fh, fm;
            if ((t[19] != '+' && t[19] != '-') || !num(20, 2, fh) || t[22] != ':' ||
                !num(23, 2, fm) || fh > 14 || fm > 59)
                return false;
            fuso = std::string(t.substr(19));
        } else if (t.size() != 19) {
            return false;
        }
    }
    dt = CodificaDataHora(a, m, d, h, mi, s);
    return true;
}

// The group's own text with every `dentro` group taken out, so that a field both hold (the
// vehicle's UF and its owner's) is found in the group itself, however the text is indented.
std::string SemGrupo(std::string_view grupo, std::string_view dentro) {
    std::string s(grupo);
    std::string abre = "<" + std::string(dentro), fecha = "</" + std::string(dentro) + ">";
    for (size_t i; (i = s.find(abre)) != std::string::npos;) {
        size_t f = s.find(fecha, i);
        if (f == std::string::npos)
            break;
        s.erase(i, f + fecha.size() - i);
    }
    return s;
}

std::string CampoDoTexto(const std::string& texto, std::string_view tag) {
    TLeitor l;
    l.AtribuiArquivo("<g>" + texto + "</g>");
    l.AtribuiGrupo(l.Arquivo());
    return T(l, tag);
}

constexpr size_t npos = std::string_view::npos;

struct Leitura {
    TLeitor& l;
    TMDFe& m;
    std::vector<std::string>& alertas;
    std::string_view doc;
    bool v3 = false;

    // ---- groups, each walked once in document order

    // The first `tag` element inside `dentro` (a view of the document); empty when none.
    std::string_view Elemento(std::string_view dentro, std::string_view tag, size_t de = 0) const {
        if (dentro.empty())
            return {};
        size_t inicio = static_cast<size_t>(dentro.data() - doc.data());
        size_t ate = inicio + dentro.size();
        size_t p = l.ProximaEtiqueta(tag, false, de > inicio ? de : inicio);
        if (p == npos || p >= ate)
            return {};
        size_t gt = doc.find('>', p);
        if (gt == npos)
            return {};
        size_t fim = gt + 1;
        if (doc[gt - 1] != '/') {
            size_t c = l.ProximaEtiqueta(tag, true, gt);
            if (c == npos || c >= ate)
                return {};
            fim = doc.find('>', c) + 1;
        }
        return doc.substr(p, fim - p);
    }
    // Runs `f` on each `tag` element inside `dentro`, in order, with it as the current group.
    template <class F>
    void Cada(std::string_view dentro, std::string_view tag, F f) {
        size_t de = 0;
        for (std::string_view g; !(g = Elemento(dentro, tag, de)).empty();) {
            de = static_cast<size_t>(g.data() - doc.data()) + g.size();
            l.AtribuiGrupo(g);
            f(g);
        }
    }
    // The element as the current group; false, the group unchanged, when there is none.
    bool Entra(std::string_view dentro, std::string_view tag, std::string_view* g = nullptr) {
        std::string_view e = Elemento(dentro, tag);
        if (e.empty())
            return false;
        l.AtribuiGrupo(e);
        if (g)
            *g = e;
        return true;
    }

    // ---- fields, with the alert of what could not be taken as written

    void Alerta(std::string_view o_que, std::string_view tag, std::string_view valor) {
        alertas.push_back(std::string(o_que) + " na tag <" + std::string(tag) + ">: '" +
                          std::string(valor) + "'");
    }
    // A required element read empty: said, never filled with an invented value.
    bool Vazio(std::string_view tag, const std::string& texto, bool obrigatorio) {
        if (!Apara(texto).empty())
            return false;
        if (obrigatorio)
            alertas.push_back("Tag <" + std::string(tag) + "> obrigatória sem conteúdo");
        return true;
    }
    std::string Tx(std::string_view tag) const { return T(l, tag); }
    std::string CNPJCPF() const {
        std::string c = T(l, "CNPJ");
        return c.empty() ? T(l, "CPF") : c;
    }
    int I(std::string_view tag, bool obrigatorio = false) {
        std::string t = Tx(tag);
        int n = 0;
        if (Vazio(tag, t, obrigatorio))
            return 0;
        if (!Inteiro(t, n)) {
            Alerta("Valor não numérico", tag, t);
            return 0;
        }
        return n;
    }
    double D(std::string_view tag, bool obrigatorio = false) {
        std::string t = Tx(tag);
        if (Vazio(tag, t, obrigatorio))
            return 0;
        double v = 0;
        if (!Decimal(t, v)) {
            Alerta("Valor não numérico", tag, t);
            return 0;
        }
        return v;
    }
    TDateTime DH(std::string_view tag, std::string& fuso, bool obrigatorio = false) {
        std::string t = Tx(tag);
        TDateTime dt;
        fuso.clear();
        if (!Vazio(tag, t, obrigatorio) && !DataHoraDoTexto(Apara(t), true, dt, fuso))
            Alerta("Data e hora inválida", tag, t);
        return dt;
    }
    TDateTime Dt(std::string_view tag, bool obrigatorio = false) {
        std::string t = Tx(tag), fuso;
        TDateTime dt;
        if (!Vazio(tag, t, obrigatorio) && !DataHoraDoTexto(Apara(t), false, dt, fuso))
            Alerta("Data inválida", tag, t);
        return dt;
    }
    // A code the table does not know is reported with its field and value, and the field keeps
    // what it held (the model's default), never the table's first code.
    template <class E>
    void C(E& campo, E (*conversao)(bool&, std::string_view), std::string_view tag,
           bool obrigatorio = true) {
        std::string t = Tx(tag);
        if (Vazio(tag, t, obrigatorio))
            return;
        bool ok = false;
        E valor = conversao(ok, t);
        if (!ok) {
            Alerta("Código desconhecido", tag, t);
            return;
        }
        campo = valor;
    }
    // A code kept as written, from a closed list.
    std::string Cod(std::string_view tag, CodigosMDFe lista, bool obrigatorio = false) {
        std::string t = Tx(tag);
        if (Vazio(tag, t, obrigatorio))
            return {};
        if (!CodigoConhecidoMDFe(t, lista)) {
            Alerta("Código desconhecido", tag, t);
            return {};
        }
        return t;
    }
    TdfeIndicadorUmZero Ind(std::string_view tag) {
        std::string t = Tx(tag);
        if (t.empty())
            return iuzNao;
        if (t != "1" && t != "0")
            Alerta("Código desconhecido", tag, t);
        return t == "1" ? iuzSim : iuzNao;
    }

    // ---- the groups

    void Lacres(std::string_view dentro, std::string_view tag,
                TColecaoDFe<TlacresCollectionItem>& lista) {
        Cada(dentro, tag, [&](std::string_view) { lista.AdicionaNovo().nLacre = Tx("nLacre"); });
    }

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

    template <class V>
    void Veiculo(std::string_view g, V& v) {
        v.cInt = Tx("cInt");
        v.placa = Tx("placa");
        v.RENAVAM = Tx("RENAVAM");
        v.tara = I("tara", true);
        v.capKG = I("capKG");
        v.capM3 = I("capM3");
        C(v.tpCar, TextoParaTipoCarroceria, "tpCar");
        v.UF = CampoDoTexto(SemGrupo(g, "prop"), "UF");
        Prop(g, v.prop);
    }

    void Disp(std::string_view valePed, TvalePed& vp, bool comValor) {
        Cada(valePed, "disp", [&](std::string_view) {
            auto& d = vp.disp.AdicionaNovo();
            d.CNPJForn = Tx("CNPJForn");
            d.CNPJPg = Tx("CNPJPg");
            if (d.CNPJPg.empty())
                d.CNPJPg = Tx("CPFPg");
            d.nCompra = Tx("nCompra");
            if (comValor) {
                d.vValePed = D("vValePed", true);
                d.tpValePed = Cod("tpValePed", kTiposValePedagioMDFe);
            }
        });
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
            p.vContrato = D("vContrato", true);
            p.indAltoDesemp = Ind("indAltoDesemp");
            p.indPag = Cod("indPag", kIndicadoresPagamentoMDFe, true);
            p.vAdiant = D("vAdiant");
            p.indAntecipaAdiant = Ind("indAntecipaAdiant");
            p.tpAntecip = Cod("tpAntecip", kTiposAntecipacaoMDFe);
            if (Entra(g, "infBanc")) {
                p.infBanc.codBanco = Tx("codBanco");
                p.infBanc.codAgencia = Tx("codAgencia");
                p.infBanc.CNPJIPEF = Tx("CNPJIPEF");
                p.infBanc.PIX = Tx("PIX");
            }
            Cada(g, "Comp", [&](std::string_view) {
                auto& c = p.Comp.AdicionaNovo();
                c.tpComp = Cod("tpComp", kTiposComponenteMDFe, true);
                c.vComp = D("vComp", true);
                c.xComp = Tx("xComp");
            });
            Cada(g, "infPrazo", [&](std::string_view) {
                auto& q = p.infPrazo.AdicionaNovo();
                q.nParcela = Tx("nParcela");
                q.dVenc = Dt("dVenc", true);
                q.vParcela = D("vParcela", true);
            });
        });
    }

    void InfANTT(std::string_view rodo) {
        std::string_view antt;
        if (!Entra(rodo, "infANTT", &antt))
            return;
        TinfANTT& a = m.rodo.infANTT;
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
            if (Entra(g, "infContrato")) {
                c.infContrato.NroContrato = Tx("NroContrato");
                c.infContrato.vContratoGlobal = D("vContratoGlobal", true);
            }
        });
        InfPag(antt, a);
    }

    void Rodo(std::string_view modal) {
        std::string_view rodo;
        if (!Entra(modal, "rodo", &rodo))
            return;
        Trodo& r = m.rodo;
        if (!v3) {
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
            C(v.tpRod, TextoParaTipoRodado, "tpRod");
            Veiculo(tracao, v);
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
        a.nac = I("nac", true);
        a.matr = I("matr", true);
        a.nVoo = Tx("nVoo");
        a.cAerEmb = Tx("cAerEmb");
        a.cAerDes = Tx("cAerDes");
        a.dVoo = Dt("dVoo", true);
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
        C(a.tpNav, TextoParaTipoNavegacao, "tpNav", false);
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
            f.qVag = I("qVag", true);
        }
        Cada(g, "vag", [&](std::string_view) {
            auto& v = f.vag.AdicionaNovo();
            v.pesoBC = D("pesoBC");
            v.pesoR = D("pesoR");
            v.tpVag = Tx("tpVag");
            v.serie = Tx("serie");
            v.nVag = I("nVag", true);
            v.nSeq = I("nSeq");
            v.TU = D("TU", true);
        });
    }

    // Transport units of a document group.
    void Unidades(std::string_view doc, TinfUnidTranspLista& lista) {
        Cada(doc, "infUnidTransp", [&](std::string_view g) {
            auto& t = lista.AdicionaNovo();
            C(t.tpUnidTransp, TextoParaTipoUnidadeTransporte, "tpUnidTransp");
            t.idUnidTransp = Tx("idUnidTransp");
            // The unit's own qtdRat follows its cargo units and shares their tag.
            size_t fimCarga = g.rfind("</infUnidCarga>");
            size_t a = g.rfind("<qtdRat>"), f = g.rfind("</qtdRat>");
            if (f != npos && a != npos && (fimCarga == npos || f > fimCarga)) {
                std::string_view texto = g.substr(a + 8, f - a - 8);
                double v = 0;
                if (!Decimal(texto, v))
                    Alerta("Valor não numérico", "qtdRat", texto);
                t.qtdRat = std::round(v * 10000) / 10000;
            }
            Lacres(g, "lacUnidTransp", t.lacUnidTransp);
            Cada(g, "infUnidCarga", [&](std::string_view c) {
                auto& uc = t.infUnidCarga.AdicionaNovo();
                C(uc.tpUnidCarga, TextoParaTipoUnidadeCarga, "tpUnidCarga");
                uc.idUnidCarga = Tx("idUnidCarga");
                uc.qtdRat = D("qtdRat");
                Lacres(c, "lacUnidCarga", uc.lacUnidCarga);
            });
        });
    }

    void Peri(std::string_view doc, TPeriLista& lista) {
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
            auto& mun = m.infDoc.infMunDescarga.AdicionaNovo();
            mun.cMunDescarga = I("cMunDescarga", true);
            mun.xMunDescarga = Tx("xMunDescarga");
            Cada(g, "infCTe", [&](std::string_view d) {
                auto& c = mun.infCTe.AdicionaNovo();
                c.chCTe = Tx("chCTe");
                c.SegCodBarra = Tx("SegCodBarra");
                if (v3) {
                    c.indReentrega = Tx("indReentrega");
                    c.indPrestacaoParcial = Tx("indPrestacaoParcial");
                    if (Entra(d, "infEntregaParcial")) {
                        c.infEntregaParcial.qtdTotal = D("qtdTotal", true);
                        c.infEntregaParcial.qtdParcial = D("qtdParcial", true);
                    }
                    Cada(d, "infNFePrestParcial", [&](std::string_view) {
                        c.infNFePrestParcial.AdicionaNovo().chNFe = Tx("chNFe");
                    });
                }
                Unidades(d, c.infUnidTransp);
                Peri(d, c.peri);
            });
            Cada(g, "infCT", [&](std::string_view d) {
                auto& c = mun.infCT.AdicionaNovo();
                c.nCT = Tx("nCT");
                c.serie = I("serie", true);
                c.subser = I("subser", true);
                c.dEmi = Dt("dEmi", true);
                c.vCarga = D("vCarga", true);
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
                c.nNF = NumeroObrigatorio(l, "nNF");
                c.serie = I("serie", true);
                c.dEmi = Dt("dEmi", true);
                c.vNF = D("vNF", true);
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
            for (size_t p = 0; (p = g.find("<nAver>", p)) != npos; ++p)
                s.aver.AdicionaNovo().nAver =
                    std::string(Apara(EntreDFe(g.substr(p), "<nAver>", "</nAver>")));
            if (Entra(g, "infResp")) {
                C(s.respSeg, TextoParaResponsavelSeguroMDFe, "respSeg");
                s.CNPJCPF = CNPJCPF();
            }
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
        p.tpCarga = Cod("tpCarga", kTiposCargaMDFe, true);
        p.xProd = Tx("xProd");
        p.cEAN = Tx("cEAN");
        p.NCM = Tx("NCM");
        auto local = [&](std::string_view tag, TinfLocal& x) {
            if (!Entra(g, tag))
                return;
            x.CEP = Tx("CEP");
            for (auto [nome, campo] : {std::pair{"latitude", &x.latitude},
                                       std::pair{"longitude", &x.longitude}}) {
                *campo = Tx(nome);
                double v = 0;
                if (!campo->empty() && !Decimal(*campo, v))
                    Alerta("Valor não numérico", nome, *campo);
            }
        };
        local("infLocalCarrega", p.infLotacao.infLocalCarrega);
        local("infLocalDescarrega", p.infLotacao.infLocalDescarrega);
    }

    void Finais(std::string_view inf) {
        if (Entra(inf, "tot")) {
            Ttot& t = m.tot;
            t.qCTe = I("qCTe");
            t.qCT = I("qCT");
            t.qNFe = I("qNFe");
            t.qNF = I("qNF");
            t.qMDFe = I("qMDFe");
            t.vCarga = D("vCarga", true);
            C(t.cUnid, TextoParaUnidadeMedidaCarga, "cUnid");
            t.qCarga = D("qCarga", true);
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
        i.cUF = I("cUF", true);
        C(i.tpAmb, TextoParaTipoAmbiente, "tpAmb");
        C(i.tpEmit, TextoParaTipoEmitenteMDFe, "tpEmit");
        if (v3)
            C(i.tpTransp, TextoParaTipoTransportadorMDFe, "tpTransp", false);
        i.mod = Tx("mod");
        i.serie = I("serie", true);
        i.nMDF = I("nMDF", true);
        i.cMDF = NumeroObrigatorio(l, "cMDF");
        i.cDV = I("cDV", true);
        C(i.modal, TextoParaModalMDFe, "modal");
        i.dhEmi = DH("dhEmi", i.dhEmiFuso, true);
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
        Cada(g, "infMunCarrega", [&](std::string_view) {
            auto& c = i.infMunCarrega.AdicionaNovo();
            c.cMunCarrega = I("cMunCarrega", true);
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
        if (Entra(g, "enderEmit")) {
            TenderEmit& d = e.enderEmit;
            d.xLgr = Tx("xLgr");
            d.nro = Tx("nro");
            d.xCpl = Tx("xCpl");
            d.xBairro = Tx("xBairro");
            d.cMun = I("cMun", true);
            d.xMun = Tx("xMun");
            d.CEP = I("CEP");
            d.UF = Tx("UF");
            d.fone = Tx("fone");
            d.email = Tx("email");
        }
    }
};

bool RaizDeMDFe(std::string_view raiz) {
    return raiz == "MDFe" || raiz == "mdfeProc";
}

}  // namespace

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
    if (!estrutura.namespaceRaiz.empty() && estrutura.namespaceRaiz != kNamespaceMDFe)
        throw EZxDFeException("O documento não está no namespace do MDF-e: " +
                              estrutura.namespaceRaiz);

    // Filled apart: the caller's model changes only when the whole text was read.
    TMDFe lido;
    std::vector<std::string> alertas;
    TLeitor& l = Leitor;
    const std::string& texto = l.Arquivo();
    Leitura r{l, lido, alertas, texto};
    std::string_view inf;
    std::string id, versao;
    if (r.Entra(texto, "infMDFe", &inf)) {
        id = l.LeAtributo("Id", "infMDFe");
        versao = l.LeAtributo("versao", "infMDFe");
    }
    if (id.find_first_of("0123456789") == std::string::npos)
        throw EZxDFeException("Não encontrei o atributo: Id");
    double v = NumeroDecimal(versao);
    if (v < 0)
        throw EZxDFeException("Não encontrei o atributo: versao");
    // A layout this reader does not know would be read with another one's fields and written
    // back as neither.
    bool ok = false;
    DoubleParaVersaoMDFe(ok, v);
    if (!ok)
        throw EZxDFeException("Versão " + std::string(Apara(versao)) +
                              " do MDF-e não suportada: são lidas as versões 1.00 e 3.00");
    lido.infMDFe.Id = id;
    lido.infMDFe.versao = v;
    r.v3 = v >= 3;

    r.Ide(inf);
    r.Emit(inf);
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
    if (r.Entra(texto, "infMDFeSupl")) {
        std::string qr = l.LeCampo(fcTexto, "qrCodMDFe").Texto();
        size_t a = qr.find("<![CDATA[");
        if (a != std::string::npos)
            qr.erase(a, 9);
        size_t f = qr.find("]]>");
        if (f != std::string::npos)
            qr.erase(f, 3);
        lido.infMDFeSupl.qrCodMDFe = qr;
    }
    if (r.Entra(texto, "protMDFe"))
        LeInfProtMDFe(l, lido.procMDFe);
    *MDFe = std::move(lido);
    Alertas = std::move(alertas);
    return true;
}

}  // namespace zx::fiscal::mdfe
