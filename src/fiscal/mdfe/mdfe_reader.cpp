#include "fiscal/mdfe/mdfe_reader.h"

#include <charconv>
#include <cmath>

#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_mensagens.h"
#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal::mdfe {

namespace {

// "3.00", "3,00"; -1 when the text is no number.
double NumeroDecimal(std::string_view texto) {
    std::string t(Apara(texto));
    for (char& c : t)
        if (c == ',')
            c = '.';
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        return -1;
    return v;
}

// A field that must hold a whole number: a clear message instead of a half-read manifest.
int NumeroObrigatorio(const TLeitor& l, std::string_view tag) {
    std::string t = T(l, tag);
    int n = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        std::string nome(tag);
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

template <class E, class F>
E Codigo(const TLeitor& l, std::string_view tag, F conversao) {
    bool ok = false;
    return conversao(ok, T(l, tag));
}

struct Leitura {
    TLeitor& l;
    TMDFe& m;
    bool v3 = false;

    bool Grupo(int nivel, std::string_view tag, int n = 1) {
        return !l.ExtraiGrupo(nivel, tag, {}, n).empty();
    }
    double D(std::string_view tag) const {
        double v = NumeroDecimal(T(l, tag));
        return v < 0 ? 0 : v;
    }
    std::string CNPJCPF() const {
        std::string c = T(l, "CNPJ");
        return c.empty() ? T(l, "CPF") : c;
    }

    void Lacres(int nivel, std::string_view tag, TColecaoDFe<TlacresCollectionItem>& lista) {
        for (int n = 1; Grupo(nivel, tag, n); ++n)
            lista.AdicionaNovo().nLacre = T(l, "nLacre");
    }

    void Prop(int nivel, Tprop& p) {
        if (!Grupo(nivel, "prop"))
            return;
        p.CNPJCPF = CNPJCPF();
        p.RNTRC = T(l, "RNTRC");
        p.xNome = T(l, "xNome");
        p.IE = T(l, "IE");
        p.UF = T(l, "UF");
        p.tpProp = Codigo<TdfeTipoProprietarioVeiculo>(l, "tpProp", TextoParaTipoProprietario);
    }

    template <class V>
    void Veiculo(std::string_view grupo, V& v) {
        v.cInt = T(l, "cInt");
        v.placa = T(l, "placa");
        v.RENAVAM = T(l, "RENAVAM");
        v.tara = I(l, "tara");
        v.capKG = I(l, "capKG");
        v.capM3 = I(l, "capM3");
        v.tpCar = Codigo<TdfeTipoCarroceriaVeiculo>(l, "tpCar", TextoParaTipoCarroceria);
        v.UF = CampoDoTexto(SemGrupo(grupo, "prop"), "UF");
    }

    void Rodo() {
        Trodo& r = m.rodo;
        if (!Grupo(2, "rodo"))
            return;
        r.RNTRC = l.LeCampo(fcTexto, "RNTRC", "prop").Texto();
        r.CIOT = T(l, "CIOT");
        r.codAgPorto = T(l, "codAgPorto");
        if (v3 && Grupo(3, "infANTT")) {
            TinfANTT& a = r.infANTT;
            a.RNTRC = T(l, "RNTRC");
            for (int n = 1; Grupo(4, "infCIOT", n); ++n) {
                auto& c = a.infCIOT.AdicionaNovo();
                c.CIOT = T(l, "CIOT");
                c.CNPJCPF = CNPJCPF();
            }
            l.ExtraiGrupo(3, "infANTT");
            if (Grupo(4, "valePed"))
                for (int n = 1; Grupo(5, "disp", n); ++n) {
                    auto& d = a.valePed.disp.AdicionaNovo();
                    d.CNPJForn = T(l, "CNPJForn");
                    d.CNPJPg = T(l, "CNPJPg");
                    if (d.CNPJPg.empty())
                        d.CNPJPg = T(l, "CPFPg");
                    d.nCompra = T(l, "nCompra");
                    d.vValePed = D("vValePed");
                }
            l.ExtraiGrupo(3, "infANTT");
            for (int n = 1; Grupo(4, "infContratante", n); ++n)
                a.infContratante.AdicionaNovo().CNPJCPF = CNPJCPF();
        }
        l.ExtraiGrupo(2, "rodo");
        // Other software writes the traction unit as veicPrincipal.
        const char* nomeTracao = "veicTracao";
        std::string_view tracao = l.ExtraiGrupo(3, nomeTracao);
        if (tracao.empty()) {
            nomeTracao = "veicPrincipal";
            l.ExtraiGrupo(2, "rodo");
            tracao = l.ExtraiGrupo(3, nomeTracao);
        }
        if (!tracao.empty()) {
            TveicTracao& v = r.veicTracao;
            std::string copia(tracao);
            Veiculo(copia, v);
            v.tpRod = Codigo<TdfeTipoRodadoVeiculo>(l, "tpRod", TextoParaTipoRodado);
            Prop(4, v.prop);
            l.ExtraiGrupo(2, "rodo");
            l.ExtraiGrupo(3, nomeTracao);
            for (int n = 1; Grupo(4, "condutor", n); ++n) {
                auto& c = v.condutor.AdicionaNovo();
                c.xNome = T(l, "xNome");
                c.CPF = T(l, "CPF");
            }
        }
        l.ExtraiGrupo(2, "rodo");
        for (int n = 1;; ++n) {
            l.ExtraiGrupo(2, "rodo");
            std::string_view g = l.ExtraiGrupo(3, "veicReboque", {}, n);
            if (g.empty())
                break;
            auto& b = r.veicReboque.AdicionaNovo();
            std::string copia(g);
            Veiculo(copia, b);
            Prop(4, b.prop);
        }
        l.ExtraiGrupo(2, "rodo");
        if (!v3 && Grupo(3, "valePed"))
            for (int n = 1; Grupo(4, "disp", n); ++n) {
                auto& d = r.valePed.disp.AdicionaNovo();
                d.CNPJForn = T(l, "CNPJForn");
                d.CNPJPg = T(l, "CNPJPg");
                d.nCompra = T(l, "nCompra");
            }
        l.ExtraiGrupo(2, "rodo");
        // The seals are read too, so a manifest written again keeps them.
        Lacres(3, "lacRodo", r.lacRodo);
    }

    void Aereo() {
        if (!Grupo(2, "aereo"))
            return;
        Taereo& a = m.aereo;
        a.nac = I(l, "nac");
        a.matr = I(l, "matr");
        a.nVoo = T(l, "nVoo");
        a.cAerEmb = T(l, "cAerEmb");
        a.cAerDes = T(l, "cAerDes");
        a.dVoo = l.LeCampo(fcData, "dVoo").DataHora();
    }

    void Aquav() {
        if (!Grupo(2, "aquav"))
            return;
        Taquav& a = m.aquav;
        a.CNPJAgeNav = T(l, "CNPJAgeNav");
        a.irin = T(l, "irin");
        a.tpEmb = T(l, "tpEmb");
        a.cEmbar = T(l, "cEmbar");
        a.xEmbar = T(l, "xEmbar");
        a.nViag = T(l, "nViag");
        a.cPrtEmb = T(l, "cPrtEmb");
        a.cPrtDest = T(l, "cPrtDest");
        a.prtTrans = T(l, "prtTrans");
        a.tpNav = Codigo<TdfeTipoNavegacao>(l, "tpNav", TextoParaTipoNavegacao);
        for (int n = 1; Grupo(3, "infTermCarreg", n); ++n) {
            auto& t = a.infTermCarreg.AdicionaNovo();
            t.cTermCarreg = T(l, "cTermCarreg");
            t.xTermCarreg = T(l, "xTermCarreg");
        }
        for (int n = 1; Grupo(3, "infTermDescarreg", n); ++n) {
            auto& t = a.infTermDescarreg.AdicionaNovo();
            t.cTermDescarreg = T(l, "cTermDescarreg");
            t.xTermDescarreg = T(l, "xTermDescarreg");
        }
        for (int n = 1; Grupo(3, "infEmbComb", n); ++n) {
            auto& e = a.infEmbComb.AdicionaNovo();
            e.cEmbComb = T(l, "cEmbComb");
            e.xBalsa = T(l, "xBalsa");
        }
        for (int n = 1; Grupo(3, "infUnidCargaVazia", n); ++n) {
            auto& u = a.infUnidCargaVazia.AdicionaNovo();
            u.idUnidCargaVazia = T(l, "idUnidCargaVazia");
            u.tpUnidCargaVazia =
                Codigo<TdfeTipoUnidadeCarga>(l, "tpUnidCargaVazia", TextoParaTipoUnidadeCarga);
        }
        for (int n = 1; Grupo(3, "infUnidTranspVazia", n); ++n) {
            auto& u = a.infUnidTranspVazia.AdicionaNovo();
            u.idUnidTranspVazia = T(l, "idUnidTranspVazia");
            u.tpUnidTranspVazia = Codigo<TdfeTipoUnidadeTransporte>(l, "tpUnidTranspVazia",
                                                                    TextoParaTipoUnidadeTransporte);
        }
    }

    void Ferrov() {
        if (!Grupo(2, "ferrov"))
            return;
        Tferrov& f = m.ferrov;
        if (Grupo(3, "trem")) {
            f.xPref = T(l, "xPref");
            f.dhTrem = DH(l, "dhTrem");
            f.xOri = T(l, "xOri");
            f.xDest = T(l, "xDest");
            f.qVag = I(l, "qVag");
        }
        for (int n = 1;; ++n) {
            l.ExtraiGrupo(2, "ferrov");
            if (!Grupo(3, "vag", n))
                break;
            auto& v = f.vag.AdicionaNovo();
            v.pesoBC = D("pesoBC");
            v.pesoR = D("pesoR");
            v.tpVag = T(l, "tpVag");
            v.serie = T(l, "serie");
            v.nVag = I(l, "nVag");
            v.nSeq = I(l, "nSeq");
            v.TU = D("TU");
        }
    }

    // Transport units of the document group at `nivel` - 1, whose text is `doc`.
    void Unidades(int nivel, std::string_view doc, TinfUnidTranspLista& lista) {
        TLeitor u;
        u.AtribuiArquivo(std::string(doc));
        for (int n = 1;; ++n) {
            u.AtribuiGrupo(u.Arquivo());
            std::string_view g = u.ExtraiGrupo(1, "infUnidTransp", {}, n);
            if (g.empty())
                break;
            auto& t = lista.AdicionaNovo();
            t.tpUnidTransp =
                Codigo<TdfeTipoUnidadeTransporte>(u, "tpUnidTransp", TextoParaTipoUnidadeTransporte);
            t.idUnidTransp = T(u, "idUnidTransp");
            // The unit's own qtdRat follows its cargo units and shares their tag.
            size_t fimCarga = g.rfind("</infUnidCarga>");
            size_t a = g.rfind("<qtdRat>"), f = g.rfind("</qtdRat>");
            if (f != std::string_view::npos && a != std::string_view::npos &&
                (fimCarga == std::string_view::npos || f > fimCarga)) {
                double v = NumeroDecimal(g.substr(a + 8, f - a - 8));
                t.qtdRat = v < 0 ? 0 : std::round(v * 10000) / 10000;
            }
            std::string grupo(g);
            TLeitor dentro;
            dentro.AtribuiArquivo("<u>" + grupo + "</u>");
            for (int k = 1;; ++k) {
                dentro.AtribuiGrupo(dentro.Arquivo());
                if (dentro.ExtraiGrupo(1, "lacUnidTransp", {}, k).empty())
                    break;
                t.lacUnidTransp.AdicionaNovo().nLacre = T(dentro, "nLacre");
            }
            for (int k = 1;; ++k) {
                dentro.AtribuiGrupo(dentro.Arquivo());
                std::string_view c = dentro.ExtraiGrupo(1, "infUnidCarga", {}, k);
                if (c.empty())
                    break;
                auto& uc = t.infUnidCarga.AdicionaNovo();
                uc.tpUnidCarga =
                    Codigo<TdfeTipoUnidadeCarga>(dentro, "tpUnidCarga", TextoParaTipoUnidadeCarga);
                uc.idUnidCarga = T(dentro, "idUnidCarga");
                double v = NumeroDecimal(T(dentro, "qtdRat"));
                uc.qtdRat = v < 0 ? 0 : v;
                for (int s = 1; !dentro.ExtraiGrupo(2, "lacUnidCarga", {}, s).empty(); ++s) {
                    uc.lacUnidCarga.AdicionaNovo().nLacre = T(dentro, "nLacre");
                    dentro.VoltaAoNivel(1);
                }
            }
        }
        (void)nivel;
    }

    void Peri(std::string_view doc, TPeriLista& lista) {
        if (!v3)
            return;
        TLeitor p;
        p.AtribuiArquivo(std::string(doc));
        for (int n = 1;; ++n) {
            p.AtribuiGrupo(p.Arquivo());
            if (p.ExtraiGrupo(1, "peri", {}, n).empty())
                break;
            auto& x = lista.AdicionaNovo();
            x.nONU = T(p, "nONU");
            x.xNomeAE = T(p, "xNomeAE");
            x.xClaRisco = T(p, "xClaRisco");
            x.grEmb = T(p, "grEmb");
            x.qTotProd = T(p, "qTotProd");
            x.qVolTipo = T(p, "qVolTipo");
        }
    }

    void InfDoc() {
        if (!Grupo(1, "infDoc"))
            return;
        for (int n = 1;; ++n) {
            l.AtribuiGrupo(l.Arquivo());
            l.ExtraiGrupo(1, "infDoc");
            std::string_view g = l.ExtraiGrupo(2, "infMunDescarga", {}, n);
            if (g.empty())
                break;
            auto& mun = m.infDoc.infMunDescarga.AdicionaNovo();
            TLeitor d;
            d.AtribuiArquivo(std::string(g));
            d.AtribuiGrupo(d.Arquivo());
            d.ExtraiGrupo(1, "infMunDescarga");
            mun.cMunDescarga = I(d, "cMunDescarga");
            mun.xMunDescarga = T(d, "xMunDescarga");
            auto cada = [&](std::string_view tag, auto&& le) {
                for (int k = 1;; ++k) {
                    d.AtribuiGrupo(d.Arquivo());
                    d.ExtraiGrupo(1, "infMunDescarga");
                    std::string_view doc = d.ExtraiGrupo(2, tag, {}, k);
                    if (doc.empty())
                        break;
                    std::string copia(doc);
                    le(copia);
                }
            };
            cada("infCTe", [&](const std::string& doc) {
                auto& c = mun.infCTe.AdicionaNovo();
                c.chCTe = T(d, "chCTe");
                c.SegCodBarra = T(d, "SegCodBarra");
                if (v3)
                    c.indReentrega = T(d, "indReentrega");
                Unidades(3, doc, c.infUnidTransp);
                Peri(doc, c.peri);
                if (v3) {
                    TLeitor e;
                    e.AtribuiArquivo("<d>" + doc + "</d>");
                    e.AtribuiGrupo(e.Arquivo());
                    if (!e.ExtraiGrupo(1, "infEntregaParcial").empty()) {
                        double t = NumeroDecimal(T(e, "qtdTotal")), p = NumeroDecimal(T(e, "qtdParcial"));
                        c.infEntregaParcial.qtdTotal = t < 0 ? 0 : t;
                        c.infEntregaParcial.qtdParcial = p < 0 ? 0 : p;
                    }
                }
            });
            cada("infCT", [&](const std::string& doc) {
                auto& c = mun.infCT.AdicionaNovo();
                c.nCT = T(d, "nCT");
                c.serie = I(d, "serie");
                c.subser = I(d, "subser");
                c.dEmi = d.LeCampo(fcData, "dEmi").DataHora();
                double v = NumeroDecimal(T(d, "vCarga"));
                c.vCarga = v < 0 ? 0 : v;
                Unidades(3, doc, c.infUnidTransp);
            });
            cada("infNFe", [&](const std::string& doc) {
                auto& c = mun.infNFe.AdicionaNovo();
                c.chNFe = T(d, "chNFe");
                c.SegCodBarra = T(d, "SegCodBarra");
                if (v3)
                    c.indReentrega = T(d, "indReentrega");
                Unidades(3, doc, c.infUnidTransp);
                Peri(doc, c.peri);
            });
            cada("infNF", [&](const std::string& doc) {
                auto& c = mun.infNF.AdicionaNovo();
                c.CNPJ = T(d, "CNPJ");
                c.UF = T(d, "UF");
                c.nNF = NumeroObrigatorio(d, "nNF");
                c.serie = I(d, "serie");
                c.dEmi = d.LeCampo(fcData, "dEmi").DataHora();
                double v = NumeroDecimal(T(d, "vNF"));
                c.vNF = v < 0 ? 0 : v;
                c.PIN = I(d, "PIN");
                Unidades(3, doc, c.infUnidTransp);
            });
            cada("infMDFeTransp", [&](const std::string& doc) {
                auto& c = mun.infMDFeTransp.AdicionaNovo();
                c.chMDFe = T(d, "chMDFe");
                if (v3)
                    c.indReentrega = T(d, "indReentrega");
                Unidades(3, doc, c.infUnidTransp);
                Peri(doc, c.peri);
            });
        }
    }
};

bool RaizDeMDFe(std::string_view raiz) {
    return raiz == "MDFe" || raiz == "mdfeProc";
}

}  // namespace

bool TMDFeR::LeXML() {
    EstruturaXML estrutura = Leitor.ValidaEstrutura();
    if (!RaizDeMDFe(estrutura.raiz))
        throw EZxDFeException("O documento não é um MDF-e: elemento raiz <" + estrutura.raiz + ">");
    if (!estrutura.namespaceRaiz.empty() && estrutura.namespaceRaiz != kNamespaceMDFe)
        throw EZxDFeException("O documento não está no namespace do MDF-e: " +
                              estrutura.namespaceRaiz);

    // Filled apart: the caller's model changes only when the whole text was read.
    TMDFe lido;
    TLeitor& l = Leitor;
    Leitura r{l, lido};
    const std::string& texto = l.Arquivo();
    l.AtribuiGrupo(texto);
    std::string id, versao;
    if (r.Grupo(1, "infMDFe")) {
        id = l.LeAtributo("Id", "infMDFe");
        versao = l.LeAtributo("versao", "infMDFe");
    }
    if (id.find_first_of("0123456789") == std::string::npos)
        throw EZxDFeException("Não encontrei o atributo: Id");
    double v = NumeroDecimal(versao);
    if (v < 0)
        throw EZxDFeException("Não encontrei o atributo: versao");
    lido.infMDFe.Id = id;
    lido.infMDFe.versao = v;
    r.v3 = v >= 3;

    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "ide")) {
        TIde& i = lido.ide;
        i.cUF = I(l, "cUF");
        bool ok = false;
        i.tpAmb = TextoParaTipoAmbiente(ok, T(l, "tpAmb"));
        i.tpEmit = TextoParaTipoEmitenteMDFe(ok, T(l, "tpEmit"));
        if (r.v3)
            i.tpTransp = TextoParaTipoTransportadorMDFe(ok, T(l, "tpTransp"));
        i.mod = T(l, "mod");
        i.serie = I(l, "serie");
        i.nMDF = I(l, "nMDF");
        i.cMDF = NumeroObrigatorio(l, "cMDF");
        i.cDV = I(l, "cDV");
        i.modal = TextoParaModalMDFe(ok, T(l, "modal"));
        i.dhEmi = DH(l, "dhEmi");
        i.tpEmis = TextoParaTipoEmissao(ok, T(l, "tpEmis"));
        i.procEmi = TextoParaProcessoEmissao(ok, T(l, "procEmi"));
        i.verProc = T(l, "verProc");
        i.UFIni = T(l, "UFIni");
        i.UFFim = T(l, "UFFim");
        i.dhIniViagem = DH(l, "dhIniViagem");
        if (r.v3) {
            i.indCanalVerde = T(l, "indCanalVerde") == "1" ? iuzSim : iuzNao;
            i.indCarregaPosterior = T(l, "indCarregaPosterior") == "1" ? iuzSim : iuzNao;
        }
        for (int n = 1; r.Grupo(2, "infMunCarrega", n); ++n) {
            auto& c = i.infMunCarrega.AdicionaNovo();
            c.cMunCarrega = I(l, "cMunCarrega");
            c.xMunCarrega = T(l, "xMunCarrega");
        }
        l.AtribuiGrupo(texto);
        r.Grupo(1, "ide");
        for (int n = 1; r.Grupo(2, "infPercurso", n); ++n)
            i.infPercurso.AdicionaNovo().UFPer = T(l, "UFPer");
    }
    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "emit")) {
        Temit& e = lido.emit;
        e.CNPJCPF = r.CNPJCPF();
        e.IE = T(l, "IE");
        e.xNome = T(l, "xNome");
        e.xFant = T(l, "xFant");
        if (r.Grupo(2, "enderEmit")) {
            TenderEmit& d = e.enderEmit;
            d.xLgr = T(l, "xLgr");
            d.nro = T(l, "nro");
            d.xCpl = T(l, "xCpl");
            d.xBairro = T(l, "xBairro");
            d.cMun = I(l, "cMun");
            d.xMun = T(l, "xMun");
            d.CEP = I(l, "CEP");
            d.UF = T(l, "UF");
            d.fone = T(l, "fone");
            d.email = T(l, "email");
        }
    }
    for (auto modal : {&Leitura::Rodo, &Leitura::Aereo, &Leitura::Aquav, &Leitura::Ferrov}) {
        l.AtribuiGrupo(texto);
        if (r.Grupo(1, "infModal"))
            (r.*modal)();
    }
    l.AtribuiGrupo(texto);
    r.InfDoc();
    if (r.v3)
        for (int n = 1;; ++n) {
            l.AtribuiGrupo(texto);
            std::string_view g = l.ExtraiGrupo(1, "seg", {}, n);
            if (g.empty())
                break;
            auto& s = lido.seg.AdicionaNovo();
            s.nApol = T(l, "nApol");
            std::string seg(g);
            for (size_t p = 0; (p = seg.find("<nAver>", p)) != std::string::npos; ++p)
                s.aver.AdicionaNovo().nAver =
                    std::string(Apara(EntreDFe(std::string_view(seg).substr(p), "<nAver>", "</nAver>")));
            l.AtribuiGrupo(texto);
            l.ExtraiGrupo(1, "seg", {}, n);
            if (r.Grupo(2, "infResp")) {
                bool ok = false;
                s.respSeg = TextoParaResponsavelSeguroMDFe(ok, T(l, "respSeg"));
                s.CNPJCPF = r.CNPJCPF();
            }
            l.AtribuiGrupo(texto);
            l.ExtraiGrupo(1, "seg", {}, n);
            if (r.Grupo(2, "infSeg")) {
                s.xSeg = T(l, "xSeg");
                s.CNPJ = T(l, "CNPJ");
            }
        }
    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "tot")) {
        Ttot& t = lido.tot;
        t.qCTe = I(l, "qCTe");
        t.qCT = I(l, "qCT");
        t.qNFe = I(l, "qNFe");
        t.qNF = I(l, "qNF");
        t.qMDFe = I(l, "qMDFe");
        t.vCarga = r.D("vCarga");
        bool ok = false;
        t.cUnid = TextoParaUnidadeMedidaCarga(ok, T(l, "cUnid"));
        t.qCarga = r.D("qCarga");
    }
    for (int n = 1;; ++n) {
        l.AtribuiGrupo(texto);
        if (!r.Grupo(1, "lacres", n))
            break;
        lido.lacres.AdicionaNovo().nLacre = T(l, "nLacre");
    }
    for (int n = 1;; ++n) {
        l.AtribuiGrupo(texto);
        if (!r.Grupo(1, "autXML", n))
            break;
        lido.autXML.AdicionaNovo().CNPJCPF = r.CNPJCPF();
    }
    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "infAdic")) {
        lido.infAdic.infAdFisco = T(l, "infAdFisco");
        lido.infAdic.infCpl = T(l, "infCpl");
    }
    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "infRespTec")) {
        TinfRespTec& t = lido.infRespTec;
        t.CNPJ = T(l, "CNPJ");
        t.xContato = T(l, "xContato");
        t.email = T(l, "email");
        t.fone = T(l, "fone");
        t.idCSRT = I(l, "idCSRT");
        t.hashCSRT = T(l, "hashCSRT");
    }
    std::string_view sig = EntreDFe(texto, "<Signature", "</Signature>");
    lido.signature.URI = std::string(EntreDFe(sig, "URI=\"", "\""));
    lido.signature.DigestValue = std::string(Apara(EntreDFe(sig, "<DigestValue>", "</DigestValue>")));
    lido.signature.SignatureValue =
        std::string(Apara(EntreDFe(sig, "<SignatureValue>", "</SignatureValue>")));
    lido.signature.X509Certificate =
        std::string(Apara(EntreDFe(sig, "<X509Certificate>", "</X509Certificate>")));
    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "infMDFeSupl")) {
        std::string qr = l.LeCampo(fcTexto, "qrCodMDFe").Texto();
        size_t a = qr.find("<![CDATA[");
        if (a != std::string::npos)
            qr.erase(a, 9);
        size_t f = qr.find("]]>");
        if (f != std::string::npos)
            qr.erase(f, 3);
        lido.infMDFeSupl.qrCodMDFe = qr;
    }
    l.AtribuiGrupo(texto);
    if (r.Grupo(1, "protMDFe")) {
        LeInfProtMDFe(l, lido.procMDFe);
    }
    *MDFe = std::move(lido);
    return true;
}

}  // namespace zx::fiscal::mdfe
