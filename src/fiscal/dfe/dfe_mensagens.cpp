/*
 * Writes the requests and reads the replies of four exchanges with the tax authority's services:
 * service status, batch receipt, taxpayer register and document distribution. Each GeraXML
 * rebuilds the text held by its Gerador and tells whether the alert list is empty. Each LeXML
 * narrows its Leitor group by group and copies fields from the current group, so the order of the
 * ExtraiGrupo calls decides where a field is read from. Where a sigla is set, it completes the tag
 * names, letting one class serve several document kinds. Distribution goes further: each docZip of
 * a known schema is unpacked, recognised by its root group and, when it is a full document, has
 * its signature checked.
 */
#include "fiscal/dfe/dfe_mensagens.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal {

namespace {

constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// The content of an opening tag. `ns` is a whole attribute, such as AtributoNamespaceNFe returns,
// not a bare address; the closing tag is written separately with the name alone.
std::string Raiz(std::string_view nome, std::string_view ns, std::string_view versao) {
    return std::string(nome) + " " + std::string(ns) + " versao=\"" + std::string(versao) + "\"";
}
std::string AmbTexto(TdfeTipoAmbiente a) {
    return std::string(TipoAmbienteParaTexto(a));
}

TDateTime D(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fcData, tag).DataHora();
}
// Puts back leading zeros that the sender dropped: "123" at width 5 gives "00123". An empty text
// stays empty, so an absent field is not turned into a row of zeros.
std::string Preenche(std::string s, size_t largura) {
    s = std::string(Apara(s));
    if (!s.empty() && s.size() < largura)
        s.insert(0, largura - s.size(), '0');
    return s;
}
TdfeTipoOperacaoNF TipoNF(const TLeitor& l) {
    bool ok = false;
    return TextoParaTipoOperacaoNF(ok, T(l, "tpNF"));
}
TdfeTipoEvento TipoEvento(const TLeitor& l, const std::string& sigla) {
    bool ok = false;
    return TextoParaTipoEvento(ok, T(l, "tpEvento"), sigla);
}
// A whole number of up to 15 digits written with exactly 15; anything else counts as 0.
std::string NSU15(std::string_view texto) {
    std::string s(Apara(texto));
    // Limiting the length here also keeps the 15 - s.size() below from wrapping around.
    if (s.empty() || s.size() > 15 || !ContemSoDigitos(s))
        s = "0";
    while (!s.empty() && s.size() > 1 && s[0] == '0')
        s.erase(0, 1);
    // " 00123 " was reduced to "123" and gets twelve zeros in front; an empty, non-numeric or
    // 16-digit text became "0" and gives fifteen zeros.
    return std::string(15 - s.size(), '0') + s;
}

}  // namespace

std::string AtributoNamespaceNFe() {
    return std::string("xmlns=\"") + kNamespaceNFe + "\"";
}

// ---- status

TConsStatServ::TConsStatServ(std::string versao, std::string ns, std::string sigla, bool geraCUF)
    : Versao(std::move(versao)),
      Namespace(std::move(ns)),
      SiglaDocumento(std::move(sigla)),
      GeraCUF(geraCUF) {}

// The request is left in Gerador.ArquivoFormatoXML. It is written to the end even when a field
// raises an alert, so false means a complete but doubtful text, not a missing one.
bool TConsStatServ::GeraXML() {
    Gerador.ArquivoFormatoXML.clear();
    Gerador.GravaGrupo(Raiz("consStatServ" + SiglaDocumento, Namespace, Versao));
    Gerador.GravaCampo(fcTexto, "FP03", "tpAmb", 1, 1, 1, AmbTexto(tpAmb),
                       "Identificação do Ambiente");
    if (GeraCUF)
        Gerador.GravaCampo(fcInteiro, "FP04", "cUF", 2, 2, 1, cUF,
                           "Código do UF (Unidade da Federação)");
    Gerador.GravaCampo(fcTexto, "FP05", "xServ", 6, 6, 1, "STATUS", "Descrição do serviço");
    Gerador.GravaGrupo("/consStatServ" + SiglaDocumento);
    return Gerador.ListaDeAlertas.empty();
}

// False covers both a reply without the expected root and an exception while reading. In the
// second case the fields read before it keep their values, so the object should not be used after
// false.
bool TRetConsStatServ::LeXML() {
    try {
        // Makes the whole reply the current group again, so a second call does not search inside
        // the group left by the first.
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        if (Leitor.ExtraiGrupo(1, "retConsStatServ" + SiglaDocumento).empty())
            return false;
        versao = Leitor.LeAtributo("versao", "retConsStatServ" + SiglaDocumento);
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        dhRecbto = DH(Leitor, "dhRecbto");
        tMed = I(Leitor, "tMed");
        dhRetorno = DH(Leitor, "dhRetorno");
        xObs = T(Leitor, "xObs");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- receipt

TConsReciDFe::TConsReciDFe(std::string versao, std::string ns, std::string sigla)
    : Versao(std::move(versao)), Namespace(std::move(ns)), SiglaDocumento(std::move(sigla)) {}

bool TConsReciDFe::GeraXML() {
    Gerador.ArquivoFormatoXML.clear();
    Gerador.GravaGrupo(Raiz("consReci" + SiglaDocumento, Namespace, Versao));
    Gerador.GravaCampo(fcTexto, "BP03", "tpAmb", 1, 1, 1, AmbTexto(tpAmb),
                       "Identificação do Ambiente");
    Gerador.GravaCampo(fcDigitos, "BP04", "nRec", 15, 15, 1, nRec, "Numero do recibo");
    Gerador.GravaGrupo("/consReci" + SiglaDocumento);
    return Gerador.ListaDeAlertas.empty();
}

bool TRetConsReciDFe::LeXML() {
    try {
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        // With the sigla "CTe" the root looked for is "retConsReciCTe", the protocol groups
        // "protCTe" and the key tag "chCTe".
        std::string raiz = "retConsReci" + SiglaDocumento;
        if (Leitor.ExtraiGrupo(1, raiz).empty())
            return false;
        versao = Leitor.LeAtributo("versao", raiz);
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        nRec = T(Leitor, "nRec");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        cMsg = I(Leitor, "cMsg");
        xMsg = T(Leitor, "xMsg");
        // Protocols are read for status 104 alone. Other statuses still return true, since the
        // reply itself was understood; callers must look at cStat before expecting entries in
        // ProtDFe.
        if (cStat != 104)
            return true;
        // The last argument of ExtraiGrupo is the occurrence, counted from 1; the first one not
        // found ends the list.
        for (int n = 1;; ++n) {
            std::string_view grupo = Leitor.ExtraiGrupo(1, "prot" + SiglaDocumento, {}, n);
            if (grupo.empty())
                break;
            TProtDFeCollectionItem& p = ProtDFe.AdicionaNovo();
            p.XMLProtocolo = std::string(grupo);
            // infProt is sought one level down, inside the protocol just extracted. A protocol
            // without it stays in the list with its raw XML and an empty key.
            if (Leitor.ExtraiGrupo(2, "infProt").empty())
                continue;
            p.Id = Leitor.LeAtributo("Id", "infProt");
            p.tpAmb = Amb(Leitor);
            p.verAplic = T(Leitor, "verAplic");
            // This key is what AplicaProtocolosDoLoteDFe compares with the keys of the batch's
            // documents.
            p.chDFe = T(Leitor, "ch" + SiglaDocumento);
            p.dhRecbto = DH(Leitor, "dhRecbto");
            p.nProt = T(Leitor, "nProt");
            p.digVal = T(Leitor, "digVal");
            p.cStat = I(Leitor, "cStat");
            p.xMotivo = T(Leitor, "xMotivo");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- taxpayer

bool TConsCad::GeraXML() {
    Gerador.ArquivoFormatoXML.clear();
    Gerador.GravaGrupo("ConsCad " + AtributoNamespaceNFe() + " versao=\"" + Versao + "\"");
    Gerador.GravaGrupo("infCons");
    Gerador.GravaCampo(fcTexto, "GP04", "xServ", 8, 8, 1, "CONS-CAD", "Descrição do serviço");
    Gerador.GravaCampo(fcTexto, "GP05", "UF", 2, 2, 1, UF, "Sigla da UF");
    // One identifier is sent even if several are filled: IE first, then CNPJ, then CPF. With all
    // three empty, the group goes out with the UF alone.
    if (!IE.empty())
        Gerador.GravaCampo(fcTexto, "GP06", "IE", 2, 14, 1, IE, "Inscrição Estadual");
    else if (!CNPJ.empty())
        Gerador.GravaCampoCNPJCPF("GP07", "GP08", CNPJ, true);
    else if (!CPF.empty())
        Gerador.GravaCampoCNPJCPF("GP07", "GP08", CPF, true);
    Gerador.GravaGrupo("/infCons");
    Gerador.GravaGrupo("/ConsCad");
    return Gerador.ListaDeAlertas.empty();
}

bool TRetConsCad::LeXML() {
    try {
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        // Read while the current group is still the whole reply, because the next step narrows it
        // to infCons.
        versao = Leitor.LeAtributo("versao", {});
        if (Leitor.ExtraiGrupo(1, "infCons").empty())
            return false;
        CNPJ = Preenche(T(Leitor, "CNPJ"), 14);
        CPF = Preenche(T(Leitor, "CPF"), 11);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        UF = T(Leitor, "UF");
        IE = T(Leitor, "IE");
        dhCons = DH(Leitor, "dhCons");
        cUF = I(Leitor, "cUF");
        // Each infCad is extracted at level 2, within the infCons found at level 1, so the search
        // for the next occurrence still covers all of infCons.
        for (int n = 1; !Leitor.ExtraiGrupo(2, "infCad", {}, n).empty(); ++n) {
            TInfCadCollectionItem& c = infCad.AdicionaNovo();
            c.CNPJ = Preenche(T(Leitor, "CNPJ"), 14);
            c.CPF = Preenche(T(Leitor, "CPF"), 11);
            c.IE = T(Leitor, "IE");
            c.UF = T(Leitor, "UF");
            c.cSit = I(Leitor, "cSit");
            c.indCredNFe = I(Leitor, "indCredNFe");
            c.indCredCTe = I(Leitor, "indCredCTe");
            c.xNome = T(Leitor, "xNome");
            c.xFant = T(Leitor, "xFant");
            c.xRegApur = T(Leitor, "xRegApur");
            c.CNAE = I(Leitor, "CNAE");
            c.dIniAtiv = D(Leitor, "dIniAtiv");
            c.dUltSit = D(Leitor, "dUltSit");
            c.dBaixa = D(Leitor, "dBaixa");
            c.IEUnica = T(Leitor, "IEUnica");
            c.IEAtual = T(Leitor, "IEAtual");
            c.xLgr = T(Leitor, "xLgr");
            c.nro = T(Leitor, "nro");
            c.xCpl = T(Leitor, "xCpl");
            c.xBairro = T(Leitor, "xBairro");
            c.cMun = I(Leitor, "cMun");
            c.xMun = T(Leitor, "xMun");
            c.CEP = I(Leitor, "CEP");
        }
        // The list has at least one entry whenever this returns true, so the first can be read
        // without a check. A blank entry therefore does not mean that a taxpayer was found; cStat
        // and the entry's fields tell.
        if (infCad.Count() == 0)
            infCad.AdicionaNovo();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- distribution

TDistDFeInt::TDistDFeInt(std::string versao, std::string ns, std::string tagGrupoMsg,
                         std::string tagConsChave, std::string tagChave, bool geraCUFAutor)
    : Versao(std::move(versao)),
      Namespace(std::move(ns)),
      TagGrupoMsg(std::move(tagGrupoMsg)),
      TagConsChave(std::move(tagConsChave)),
      TagChave(std::move(tagChave)),
      GeraCUFAutor(geraCUFAutor) {}

bool TDistDFeInt::GeraXML() {
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    // The outer group is optional; its closing tag at the end depends on the same condition, and
    // the two must stay in step.
    if (!TagGrupoMsg.empty())
        g.GravaGrupo(TagGrupoMsg);
    g.GravaGrupo("distDFeInt " + Namespace + " versao=\"" + Versao + "\"");
    g.GravaCampo(fcTexto, "A03", "tpAmb", 1, 1, 1, std::string(TipoAmbienteParaTexto(tpAmb)),
                 "Identificação do Ambiente");
    if (GeraCUFAutor)
        g.GravaCampo(fcInteiro, "A04", "cUFAutor", 2, 2, 0, cUFAutor, "Sigla da UF");
    g.GravaCampoCNPJCPF("A05", "A06", CNPJouCPF, true);
    // The request carries exactly one of three queries. A filled NSU asks for that single document
    // and wins over a key; a key wins over ultNSU; with both blank, the service is asked for what
    // follows ultNSU. NSU "123" is sent as "000000000000123".
    if (!Apara(NSU).empty()) {
        g.GravaGrupo("consNSU");
        g.GravaCampo(fcTexto, "A10", "NSU", 1, 15, 1, NSU15(NSU), "NSU específico");
        g.GravaGrupo("/consNSU");
    } else if (!Apara(chDFe).empty()) {
        g.GravaGrupo(TagConsChave);
        g.GravaCampo(fcTexto, "A12", TagChave, 44, 44, 1, chDFe, "Chave do DFe");
        // An invalid key is still written, but the alert makes GeraXML return false.
        if (!ValidaChaveAcesso(chDFe))
            g.GravaAlerta("A12", TagChave, "", "Chave do DFe inválida");
        g.GravaGrupo("/" + TagConsChave);
    } else {
        g.GravaGrupo("distNSU");
        // An empty ultNSU is sent as fifteen zeros.
        g.GravaCampo(fcTexto, "A08", "ultNSU", 1, 15, 1, NSU15(ultNSU),
                     "Último NSU recebido pela Empresa");
        g.GravaGrupo("/distNSU");
    }
    g.GravaGrupo("/distDFeInt");
    if (!TagGrupoMsg.empty())
        g.GravaGrupo("/" + TagGrupoMsg);
    return g.ListaDeAlertas.empty();
}

namespace {

// Recognises the document by trying each known root in turn: summary, event summary, processed
// document and processed event. `S` is the sigla that completes the tag names. A match stores its
// text in item.XML and fills the matching part of the item. Exceptions are left to LeDocumentoZip,
// which clears whatever was filled by then.
void LeDocumento(TdocZipCollectionItem& item, const std::string& texto, const std::string& S) {
    TLeitor l;
    l.AtribuiArquivo(texto);
    // A document cut short or malformed would lose its groups without a word, and a DOCTYPE is
    // refused rather than read past.
    const EstruturaXML estrutura = l.ValidaEstrutura();
    // The extracted group starts at its own tag, so the XML declaration is put in front to make
    // item.XML a document by itself.
    auto comDeclaracao = [](std::string_view grupo) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(grupo);
    };
    std::string_view grupo = l.ExtraiGrupo(1, "res" + S);
    if (!grupo.empty()) {
        item.XML = comDeclaracao(grupo);
        TresDFe& r = item.resDFe;
        r.chDFe = T(l, "ch" + S);
        r.CNPJouCPF = l.LeCampoCNPJCPF();
        r.xNome = T(l, "xNome");
        r.IE = T(l, "IE");
        r.dhEmi = DH(l, "dhEmi");
        r.tpNF = TipoNF(l);
        r.vNF = l.LeCampo(fcDecimal2, "vNF").Moeda();
        r.digVal = T(l, "digVal");
        r.dhRecbto = DH(l, "dhRecbto");
        r.nProt = T(l, "nProt");
        bool ok = false;
        r.cSitNFe = TextoParaSituacaoNFe(ok, T(l, "cSitNFe"));
    }
    // Searches at level 1 start again from the whole document, which is why the roots can be tried
    // one after another.
    grupo = l.ExtraiGrupo(1, "resEvento");
    if (!grupo.empty()) {
        item.XML = comDeclaracao(grupo);
        TresEvento& r = item.resEvento;
        r.cOrgao = I(l, "cOrgao");
        r.CNPJouCPF = l.LeCampoCNPJCPF();
        r.chDFe = T(l, "ch" + S);
        r.dhEvento = DH(l, "dhEvento");
        r.tpEvento = TipoEvento(l, S);
        r.nSeqEvento = static_cast<uint8_t>(I(l, "nSeqEvento"));
        r.xEvento = T(l, "xEvento");
        r.dhRecbto = DH(l, "dhRecbto");
        r.nProt = T(l, "nProt");
    }
    // Processed documents have a lower-case prefix: "CTe" leads to "cteProc" and then "cteOSProc",
    // and "MDFe" to "mdfeProc".
    std::string minusculo = S;
    for (char& c : minusculo)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Full documents carry their issuer's signature; summaries none.
    bool assinado = false;
    grupo = l.ExtraiGrupo(1, minusculo + "Proc");
    if (grupo.empty())
        grupo = l.ExtraiGrupo(1, minusculo + "OSProc");
    if (!grupo.empty()) {
        assinado = true;
        item.XML = comDeclaracao(grupo);
        TresDFe& r = item.resDFe;
        // The key from the Id, whatever quotes and blanks its attribute was written with.
        const std::string tagInf = S == "CTe" ? "infCte" : "inf" + S;
        // For the CT-e the tag is "infCte", not the "infCTe" that joining the sigla would give,
        // and XML names are case-sensitive.
        if (!l.ExtraiGrupo(1, tagInf).empty()) {
            const std::string id = l.LeAtributo("Id", tagInf);
            // The Id is the sigla followed by the key, so for "CTe" the 44 characters from
            // position 3 are taken. With another prefix the key stays empty.
            if (id.compare(0, S.size(), S) == 0)
                r.chDFe = id.substr(S.size(), 44);
        }
        // Narrowing to the issuer's group matters because other parties in the document have
        // fields with the same names.
        if (!l.ExtraiGrupo(1, "emit").empty()) {
            r.CNPJouCPF = l.LeCampoCNPJCPF();
            r.xNome = T(l, "xNome");
            r.IE = T(l, "IE");
        }
        if (!l.ExtraiGrupo(1, "ide").empty()) {
            r.dhEmi = DH(l, "dhEmi");
            // Without a date and time in dhEmi, the plain date in dEmi is used.
            if (r.dhEmi.valor == 0)
                r.dhEmi = D(l, "dEmi");
            r.tpNF = TipoNF(l);
        }
        if (!l.ExtraiGrupo(1, "total").empty())
            r.vNF = l.LeCampo(fcDecimal2, "vNF").Moeda();
        if (!l.ExtraiGrupo(1, "infProt").empty()) {
            r.digVal = T(l, "digVal");
            r.dhRecbto = DH(l, "dhRecbto");
            r.nProt = T(l, "nProt");
            // The situation is derived from the protocol's status; a status not listed leaves
            // cSitNFe at its initial value.
            switch (I(l, "cStat")) {
                case 100:
                    r.cSitNFe = snfAutorizada;
                    break;
                case 110:
                    r.cSitNFe = snfDenegada;
                    break;
                case 101:
                    r.cSitNFe = snfCancelada;
                    break;
                case 132:
                    r.cSitNFe = snfCodigo4;
                    break;
                default:
                    break;
            }
        }
    }
    grupo = l.ExtraiGrupo(1, "procEvento" + S);
    if (!grupo.empty()) {
        assinado = true;
        item.XML = comDeclaracao(grupo);
        TprocEvento& e = item.procEvento;
        e.Id = l.LeAtributo("Id", {});
        e.cOrgao = I(l, "cOrgao");
        e.tpAmb = Amb(l);
        e.CNPJ = T(l, "CNPJ");
        e.chDFe = T(l, "ch" + S);
        e.dhEvento = DH(l, "dhEvento");
        e.tpEvento = TipoEvento(l, S);
        e.nSeqEvento = I(l, "nSeqEvento");
        e.verEvento = T(l, "verEvento");
        // Level 2 keeps this search inside the event. The fields above had to be read first, as
        // from here on the current group is detEvento.
        if (!l.ExtraiGrupo(2, "detEvento").empty()) {
            e.detEvento.versao = l.LeAtributo("versao", {});
            e.detEvento.nProt = T(l, "nProt");
            e.detEvento.xJust = T(l, "xJust");
            e.detEvento.xCorrecao = T(l, "xCorrecao");
            e.detEvento.descEvento = T(l, "descEvento");
        }
        // The reply's group may or may not carry the sigla. The second name is tried only if the
        // first is not found, and the one found becomes the current group for the reads below.
        if (!l.ExtraiGrupo(2, "retEvento").empty() || !l.ExtraiGrupo(2, "retEvento" + S).empty()) {
            TprocEvento_RetInfEvento& r = e.retEvento;
            r.Id = l.LeAtributo("Id", {});
            r.tpAmb = Amb(l);
            r.verAplic = T(l, "verAplic");
            r.cOrgao = I(l, "cOrgao");
            r.cStat = I(l, "cStat");
            r.xMotivo = T(l, "xMotivo");
            r.chDFe = T(l, "ch" + S);
            r.tpEvento = TipoEvento(l, S);
            r.xEvento = T(l, "xEvento");
            r.nSeqEvento = I(l, "nSeqEvento");
            r.CNPJDest = T(l, "CNPJDest");
            r.dhRegEvento = DH(l, "dhRegEvento");
            r.nProt = T(l, "nProt");
        }
    }
    // No root matched. The exception ends up as the text of item.Erro, so the rest of the reply is
    // still read.
    if (item.XML.empty())
        throw EZxDFeException("<" + estrutura.raiz + "> não é um documento da distribuição");
    // The check runs on the text kept in the item, the same one a caller will store. Summaries
    // skip it and remain saNaoVerificada.
    if (assinado)
        item.VerificacaoAssinatura = VerificaAssinaturaDFe(item.XML);
}

// A quick test made before parsing, so that content of another kind gets its own message. A UTF-8
// byte order mark and leading blanks are passed over, and the first character left must be "<".
bool PareceXML(std::string_view texto) {
    if (texto.substr(0, 3) == "\xEF\xBB\xBF")
        texto.remove_prefix(3);
    const size_t i = texto.find_first_not_of(" \t\r\n");
    return i != std::string_view::npos && texto[i] == '<';
}

// One docZip unpacked and read. A document that fails is marked and left unread, so that one
// broken document does not cost the reply's others nor stop the NSU from advancing.
void LeDocumentoZip(TdocZipCollectionItem& item, const std::string& S) {
    const std::string prefixo = "Documento NSU " + item.NSU + " não pôde ser ";
    std::string texto;
    try {
        // The content is Base64 of compressed data. The limit on the inflated size keeps a small
        // docZip from expanding without bound.
        texto = net::inflateBounded(crypto::fromBase64(item.ConteudoBase64),
                                    kTamanhoMaximoDocumentoDistribuido);
    } catch (const std::exception& e) {
        item.Erro = prefixo + "descompactado: " + e.what();
        return;
    }
    if (!PareceXML(texto)) {
        item.Erro = prefixo + "lido: o conteúdo descompactado não é XML";
        return;
    }
    try {
        LeDocumento(item, texto, S);
    } catch (const std::exception& e) {
        // LeDocumento may have filled some parts before it failed. Resetting them all leaves the
        // NSU, the schema, the packed content and the error, with no half-read data beside them.
        item.resDFe = {};
        item.resEvento = {};
        item.procEvento = {};
        item.VerificacaoAssinatura = {};
        item.XML.clear();
        item.Erro = prefixo + "lido: " + e.what();
    }
}

}  // namespace

std::string AvisoAssinatura(const TdocZipCollectionItem& item) {
    const TVerificacaoAssinatura& v = item.VerificacaoAssinatura;
    // Silent in two cases: nothing was checked, as for summaries and documents that could not be
    // read, or the check succeeded. What remains is a check that was made and did not succeed.
    if (v.Situacao == saNaoVerificada || v.Verificada())
        return {};
    return "Documento NSU " + item.NSU + ": assinatura não verificada (" + v.Motivo + ")";
}

// Failure is reported in two ways, unlike in the other replies: false when there is no
// retDistDFeInt group, and EZxDFeException when reading breaks off. Items already added to docZip
// stay there in the second case.
bool TRetDistDFeInt::LeXML() {
    XML = Leitor.Arquivo();
    if (Leitor.ExtraiGrupo(1, "retDistDFeInt").empty())
        return false;
    try {
        versao = Leitor.LeAtributo("versao", "retDistDFeInt");
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        dhResp = DH(Leitor, "dhResp");
        ultNSU = T(Leitor, "ultNSU");
        maxNSU = T(Leitor, "maxNSU");
        for (int n = 1;; ++n) {
            std::string_view grupo = Leitor.ExtraiGrupo(2, "docZip", {}, n);
            // The normal way out: the first occurrence not found ends the list, and a reply with
            // no documents also returns true.
            if (grupo.empty())
                return true;
            TdocZipCollectionItem& item = docZip.AdicionaNovo();
            item.NSU = Leitor.LeAtributo("NSU", "docZip");
            item.NomeSchema = Leitor.LeAtributo("schema", "docZip");
            try {
                item.schema = TextoParaSchemaDFe(item.NomeSchema);
            } catch (const std::invalid_argument&) {
                // A kind of document this system does not know: kept in the list unread, so
                // the documents after it still arrive.
                item.SchemaConhecido = false;
            }
            // The content lies between the end of the opening tag and the closing tag. A
            // self-closed docZip has no closing tag, so its content stays empty.
            size_t abre = grupo.find('>');
            size_t fecha = grupo.find("</docZip");
            if (abre != std::string_view::npos && fecha != std::string_view::npos && fecha > abre)
                item.ConteudoBase64 = std::string(grupo.substr(abre + 1, fecha - abre - 1));
            // An unknown kind keeps its NSU, schema name and packed content, and its Erro is not
            // set here; SchemaConhecido tells it apart from a document that failed.
            if (!item.SchemaConhecido)
                continue;
            LeDocumentoZip(item, SiglaDocumento);
        }
    } catch (const EZxDFeException&) {
        throw;
    } catch (const std::exception& e) {
        // Other exceptions are converted, keeping their message, so callers have one type to
        // catch.
        throw EZxDFeException(e.what());
    }
}

}  // namespace zx::fiscal
