/*
 * Checks, writes and reads the XML signatures and authorisation protocols of fiscal documents,
 * mostly by text search, with the cryptography left to platform/crypto. A check looks for a signed
 * element of a known kind, has its signature verified, then compares issuer and certificate holder
 * using the canonical text the signature covered. If the text as given is not valid, a document
 * cut from its batch is tried on its own. The full check then adds the certificate chain and the
 * protocol, in that order, and stops at the first failure. The writing side builds Signature
 * elements and joins a signed NFe to its protocol, reporting problems through the generator's
 * alert list.
 */
#include "fiscal/xml/assinatura.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "platform/crypto/xml_verification.h"

namespace zx::fiscal {

namespace {

// Ends in '#', so algorithm identifiers are formed by appending a name to it, such as "rsa-sha1"
// or "sha1".
constexpr std::string_view kNamespaceDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// An empty path, a missing file or a directory gives false and leaves `conteudo` as it was. The
// error_code overload keeps a file system error from being thrown.
bool LeArquivo(const std::string& caminho, std::string& conteudo) {
    std::error_code ec;
    if (caminho.empty() || !std::filesystem::is_regular_file(caminho, ec))
        return false;
    // Binary mode stops line ends from being translated: the signature covers the exact bytes.
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    conteudo = ss.str();
    return true;
}

// Neither marker is part of the result, and `fim` counts only after `inicio`. With `inicio`
// Id="NFe and `fim` a double quote, Id="NFe3524" gives 3524. A missing marker and an empty content
// both come back as an empty string.
std::string TextoEntre(std::string_view texto, std::string_view inicio, std::string_view fim) {
    size_t a = texto.find(inicio);
    if (a == std::string_view::npos)
        return {};
    a += inicio.size();
    size_t b = texto.find(fim, a);
    if (b == std::string_view::npos)
        return {};
    return std::string(texto.substr(a, b - a));
}

// Copies an element's content unescaped, because it is already XML text. A tag that is missing
// from the source becomes an empty element instead of being left out.
std::string ElementoDoTexto(std::string_view texto, std::string_view tag) {
    std::string t(tag);
    return "<" + t + ">" + TextoEntreTags(texto, tag) + "</" + t + ">";
}

// One kind of document that can be checked: `pai` is the element that holds the signature and
// `assinado` the one inside it that the signature covers.
struct DocumentoAssinado {
    std::string_view pai;
    std::string_view assinado;
    // An event's author is in the signed element itself; a document's issuer in emit.
    bool evento;
};

// Tried from first to last. CTe and CTeOS share infCte, so finding that name does not settle the
// kind; the verifier's NoElement answer moves the search on to the next row.
constexpr DocumentoAssinado kDocumentosAssinados[] = {
    {"NFe", "infNFe", false},   {"CTe", "infCte", false},      {"CTeOS", "infCte", false},
    {"MDFe", "infMDFe", false}, {"evento", "infEvento", true},
};

// Text of the first element of local name `nome` in a canonical text (any prefix).
std::string_view ConteudoCanonico(std::string_view c, std::string_view nome) {
    // Relies on canonical form, where a name is followed by one space or '>' and an empty element
    // is written as a start and end tag. The returned view points into `c`, so `c` must outlive
    // it.
    for (size_t p = c.find('<'); p != std::string_view::npos; p = c.find('<', p + 1)) {
        size_t fim = c.find_first_of(" >", p);
        if (fim == std::string_view::npos)
            return {};
        std::string_view qnome = c.substr(p + 1, fim - p - 1);
        size_t dp = qnome.find(':');
        if ((dp == std::string_view::npos ? qnome : qnome.substr(dp + 1)) != nome)
            continue;
        size_t inicio = c.find('>', fim) + 1;
        // The end tag is searched with the prefix the start tag had: <ns:CNPJ> is closed by
        // </ns:CNPJ>.
        size_t fecha = c.find("</" + std::string(qnome) + ">", inicio);
        return fecha == std::string_view::npos ? std::string_view()
                                               : c.substr(inicio, fecha - inicio);
    }
    return {};
}

// An event is searched whole, while other documents are searched inside emit so that the number of
// a recipient or carrier is not taken for the issuer's.
std::string DocumentoDoEmitente(std::string_view canonico, bool evento) {
    std::string_view grupo = evento ? canonico : ConteudoCanonico(canonico, "emit");
    std::string_view cnpj = ConteudoCanonico(grupo, "CNPJ");
    std::string_view cpf = ConteudoCanonico(grupo, "CPF");
    // With both numbers present, the one whose text comes first in the group wins, since an event
    // can name other parties after its author.
    if (!cnpj.empty() && (cpf.empty() || grupo.find(cnpj) < grupo.find(cpf)))
        return SoDigitos(cnpj);
    return SoDigitos(cpf);
}

// The digits of the Id of the signed element (its first start tag, in canonical form).
std::string ChaveDoAssinado(std::string_view canonico) {
    const size_t fim = canonico.find('>');
    const std::string_view tag = canonico.substr(0, fim);
    // The leading space keeps out attributes whose names merely end in Id. The pattern is 5
    // characters long, hence the a + 5 below, and canonical form guarantees the double quotes.
    const size_t a = tag.find(" Id=\"");
    if (a == std::string_view::npos)
        return {};
    const size_t b = tag.find('"', a + 5);
    return b == std::string_view::npos ? std::string() : SoDigitos(tag.substr(a + 5, b - a - 5));
}

// Leaves issuer, holder, key and certificates empty, so a failed check carries no identity a
// caller could mistake for a verified one.
TVerificacaoAssinatura Falha(TSituacaoAssinatura s, std::string motivo) {
    TVerificacaoAssinatura v;
    v.Situacao = s;
    v.Motivo = std::move(motivo);
    return v;
}

// Local name of the root element, skipping the declaration, comments and blanks before it.
std::string_view RaizDoTextoAssinado(std::string_view t) {
    for (size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p + 1)) {
        // Declarations, comments and DOCTYPE begin with '<' followed by '?' or '!' and are passed
        // over, so <?xml ...?><ns:NFe> gives NFe.
        if (p + 1 < t.size() && (t[p + 1] == '?' || t[p + 1] == '!'))
            continue;
        size_t f = t.find_first_of(" \t\r\n/>", p + 1);
        if (f == std::string_view::npos)
            return {};
        std::string_view nome = t.substr(p + 1, f - p - 1);
        size_t dois = nome.find(':');
        return dois == std::string_view::npos ? nome : nome.substr(dois + 1);
    }
    return {};
}

// The value of the default namespace declared in a start tag, if any.
std::optional<std::string_view> NamespacePadrao(std::string_view tag) {
    // A match needs a blank before it and '=' after it, so xmlns:ds="..." is passed over. A
    // declared but empty namespace returns an empty view, which is not the same as nullopt: the
    // tag does declare one.
    for (size_t p = tag.find("xmlns"); p != std::string_view::npos; p = tag.find("xmlns", p + 5)) {
        size_t i = p + 5;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (p == 0 || !std::isspace(static_cast<unsigned char>(tag[p - 1])) || i >= tag.size() ||
            tag[i] != '=')
            continue;
        // Either quote character may open the value, and the same one must close it.
        size_t a = tag.find_first_of("\"'", i + 1);
        size_t b = a == std::string_view::npos ? a : tag.find(tag[a], a + 1);
        if (b == std::string_view::npos)
            return std::nullopt;
        return tag.substr(a + 1, b - a - 1);
    }
    return std::nullopt;
}

// A text counts as a batch just when its root has one of these local names; event batches are
// included.
constexpr std::string_view kLotes[] = {"enviNFe", "enviCTe", "enviMDFe", "envEvento"};

// Where the start tag of `nome` begins at or after `de` ("<NFe>", "<NFe xmlns=...>", not
// "<NFeX>"); npos when there is none.
size_t InicioDoElemento(std::string_view xml, std::string_view nome, size_t de) {
    const std::string abre = "<" + std::string(nome);
    for (size_t a = xml.find(abre, de); a != std::string_view::npos; a = xml.find(abre, a + 1)) {
        const size_t depois = a + abre.size();
        // The name must be followed by a delimiter. A name that ends the text does not count, and
        // neither does a prefixed tag, because '<' has to stand directly before `nome`.
        if (depois < xml.size() &&
            std::string_view(" \t\r\n/>").find(xml[depois]) != std::string_view::npos)
            return a;
    }
    return std::string_view::npos;
}

// The batch's root and the end of its start tag; nothing when the text is no batch.
std::optional<std::pair<std::string_view, size_t>> RaizDeLote(std::string_view xml) {
    std::string_view raiz = RaizDoTextoAssinado(xml);
    if (std::find(std::begin(kLotes), std::end(kLotes), raiz) == std::end(kLotes))
        return std::nullopt;
    // The root's name has lost its prefix by now. For a prefixed root the inner find gives npos,
    // the outer find then fails too, and the text is treated as no batch.
    size_t fimRaiz = xml.find('>', xml.find(std::string("<") + std::string(raiz)));
    if (fimRaiz == std::string_view::npos)
        return std::nullopt;
    return std::pair{raiz, fimRaiz};
}

// The first signed document of a batch envelope cut at the document's end (the way a batch is
// split into its documents), as a text of its own that declares the namespace it inherited from
// the envelope; empty when the text is no such batch.
std::string DocumentoDoLote(std::string_view xml) {
    for (const DocumentoAssinado& d : kDocumentosAssinados) {
        std::optional<EnvelopeDeLote> envelope = EnvelopeDoLote(xml, d.pai);
        if (!envelope)
            continue;
        const std::string fecha = "</" + std::string(d.pai) + ">";
        // Searched from the document's start, so the first document of the batch is the one cut.
        // Without an end tag the result is empty at once and later kinds are not tried.
        size_t b = xml.find(fecha, envelope->inicio);
        if (b == std::string_view::npos)
            return {};
        // The length takes in the end tag: with the start at 40 and </NFe> (6 characters) found at
        // 100, 66 characters are copied.
        return DocumentoComNamespace(
            xml.substr(envelope->inicio, b + fecha.size() - envelope->inicio), envelope->ns);
    }
    return {};
}

TVerificacaoAssinatura VerificaTextoAssinado(std::string_view xml) {
    using crypto::SignatureCheck;
    for (const DocumentoAssinado& d : kDocumentosAssinados) {
        // A cheap filter that spares the verifier kinds whose signed element is not even named in
        // the text.
        if (xml.find(d.assinado) == std::string_view::npos)
            continue;
        crypto::SignatureVerification r = crypto::verifyEnveloped(xml, d.pai, d.assinado);
        switch (r.result) {
            case SignatureCheck::NoElement:
                // Inside the switch, continue acts on the for loop and goes to the next kind. The
                // other failures return, so the first kind whose element is found decides the
                // result.
                continue;
            case SignatureCheck::Missing:
                return Falha(saSemAssinatura, r.reason);
            case SignatureCheck::Altered:
                return Falha(saDocumentoAlterado, r.reason);
            case SignatureCheck::Malformed:
                return Falha(saXMLInvalido, r.reason);
            case SignatureCheck::Unsupported:
            case SignatureCheck::WrongReference:
            case SignatureCheck::Invalid:
            case SignatureCheck::NoCertificate:
                return Falha(saAssinaturaInvalida, r.reason);
            case SignatureCheck::Verified:
                // Leaves the switch alone; the code after it fills in the result of a verified
                // signature.
                break;
        }
        TVerificacaoAssinatura v;
        // Issuer, key and environment are read from the canonical text the signature covered, not
        // from `xml`, so content outside the signed element cannot supply them.
        v.DocumentoEmitente = DocumentoDoEmitente(r.signedCanonical, d.evento);
        v.Chave = ChaveDoAssinado(r.signedCanonical);
        v.DigestValue = r.digestValue;
        v.Certificados = r.certificates;
        v.Ambiente = std::string(Apara(ConteudoCanonico(r.signedCanonical, "tpAmb")));
        // The authority takes a certificate of the same CNPJ base (head office or branch).
        bool mesmo = v.DocumentoEmitente.size() == 14
                         ? r.holderCnpj.size() == 14 &&
                               r.holderCnpj.compare(0, 8, v.DocumentoEmitente, 0, 8) == 0
                         : v.DocumentoEmitente.size() == 11 && r.holderCpf == v.DocumentoEmitente;
        // Takes the holder's number of the same kind as the issuer's. If the certificate lacks
        // that kind, the other one is used, so a mismatch can still show whose certificate it was.
        v.DocumentoCertificado = v.DocumentoEmitente.size() == 11 ? r.holderCpf : r.holderCnpj;
        if (v.DocumentoCertificado.empty())
            v.DocumentoCertificado = r.holderCnpj.empty() ? r.holderCpf : r.holderCnpj;
        // Issuer 11222333000181 and holder 11222333000262 share the first 8 digits and pass as the
        // same company. A CPF must be equal in full. An issuer number that is neither 14 nor 11
        // digits long never matches.
        v.Situacao = mesmo ? saVerificada : saCertificadoOutroEmitente;
        if (!mesmo)
            v.Motivo = "certificado de outro emitente";
        return v;
    }
    return Falha(saXMLInvalido, "documento fiscal não encontrado no XML");
}

}  // namespace

TVerificacaoAssinatura VerificaAssinaturaDFe(std::string_view xml) {
    TVerificacaoAssinatura v = VerificaTextoAssinado(xml);
    // Just saXMLInvalido leads to the second attempt. A definite answer, such as an altered
    // document or a missing signature, is final.
    if (v.Situacao != saXMLInvalido)
        return v;
    // A document cut from its batch is no whole XML: it is checked as the text it was signed in.
    const std::string documento = DocumentoDoLote(xml);
    if (documento.empty())
        return v;
    TVerificacaoAssinatura sozinho = VerificaTextoAssinado(documento);
    // When the cut document is invalid too, the first result is returned, so the reason speaks of
    // the text the caller passed in.
    return sozinho.Situacao == saXMLInvalido ? v : sozinho;
}

std::optional<EnvelopeDeLote> EnvelopeDoLote(std::string_view xml, std::string_view documento) {
    auto raiz = RaizDeLote(xml);
    if (!raiz)
        return std::nullopt;
    // The search starts at the end of the root's start tag, so the envelope itself cannot be taken
    // for the document.
    const size_t inicio = InicioDoElemento(xml, documento, raiz->second);
    if (inicio == std::string_view::npos)
        return std::nullopt;
    // Going back from the '>' of the root's start tag finds its '<', which bounds the tag whose
    // attributes are examined for the namespace.
    const size_t inicioRaiz = xml.rfind('<', raiz->second);
    EnvelopeDeLote e;
    e.ns = std::string(
        NamespacePadrao(xml.substr(inicioRaiz, raiz->second - inicioRaiz)).value_or(""));
    e.inicio = inicio;
    return e;
}

// Canonical form writes out the inherited namespace, so a document cut from its envelope gives
// another digest until the declaration is put back. The text is returned unchanged when `ns` is
// empty, when the root is prefixed or incomplete, or when it already declares a default namespace,
// even an empty one.
std::string DocumentoComNamespace(std::string_view documento, std::string_view ns) {
    std::string d(documento);
    const std::string_view raiz = RaizDoTextoAssinado(documento);
    const size_t inicio = raiz.empty() ? std::string_view::npos : InicioDoElemento(d, raiz, 0);
    if (ns.empty() || inicio == std::string_view::npos)
        return d;
    const size_t fimTag = d.find('>', inicio);
    if (fimTag == std::string::npos ||
        NamespacePadrao(std::string_view(d).substr(inicio, fimTag - inicio)))
        return d;
    // Inserted right after the root's name, ahead of its other attributes: for <NFe Id="x"> at 0
    // that is position 0 + 1 + 3 = 4.
    d.insert(inicio + 1 + raiz.size(), " xmlns=\"" + std::string(ns) + "\"");
    return d;
}

// Matches a start tag without attributes or prefix and returns the content untrimmed and still
// escaped. Callers that compare values trim them first.
std::string TextoEntreTags(std::string_view texto, std::string_view tag) {
    // One buffer for both tags: "<tag>" first, then the same with its '/'.
    std::string marca;
    marca.reserve(tag.size() + 3);
    marca += '<';
    marca += tag;
    marca += '>';
    size_t a = texto.find(marca);
    if (a == std::string_view::npos)
        return {};
    a += marca.size();
    // Turns "<cStat>" into "</cStat>" within the capacity reserved above, whose 3 extra characters
    // are '<', '>' and '/'.
    marca.insert(1, 1, '/');
    size_t b = texto.find(marca, a);
    if (b == std::string_view::npos)
        return {};
    return std::string(texto.substr(a, b - a));
}

// Writes the four values as they are held and computes none, so DigestValue and SignatureValue
// must be filled in beforehand. A false return still leaves the text in Gerador.
bool TSignature::MontaXML() {
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    // The element is written again on every regeneration: it starts from an empty path.
    g.CaminhoDeTags.clear();
    // These settings belong to the generator and stay changed after the call. Indentation would
    // add whitespace to the signed text.
    g.Opcoes.NivelIdentacao = 0;
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    // The find cuts the identifier just before "-20010315". The earlier 2001 follows a '/', not a
    // '-', so it does not match.
    g.TagsNivelAnterior = "|Reference URI|SignatureMethod|Transform Algorithm=\"" +
                          std::string(kC14N.substr(0, kC14N.find("-2001"))) +
                          "|/Transforms|/Reference|";
    const std::string algoritmo = "Algorithm=\"";
    g.GravaGrupo("Signature xmlns=\"" + std::string(kNamespaceDSig) + "\"", "XS01");
    g.GravaGrupo("SignedInfo", "XS02");
    // The " /" at the end of the name writes an empty element, which is why these calls have no
    // matching closing call.
    g.GravaGrupo("CanonicalizationMethod " + algoritmo + std::string(kC14N) + "\" /", "XS03");
    // The algorithms here are fixed to rsa-sha1 and sha1, so the values held must have been
    // computed with them. MontaTemplateAssinatura is the one that takes a choice of digest.
    g.GravaGrupo("SignatureMethod " + algoritmo + std::string(kNamespaceDSig) + "rsa-sha1\" /",
                 "XS05");
    // URI is written as given, so a '#' must already be in it, whereas MontaTemplateAssinatura
    // adds the '#' itself.
    g.GravaGrupo("Reference URI=\"" + EscapaXML(URI) + "\"", "XS07");
    g.GravaGrupo("Transforms", "XS10");
    // XML signature transforms are applied in the order listed: the Signature element is removed
    // first, and what remains is then put in canonical form.
    g.GravaGrupo("Transform " + algoritmo + std::string(kEnveloped) + "\" /", "SX12");
    g.GravaGrupo("Transform " + algoritmo + std::string(kC14N) + "\" /", "SX12");
    g.GravaGrupo("/Transforms");
    g.GravaGrupo("DigestMethod " + algoritmo + std::string(kNamespaceDSig) + "sha1\" /", "XS15");
    g.GravaCampo(fcTexto, "XS17", "DigestValue", 0, 999, 1, DigestValue, "Digest Value", false);
    g.GravaGrupo("/Reference");
    g.GravaGrupo("/SignedInfo");
    g.GravaCampo(fcTexto, "XS18", "SignatureValue", 0, 999, 1, SignatureValue, "Signature Value",
                 false);
    g.GravaGrupo("KeyInfo", "XS19");
    g.GravaGrupo("X509Data", "XS20");
    g.GravaCampo(fcTexto, "XS21", "X509Certificate", 0, 999, 1, X509Certificate, "X509 Certificate",
                 false);
    g.GravaGrupo("/X509Data");
    g.GravaGrupo("/KeyInfo");
    g.GravaGrupo("/Signature");
    return g.ListaDeAlertas.empty();
}

std::string MontaTemplateAssinatura(std::string_view URI, bool IncluirCertificado,
                                    std::string_view AtributosExtras, TSSLDgst Digest) {
    // Defaults for each Digest value not tested below, dgstMD5 as well as dgstSHA1.
    std::string_view metodo = "rsa-sha1", digest = "sha1";
    std::string_view baseMetodo = kNamespaceDSig, baseDigest = kNamespaceDSig;
    if (Digest == dgstSHA256) {
        // The signature method and the digest method of the SHA-2 family are defined under
        // different namespaces, so each needs its own base.
        baseMetodo = "http://www.w3.org/2001/04/xmldsig-more#";
        metodo = "rsa-sha256";
        baseDigest = "http://www.w3.org/2001/04/xmlenc#";
        digest = "sha256";
    } else if (Digest == dgstSHA512) {
        baseMetodo = "http://www.w3.org/2001/04/xmldsig-more#";
        metodo = "rsa-sha512";
        baseDigest = "http://www.w3.org/2001/04/xmlenc#";
        digest = "sha512";
    }
    // Built once per signature: appended piece by piece into one allocation.
    std::string s;
    // Room for the fixed text and for a URI that grows when escaped. It is an estimate that saves
    // reallocations, not a limit.
    s.reserve(700 + AtributosExtras.size() + 2 * URI.size());
    auto poe = [&s](std::initializer_list<std::string_view> partes) {
        for (std::string_view p : partes)
            s += p;
    };
    // AtributosExtras is appended unescaped right after the closing quote, so a non-empty value
    // must begin with its own space.
    poe({"<Signature xmlns=\"", kNamespaceDSig, "\"", AtributosExtras, ">"});
    poe({"<SignedInfo><CanonicalizationMethod Algorithm=\"", kC14N, "\" />"});
    poe({"<SignatureMethod Algorithm=\"", baseMetodo, metodo, "\" />"});
    s += "<Reference URI=\"";
    // An id such as NFe35 becomes #NFe35, a reference to the element with that Id. Without one,
    // URI="" stays, which in XML signatures refers to the whole document.
    if (!URI.empty()) {
        s += '#';
        s += EscapaXML(URI);
    }
    s += "\">";
    poe({"<Transforms><Transform Algorithm=\"", kEnveloped, "\" />"});
    poe({"<Transform Algorithm=\"", kC14N, "\" /></Transforms>"});
    poe({"<DigestMethod Algorithm=\"", baseDigest, digest, "\" />"});
    s += "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>";
    s += "<KeyInfo>";
    // Without the certificate KeyInfo is still written, but empty.
    if (IncluirCertificado)
        s += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    s += "</KeyInfo></Signature>";
    return s;
}

// A missing attribute gives an empty string, while one found without its double quotes raises.
// Callers must allow for both.
std::string ExtraiURI(std::string_view xml, std::string_view NomeAtributo) {
    std::string nome = NomeAtributo.empty() ? "Id" : std::string(NomeAtributo);
    size_t p = xml.find(nome + "=");
    if (p == std::string_view::npos)
        return {};
    // p + 2 is the '=' for the default name Id. For a longer name it still lies inside the name,
    // which holds no quote, so the same opening quote is found.
    size_t a = xml.find('"', p + 2);
    if (a == std::string_view::npos)
        throw EZxDFeException("Não encontrei inicio do URI: aspas inicial");
    size_t b = xml.find('"', a + 1);
    if (b == std::string_view::npos)
        throw EZxDFeException("Não encontrei inicio do URI: aspas final");
    return std::string(xml.substr(a + 1, b - a - 1));
}

// Builds the protNFe from the fields, for when no answer file is at hand to copy it from.
std::string TProcNFe::ProtocoloDosCampos() const {
    std::string uf = verAplic.substr(0, 2);
    // verAplic normally begins with the state, which sets the UTC offset of dhRecbto. "SV" stands
    // for a virtual authority and names no state, so the state code in the key is used: a key
    // starting with 35 gives SP.
    if (uf == "SV")
        uf = ConverteCodigoEmUF(CodigoUFDaChave(chNFe));
    // An Id may not start with a digit, so 135240 becomes ID135240. A number that already contains
    // "ID" is left alone.
    std::string id = nProt.find("ID") != std::string::npos ? nProt : "ID" + nProt;
    std::string s = "<protNFe versao=\"" + EscapaXML(versao) + "\">";
    s += "<infProt Id=\"" + EscapaXML(id) + "\">";
    s += "<tpAmb>" + std::string(TipoAmbienteParaTexto(tpAmb)) + "</tpAmb>";
    s += "<verAplic>" + EscapaXML(verAplic) + "</verAplic>";
    s += "<chNFe>" + EscapaXML(chNFe) + "</chNFe>";
    // The versions are compared as text, which orders them correctly while there is one digit
    // before the dot: "4.00" gets a UTC offset, "2.00" does not.
    s += "<dhRecbto>" + (versao >= "3.10" ? DataHoraXMLDaUF(dhRecbto, uf, dhRecbtoFuso)
                                          : FormataDataHoraXML(dhRecbto));
    s += "</dhRecbto>";
    s += "<nProt>" + EscapaXML(nProt) + "</nProt>";
    s += "<digVal>" + EscapaXML(digVal) + "</digVal>";
    s += "<cStat>" + std::to_string(cStat) + "</cStat>";
    s += "<xMotivo>" + EscapaXML(xMotivo) + "</xMotivo>";
    s += "<cMsg>" + std::to_string(cMsg) + "</cMsg>";
    s += "<xMsg>" + EscapaXML(xMsg) + "</xMsg>";
    s += "</infProt></protNFe>";
    return s;
}

namespace {

// The bytes of the first NFe element of a document, from its start tag to its end tag exactly as
// they stand (the signature covers them): whatever whitespace, attribute order or prefix the
// tag has, and whatever declaration or wrapper is around it. Nothing when there is none.
std::optional<std::string_view> ElementoNFe(std::string_view t) {
    for (size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p + 1)) {
        if (p + 1 >= t.size())
            break;
        const char c = t[p + 1];
        if (c == '?' || c == '!' || c == '/') {
            // A comment is skipped to its end, so an <NFe> written inside one is not taken for the
            // document. For the other cases just this '<' is passed over.
            if (t.compare(p, 4, "<!--") == 0) {
                const size_t f = t.find("-->", p + 4);
                if (f == std::string_view::npos)
                    break;
                p = f;
            }
            continue;
        }
        const size_t f = t.find_first_of(" \t\r\n/>", p + 1);
        if (f == std::string_view::npos)
            break;
        const std::string_view nome = t.substr(p + 1, f - p - 1);
        const size_t dp = nome.find(':');
        if ((dp == std::string_view::npos ? nome : nome.substr(dp + 1)) != "NFe")
            continue;
        // Left without '>' because blanks may stand before it. The check after the loop over
        // blanks also rejects a longer name, such as </NFeX>.
        const std::string fecha = "</" + std::string(nome);
        for (size_t e = t.find(fecha, f); e != std::string_view::npos; e = t.find(fecha, e + 1)) {
            size_t q = e + fecha.size();
            while (q < t.size() && (t[q] == ' ' || t[q] == '\t' || t[q] == '\r' || t[q] == '\n'))
                ++q;
            if (q < t.size() && t[q] == '>')
                return t.substr(p, q + 1 - p);
        }
        // An NFe that is never closed, or is self-closing, ends the search; a later one is not
        // tried.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool TProcNFe::MontaNFeProc() {
    Gerador.ListaDeAlertas.clear();
    std::string documento = XMLDocumento, protocolo = XMLProtocolo;
    // The files are read just when both texts are empty. If one was supplied, the other is not
    // looked up and is reported as missing further down.
    if (documento.empty() && protocolo.empty()) {
        if (!LeArquivo(ArquivoNFe, documento)) {
            Gerador.GravaAlerta("XR04", "NFE", "NFE", "Arquivo não encontrado");
        } else {
            // The key in the document replaces whatever chNFe held. It has to be read before the
            // protocol, because the receipt is searched by this key.
            chNFe = TextoEntre(documento, "Id=\"NFe", "\"");
            if (chNFe.empty())
                Gerador.GravaAlerta("XR01", "ID/NFE", "Numero da chave da NFe",
                                    "Nenhum valor informado");
        }
        // With no answer file the protocol is built from the fields; with one, it comes from that
        // file. If both paths are set, no branch runs and the empty protocol raises an alert
        // below.
        if (ArquivoRetornoRecibo.empty() && ArquivoRetornoSituacao.empty()) {
            if (!chNFe.empty() || !nProt.empty())
                protocolo = ProtocoloDosCampos();
            else
                Gerador.GravaAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO",
                                    "Arquivo não encontrado");
        } else if (ArquivoRetornoSituacao.empty()) {
            std::string retorno;
            if (!LeArquivo(ArquivoRetornoRecibo, retorno)) {
                Gerador.GravaAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
            } else {
                size_t p = 0;
                // A receipt answers for a whole batch and can hold one protNFe per document, so
                // the groups are walked until one is accepted.
                while ((p = retorno.find("<protNFe", p)) != std::string::npos) {
                    size_t f = retorno.find("</protNFe>", p);
                    if (f == std::string::npos)
                        break;
                    // The length of "</protNFe>", so that `grupo` includes its end tag and the
                    // next search starts after it.
                    f += 10;
                    std::string grupo = retorno.substr(p, f - p);
                    p = f;
                    if (TextoEntreTags(grupo, "chNFe") == chNFe)
                        nProt = TextoEntreTags(grupo, "nProt");
                    if (!Apara(nProt).empty()) {
                        protocolo = grupo;
                        // Each group passed over left an alert, and those would make the final
                        // check fail although a protocol was found. A document that could not be
                        // read is reported again below, since its text is empty.
                        Gerador.ListaDeAlertas.clear();
                        break;
                    }
                    Gerador.GravaAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo",
                                        "Nenhum valor informado");
                }
            }
        } else if (ArquivoRetornoRecibo.empty()) {
            std::string t;
            if (!LeArquivo(ArquivoRetornoSituacao, t)) {
                Gerador.GravaAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
            } else {
                std::string s(Apara(TextoEntreTags(t, "cStat")));
                // For these three statuses the date and number are taken from infCanc, otherwise
                // from infProt. The markers omit '>' because the tags may carry attributes; what
                // is left of the start tag does not disturb the lookups by whole tag.
                std::string b = (s == "101" || s == "151" || s == "155")
                                    ? TextoEntre(t, "<infCanc", "</infCanc>")
                                    : TextoEntre(t, "<infProt", "</infProt>");
                protocolo = "<protNFe versao=\"" + EscapaXML(versao) + "\">";
                protocolo += "<infProt Id=\"ID" + TextoEntreTags(b, "nProt") + "\">";
                // Lookups in `t` take the first occurrence in the whole answer; dhRecbto and nProt
                // come from `b`, the group chosen above.
                protocolo += ElementoDoTexto(t, "tpAmb") + ElementoDoTexto(t, "verAplic") +
                             ElementoDoTexto(t, "chNFe") + ElementoDoTexto(b, "dhRecbto") +
                             ElementoDoTexto(b, "nProt") + ElementoDoTexto(t, "digVal") +
                             ElementoDoTexto(t, "cStat") + ElementoDoTexto(t, "xMotivo") +
                             ElementoDoTexto(t, "cMsg") + ElementoDoTexto(t, "xMsg");
                protocolo += "</infProt></protNFe>";
            }
        }
        // Kept even when alerts were raised. A later call finds these texts and does not read the
        // files again unless both are empty.
        XMLDocumento = documento;
        XMLProtocolo = protocolo;
    }
    // A missing part or a document without its NFe would be written as a spoiled nfeProc, or not
    // at all, under a success.
    std::optional<std::string_view> elemento;
    // Checked just when nothing has gone wrong so far, so one cause does not raise a second alert.
    if (Gerador.ListaDeAlertas.empty()) {
        if (documento.empty())
            Gerador.GravaAlerta("XR01", "NFE", "XML da NFe", "Nenhum valor informado");
        else if (!(elemento = ElementoNFe(documento)))
            Gerador.GravaAlerta("XR01", "NFE", "XML da NFe", "Elemento NFe não encontrado");
        if (protocolo.empty())
            Gerador.GravaAlerta("XR01", "PROTOCOLO", "XML do protocolo", "Nenhum valor informado");
    }
    if (Gerador.ListaDeAlertas.empty()) {
        // The output is cleared on this path alone. After a call with alerts it may hold an
        // earlier text, so callers must go by the return value.
        Gerador.ArquivoFormatoXML.clear();
        Gerador.CaminhoDeTags.clear();
        Gerador.GravaGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
        Gerador.GravaGrupo("nfeProc versao=\"" + EscapaXML(versao) + "\" xmlns=\"" +
                               std::string(kNamespaceNFe) + "\"",
                           "");
        // `elemento` is a view into `documento`, which must stay unchanged until here. Taking just
        // the element leaves out the document's own XML declaration, which may not appear inside
        // nfeProc.
        Gerador.GravaTexto(*elemento);
        Gerador.GravaTexto(protocolo);
        Gerador.GravaGrupo("/nfeProc", "");
    }
    return Gerador.ListaDeAlertas.empty();
}

namespace {

// The content of the first element of local name `nome` at or after `de` in a raw text (any
// prefix, attributes allowed), and where it ends; nothing when there is none.
std::optional<std::pair<std::string_view, size_t>> ElementoLocal(std::string_view t,
                                                                 std::string_view nome,
                                                                 size_t de = 0) {
    // An end tag gives an empty name here, because the '/' right after '<' is itself a delimiter,
    // so it does not match.
    for (size_t p = t.find('<', de); p != std::string_view::npos; p = t.find('<', p + 1)) {
        size_t f = t.find_first_of(" \t\r\n/>", p + 1);
        if (f == std::string_view::npos)
            return std::nullopt;
        std::string_view q = t.substr(p + 1, f - p - 1);
        const size_t dp = q.find(':');
        if ((dp == std::string_view::npos ? q : q.substr(dp + 1)) != nome)
            continue;
        const size_t abre = t.find('>', f);
        if (abre == std::string_view::npos)
            return std::nullopt;
        // A self-closing element is found but empty, which callers can tell from one that is
        // absent.
        if (t[abre - 1] == '/')
            return std::pair{std::string_view(), abre + 1};
        const std::string fecha = "</" + std::string(q);
        const size_t fim = t.find(fecha, abre + 1);
        if (fim == std::string_view::npos)
            return std::nullopt;
        // The second value is the position just after the name in the end tag, normally its '>'.
        // For a self-closing element it is past the '>'.
        return std::pair{t.substr(abre + 1, fim - abre - 1), fim + fecha.size()};
    }
    return std::nullopt;
}

// Absent and empty elements both give an empty string; a caller that must tell them apart needs
// ElementoLocal.
std::string TextoLocal(std::string_view t, std::string_view nome) {
    auto e = ElementoLocal(t, nome);
    return e ? std::string(Apara(e->first)) : std::string();
}

// A protocol group and the element inside it that carries the document's key.
struct TipoProtocolo {
    std::string_view grupo, chave;
};
constexpr TipoProtocolo kProtocolos[] = {
    {"protNFe", "chNFe"}, {"protCTe", "chCTe"}, {"protMDFe", "chMDFe"}};

}  // namespace

TProtocoloDFe ProtocoloDoDFe(std::string_view xml) {
    TProtocoloDFe p;
    // The order of the table decides, not the order in the text: a protNFe is taken before a
    // protCTe that stands earlier.
    for (const TipoProtocolo& t : kProtocolos) {
        auto grupo = ElementoLocal(xml, t.grupo);
        if (!grupo)
            continue;
        auto inf = ElementoLocal(grupo->first, "infProt");
        // Fields are looked up inside the protocol alone, so a chNFe the document itself mentions
        // is not picked up. Without infProt the whole group is searched.
        std::string_view corpo = inf ? inf->first : grupo->first;
        // Set once the group exists, even if its fields turn out empty. VerificaAutenticidadeDFe
        // examines the key and digest separately.
        p.Presente = true;
        p.Chave = SoDigitos(TextoLocal(corpo, t.chave));
        p.digVal = TextoLocal(corpo, "digVal");
        p.nProt = TextoLocal(corpo, "nProt");
        return p;
    }
    return p;
}

std::string ConfereProtocoloDFe(std::string_view chaveAssinada, std::string_view digestAssinado,
                                std::string_view chaveProtocolo, std::string_view digValProtocolo) {
    const std::string chave = SoDigitos(chaveProtocolo);
    // The key is judged before the digest, by digits alone, so a prefix before the number makes no
    // difference. An empty key skips this test.
    if (!chave.empty() && chave != SoDigitos(chaveAssinada))
        return "o protocolo de autorização é da chave " + chave + ", não da chave assinada " +
               SoDigitos(chaveAssinada);
    // Base64 is compared as written: its case is part of the value.
    const std::string_view digest = Apara(digValProtocolo);
    if (!digest.empty() && digest != Apara(digestAssinado))
        return "o DigestValue do protocolo de autorização não é o do documento assinado";
    return {};
}

TVerificacaoAssinatura VerificaAutenticidadeDFe(std::string_view xml,
                                                const std::string& pastaRaizes,
                                                bool exigeProtocolo) {
    // The signature comes first because the later steps use its results: the chain needs
    // Certificados, and the protocol is compared with Chave and DigestValue.
    TVerificacaoAssinatura v = VerificaAssinaturaDFe(xml);
    if (!v.Verificada())
        return v;
    // The document's dates are not judged against the certificate's: the authority judged them
    // when it authorised, and an old document is still imported after its certificate expired.
    const crypto::ChainVerification cadeia =
        crypto::verifyCertificateChain(v.Certificados, pastaRaizes, 0);
    if (!cadeia.trusted) {
        // Just the situation and reason change; issuer, holder and key stay filled in, so the
        // caller can still show whose document was refused.
        v.Situacao = saCertificadoNaoConfiavel;
        v.Motivo = cadeia.reason;
        return v;
    }
    // The protocol stands outside the signed element, so the document's signature does not vouch
    // for it. That is why its key and digest are compared with the signed ones.
    const TProtocoloDFe p = ProtocoloDoDFe(xml);
    // A protocol with neither key nor digest counts as none. The document then stays saVerificada
    // unless `exigeProtocolo` is set.
    if (!p.Presente || (p.Chave.empty() && p.digVal.empty())) {
        if (exigeProtocolo) {
            v.Situacao = saSemProtocolo;
            v.Motivo = "sem o protocolo de autorização";
        }
        return v;
    }
    // A protocol that leaves its key or digest out vouches for nothing.
    if (p.Chave.empty() || p.digVal.empty()) {
        v.Situacao = saProtocoloNaoConfere;
        v.Motivo = "protocolo de autorização sem a chave ou o DigestValue";
        return v;
    }
    // Both values are known to be present here, so neither comparison is skipped for being empty.
    if (std::string motivo = ConfereProtocoloDFe(v.Chave, v.DigestValue, p.Chave, p.digVal);
        !motivo.empty()) {
        v.Situacao = saProtocoloNaoConfere;
        v.Motivo = std::move(motivo);
    }
    return v;
}

}  // namespace zx::fiscal
