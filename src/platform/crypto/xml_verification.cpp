// Verification of an enveloped signature with OpenSSL, over libxml2's tree and canonical XML or
// over the signer's one-pass reading of plain documents: one routine judges both. Done by hand
// rather than through xmlsec1 so the signed element is the one found by its place (beside the
// Signature), never by an Id lookup a wrapped document could redirect.
#include "platform/crypto/xml_verification.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_plain_document.h"

namespace zx::crypto {

namespace {

// Elements of the signature must be in this namespace as well as bear the right name, so an
// element merely called Signature in another namespace is not taken for one.
constexpr std::string_view kDSigNamespace = "http://www.w3.org/2000/09/xmldsig#";
// This transform calls for no work of its own when judge meets it: the Signature is passed as the
// excluded subtree whether or not the transform is listed.
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

// Ties the Algorithm URI written in a document to the mode and comments flag xmlC14NExecute needs.
// Only LibxmlTree reads the last two fields; PlainTree has a single form and ignores them.
struct Canonicalization {
    std::string_view uri;
    xmlC14NMode mode;
    bool comments;
};

// The first entry is also the default that judge takes by position when no transform names a
// canonicalization, so C14N 1.0 without comments must stay at index 0.
constexpr Canonicalization kCanonicalizations[] = {
    {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315", XML_C14N_1_0, false},
    {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments", XML_C14N_1_0, true},
    {"http://www.w3.org/2001/10/xml-exc-c14n#", XML_C14N_EXCLUSIVE_1_0, false},
    {"http://www.w3.org/2001/10/xml-exc-c14n#WithComments", XML_C14N_EXCLUSIVE_1_0, true},
};

// Holds the function that gives the digest, not the digest itself: the EVP getters run only when a
// document names the algorithm, and the tables can stay constexpr.
struct Algorithm {
    std::string_view uri;
    const EVP_MD* (*md)();
};

constexpr Algorithm kDigests[] = {
    {"http://www.w3.org/2000/09/xmldsig#sha1", EVP_sha1},
    {"http://www.w3.org/2001/04/xmlenc#sha256", EVP_sha256},
    {"http://www.w3.org/2001/04/xmlenc#sha512", EVP_sha512},
};

// These entries give only the hash. That the key is RSA is checked apart, in verifySignedInfo,
// since the URI comes from the document and says nothing of the certificate's real key.
constexpr Algorithm kSignatures[] = {
    {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", EVP_sha1},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", EVP_sha256},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", EVP_sha512},
};

// Compares the whole URI exactly. The pointer returned is into a table of static lifetime, so it
// can be kept; null means the algorithm is not taken, and judge turns that into Unsupported.
template <class T, size_t N>
const T* lookup(const T (&table)[N], std::string_view uri) {
    for (const T& t : table)
        if (t.uri == uri)
            return &t;
    return nullptr;
}

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The view borrows libxml2's memory, with null read as empty. Anything that frees the source must
// copy the view into a string first, as attribute and content do.
std::string_view text(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// The nodes of `include`'s subtree, less those of `exclude`'s (the enveloped signature).
struct Subset {
    // A null `exclude` leaves nothing out, which is how SignedInfo is canonicalized whole.
    const xmlNode* include;
    const xmlNode* exclude;
};

// Climbs the parent links, counting `n` itself as within its own subtree. A null node is within
// nothing.
bool within(const xmlNode* n, const xmlNode* top) {
    for (; n; n = n->parent)
        if (n == top)
            return true;
    return false;
}

// Called back by xmlC14NExecute for the nodes it considers; 1 keeps a node, 0 drops it. A
// namespace node is really an xmlNs, which has a type field where xmlNode has one but no parent
// link, so climbing from it would read the wrong memory: `parent` is used instead.
int visible(void* data, xmlNodePtr node, xmlNodePtr parent) {
    const auto* s = static_cast<const Subset*>(data);
    // Namespace nodes are judged by the element they belong to.
    const xmlNode* n = node && node->type != XML_NAMESPACE_DECL ? node : parent;
    return within(n, s->include) && !(s->exclude && within(n, s->exclude)) ? 1 : 0;
}

// What the judgement reads of a document: elements, their names, attributes and text, and the
// canonical form of a subtree. Over libxml2's tree, any XML.
class LibxmlTree {
public:
    using Node = const xmlNode*;
    // The document is borrowed, not owned: it must outlive this object and every Node taken from
    // it.
    explicit LibxmlTree(xmlDoc* doc) : doc_(doc) {}

    Node root() const { return xmlDocGetRootElement(doc_); }
    static Node firstElement(Node n) { return element(n->children); }
    static Node nextElement(Node n) { return element(n->next); }
    // libxml2 keeps a bound prefix apart from the name, so both <Signature> and <ds:Signature>
    // have the name "Signature" here.
    static bool isElement(Node n, std::string_view name) { return text(n->name) == name; }
    static bool isDSig(Node n, std::string_view name) {
        return isElement(n, name) && n->ns && text(n->ns->href) == kDSigNamespace;
    }
    // Only an attribute without a namespace is found, so x:Id does not answer for Id. An absent
    // attribute and an empty one both give an empty string; judge refuses either as an Id. The
    // name is copied first because libxml2 needs a terminating NUL, which a string_view does not
    // promise.
    static std::string attribute(Node n, std::string_view name) {
        std::string nome(name);
        xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(nome.c_str()));
        std::string r(text(v));
        xmlFree(v);
        return r;
    }
    // Joins the text of all descendants into a buffer that libxml2 allocates and the caller must
    // free, hence the copy before xmlFree.
    static std::string content(Node n) {
        xmlChar* v = xmlNodeGetContent(n);
        std::string r(text(v));
        xmlFree(v);
        return r;
    }
    // Canonicalizes in place within the whole document, so namespace declarations inherited from
    // ancestors are still seen. `out` is written even when the call fails; only the return value
    // tells whether it can be used.
    bool canonicalize(Node include, Node exclude, const Canonicalization& c,
                      std::string& out) const {
        xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
        if (!buffer)
            return false;
        Subset subset{include, exclude};
        int r = xmlC14NExecute(doc_, visible, &subset, c.mode, nullptr, c.comments ? 1 : 0, buffer);
        // The bytes belong to the buffer and go away when it is closed, so they are copied out
        // first.
        const xmlChar* bytes = xmlOutputBufferGetContent(buffer);
        out.assign(reinterpret_cast<const char*>(bytes), xmlOutputBufferGetSize(buffer));
        xmlOutputBufferClose(buffer);
        return r >= 0;
    }

private:
    // Starts at `n` itself and skips text, comments and other nodes that are not elements. Null
    // passes straight through, which ends the loops over children.
    static Node element(Node n) {
        while (n && n->type != XML_ELEMENT_NODE)
            n = n->next;
        return n;
    }
    xmlDoc* doc_;
};

// The same over the signer's one-pass reading. A plain document has neither comments nor
// prefixes, so the four canonical forms taken are one.
class PlainTree {
public:
    using Node = const plain::Event*;
    // Keeps references to the document and its events. Nodes are pointers into that vector, so the
    // document must outlive the tree and its events must not change meanwhile.
    explicit PlainTree(const plain::Document& doc) : doc_(doc), events_(doc.events()) {}

    Node root() const { return events_.empty() ? nullptr : &events_[0]; }
    // An element's contents lie between its own event and the one at `end`, so the first Start
    // among them is its first child. For an element at index 2 with end 7, events 3 to 6 are
    // searched.
    Node firstElement(Node n) const { return start(index(n) + 1, n->end); }
    // Starting past this element's end skips its descendants, and stopping at the parent's end
    // keeps the search from running into the parent's own siblings. If this element ends at 7 and
    // its parent at 12, events 8 to 11 are searched. A negative parent marks the top level, where
    // the search runs to the last event.
    Node nextElement(Node n) const {
        return start(n->end + 1, n->parent < 0 ? events_.size() : events_[n->parent].end);
    }
    static bool isElement(Node n, std::string_view name) { return n->name == name; }
    // Without prefixes an element's namespace can only be the default one in force where it
    // stands, so that is what is compared.
    bool isDSig(Node n, std::string_view name) const {
        return n->name == name && doc_.defaultNamespace(index(n)) == kDSigNamespace;
    }
    std::string attribute(Node n, std::string_view name) const {
        for (const plain::Attribute& a : doc_.attributes(*n))
            if (a.name == name)
                return std::string(doc_.view(a.value));
        return {};
    }
    // Events of nested elements fall in the same range, so their text is joined too, as
    // xmlNodeGetContent does on the other tree.
    std::string content(Node n) const {
        std::string r;
        for (size_t i = index(n) + 1; i < n->end; ++i)
            if (events_[i].kind == plain::Kind::Text || events_[i].kind == plain::Kind::CData)
                r += doc_.view(events_[i].text);
        return r;
    }
    // Writes the whole subtree and cannot skip part of it, so it refuses an `exclude` that falls
    // inside. In judge the Signature is a sibling of the signed element, so it lies outside: with
    // the element at events 2 to 7, a Signature at 8 passes. The one case where both are the same
    // element is turned away earlier by verifyEnvelopedDirect.
    bool canonicalize(Node include, Node exclude, const Canonicalization&, std::string& out) const {
        // Only a Signature outside the element is left out: it changes nothing here.
        if (exclude && exclude >= include && exclude <= &events_[include->end])
            return false;
        out = plain::canonical(doc_, index(include));
        return true;
    }

private:
    // Valid only for a non-null node of this same event vector, as it is a plain pointer
    // difference.
    int32_t index(Node n) const { return static_cast<int32_t>(n - events_.data()); }
    // The first element starting in [from, to).
    Node start(size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i)
            if (events_[i].kind == plain::Kind::Start)
                return &events_[i];
        return nullptr;
    }
    const plain::Document& doc_;
    const std::vector<plain::Event>& events_;
};

// Looks at direct children only and gives the first match. With `dsig` the namespace must match
// too; without it the name is enough, since the signed element may be in any namespace.
template <class Tree>
typename Tree::Node child(const Tree& t, typename Tree::Node parent, std::string_view name,
                          bool dsig) {
    for (auto c = t.firstElement(parent); c; c = t.nextElement(c))
        if (dsig ? t.isDSig(c, name) : t.isElement(c, name))
            return c;
    return nullptr;
}

// First `parent` in document order with a `signedName` child.
template <class Tree>
typename Tree::Node parentHolding(const Tree& t, typename Tree::Node n, std::string_view parent,
                                  std::string_view signedName) {
    for (; n; n = t.nextElement(n)) {
        // The element itself is tested before its descendants, and these before its next sibling,
        // which gives document order. Recursion goes as deep as the elements are nested.
        if (t.isElement(n, parent) && child(t, n, signedName, false))
            return n;
        // A childless element gives a null first child, and the loop of the inner call then ends
        // at once.
        if (auto r = parentHolding(t, t.firstElement(n), parent, signedName))
            return r;
    }
    return nullptr;
}

// Gives raw bytes, not hex or Base64: 20 for SHA-1, 32 for SHA-256, 64 for SHA-512. The caller
// compares them with the decoded DigestValue.
std::string digest(const EVP_MD* md, std::string_view data) {
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), value, &length, md, nullptr);
    return std::string(reinterpret_cast<char*>(value), length);
}

// Turns the exception of fromBase64 into a false, so that bad text in a document becomes a verdict
// or a skipped certificate instead of leaving the check as a throw.
bool decodeBase64(std::string_view text, std::string& out) {
    try {
        out = fromBase64(text);
        return true;
    } catch (const CryptoError&) {
        return false;
    }
}

// Sets only the result and the reason. The holder, canonical form and certificates stay empty, so
// a failed check carries no signer data a caller could mistake for verified.
SignatureVerification failure(SignatureCheck result, std::string reason) {
    SignatureVerification v;
    v.result = result;
    v.reason = std::move(reason);
    return v;
}

// Given no buffer, X509_NAME_oneline allocates the line itself, which must go back through
// OPENSSL_free. A null result becomes an empty subject.
std::string subjectOf(X509* cert) {
    char* line = X509_NAME_oneline(X509_get_subject_name(cert), nullptr, 0);
    std::string r(line ? line : "");
    OPENSSL_free(line);
    return r;
}

// A certificate read from its Base64 text, with its holder. Reading one costs more than the rest
// of a check, and a batch of documents comes from a few issuers: the last few are kept.
struct KnownCertificate {
    // The lookup key is the text exactly as the document writes it: the same certificate with
    // different line breaks is read again and kept as another entry.
    std::string base64;
    std::unique_ptr<X509, X509Free> cert;
    std::string cnpj, cpf, subject;
};

// Each thread has its own list, so no lock is needed. Entries are held by pointer, so growth of
// the vector does not move them, but a later call may evict one: use the result before calling
// again on the same thread. Null means the text is not Base64 or not a certificate; such failures
// are not kept and are decoded anew each time.
const KnownCertificate* certificateOf(const std::string& base64) {
    constexpr size_t kKept = 8;
    thread_local std::vector<std::unique_ptr<KnownCertificate>> known;
    for (const auto& k : known)
        if (k->base64 == base64)
            return k.get();
    std::string der;
    if (!decodeBase64(base64, der))
        return nullptr;
    // d2i_X509 advances the pointer it is given, so it gets a copy of the start address.
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<X509, X509Free> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!cert) {
        // OpenSSL's error queue belongs to the thread and outlives this call; left there, the
        // failure could be taken for that of a later operation.
        ERR_clear_error();
        return nullptr;
    }
    auto k = std::make_unique<KnownCertificate>();
    k->base64 = base64;
    k->cnpj = holderCnpj(cert.get());
    k->cpf = holderCpf(cert.get());
    k->subject = subjectOf(cert.get());
    // Moved last, because the three readings above still use the local pointer.
    k->cert = std::move(cert);
    // The entry read longest ago goes first, however recently it was used, since a hit does not
    // reorder the list. With eight kept, a ninth certificate pushes out the first.
    if (known.size() == kKept)
        known.erase(known.begin());
    known.push_back(std::move(k));
    return known.back().get();
}

// The RSA value of the canonical SignedInfo under the key of one of the certificates.
SignatureVerification verifySignedInfo(const std::vector<std::string>& certificates,
                                       const Algorithm& method, std::string_view signedInfo,
                                       std::string_view value, std::string canonical) {
    // Tells the two failures apart: NoCertificate when none gave an RSA key to try, Invalid when
    // at least one did but none verified.
    bool readable = false;
    for (size_t i = 0; i < certificates.size(); ++i) {
        const std::string& base64 = certificates[i];
        const KnownCertificate* known = certificateOf(base64);
        // The key still belongs to the certificate and is not freed here.
        EVP_PKEY* key = known ? X509_get0_pubkey(known->cert.get()) : nullptr;
        // A certificate with another kind of key is passed over like an unreadable one, so a
        // signature carrying only such certificates ends as NoCertificate.
        if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA)
            continue;
        readable = true;
        // A new context for each attempt, so nothing from a failed key carries over to the next.
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        // EVP_DigestVerify hashes SignedInfo itself, so it is given the canonical bytes and not
        // their digest. It returns 1 only on a match; 0 and negative values are failures, hence
        // the comparison with 1 and not a test for non-zero.
        bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, method.md(), nullptr, key) == 1 &&
                  EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(value.data()),
                                   value.size(),
                                   reinterpret_cast<const unsigned char*>(signedInfo.data()),
                                   signedInfo.size()) == 1;
        if (!ok) {
            ERR_clear_error();
            continue;
        }
        SignatureVerification v;
        v.result = SignatureCheck::Verified;
        v.signedCanonical = std::move(canonical);
        v.holderCnpj = known->cnpj;
        v.holderCpf = known->cpf;
        v.subject = known->subject;
        // The certificate that verified goes first and the others follow in document order: if B
        // signs among A, B, C, the result is B, A, C. verifyCertificateChain relies on this, as it
        // judges the first entry and uses the rest only as intermediates.
        v.certificates.push_back(base64);
        for (size_t j = 0; j < certificates.size(); ++j)
            if (j != i)
                v.certificates.push_back(certificates[j]);
        return v;
    }
    if (!readable)
        return failure(SignatureCheck::NoCertificate,
                       "assinatura inválida: certificado ausente ou ilegível");
    return failure(SignatureCheck::Invalid, "assinatura inválida");
}

// The verdict on a document read by either tree.
template <class Tree>
SignatureVerification judge(const Tree& t, std::string_view parentElement,
                            std::string_view signedElement, std::string_view idAttribute) {
    // Both the signed element and the Signature are then sought as children of this one parent, so
    // their positions tie them together. The parent was chosen for having the signed child, so
    // `target` cannot be null.
    const auto parent = parentHolding(t, t.root(), parentElement, signedElement);
    if (!parent)
        return failure(SignatureCheck::NoElement,
                       "elemento " + std::string(signedElement) + " não encontrado");
    const auto target = child(t, parent, signedElement, false);
    const auto signature = child(t, parent, "Signature", true);
    if (!signature)
        return failure(SignatureCheck::Missing, "sem assinatura");

    const auto signedInfo = child(t, signature, "SignedInfo", true);
    const auto signatureValue = child(t, signature, "SignatureValue", true);
    // The lookups under SignedInfo are guarded because child needs a real parent; all the missing
    // parts are then reported together below.
    const auto c14nMethod =
        signedInfo ? child(t, signedInfo, "CanonicalizationMethod", true) : nullptr;
    const auto signatureMethod =
        signedInfo ? child(t, signedInfo, "SignatureMethod", true) : nullptr;
    const auto reference = signedInfo ? child(t, signedInfo, "Reference", true) : nullptr;
    if (!signedInfo || !signatureValue || !c14nMethod || !signatureMethod || !reference)
        return failure(SignatureCheck::Malformed, "assinatura incompleta");
    // Only the first Reference is compared with the document, so a second one would claim coverage
    // that nobody checked.
    for (auto c = t.nextElement(reference); c; c = t.nextElement(c))
        if (t.isDSig(c, "Reference"))
            return failure(SignatureCheck::Unsupported,
                           "assinatura com mais de uma referência não é aceita");
    const auto digestMethod = child(t, reference, "DigestMethod", true);
    const auto digestValue = child(t, reference, "DigestValue", true);
    if (!digestMethod || !digestValue)
        return failure(SignatureCheck::Malformed, "assinatura incompleta");

    // All three algorithms are settled before anything is hashed, so past this point the pointers
    // are not null.
    const Canonicalization* signedInfoC14n =
        lookup(kCanonicalizations, t.attribute(c14nMethod, "Algorithm"));
    const Algorithm* method = lookup(kSignatures, t.attribute(signatureMethod, "Algorithm"));
    const Algorithm* digestAlgorithm = lookup(kDigests, t.attribute(digestMethod, "Algorithm"));
    if (!signedInfoC14n || !method || !digestAlgorithm)
        return failure(SignatureCheck::Unsupported, "assinatura com algoritmo não suportado");

    // Without a canonicalization among the transforms, a node set is taken as C14N 1.0.
    const Canonicalization* referenceC14n = &kCanonicalizations[0];
    // An absent Transforms is accepted and leaves the default canonicalization in place.
    if (const auto transforms = child(t, reference, "Transforms", true)) {
        for (auto c = t.firstElement(transforms); c; c = t.nextElement(c)) {
            if (!t.isDSig(c, "Transform"))
                return failure(SignatureCheck::Malformed, "assinatura incompleta");
            std::string uri = t.attribute(c, "Algorithm");
            if (uri == kEnveloped)
                continue;
            referenceC14n = lookup(kCanonicalizations, uri);
            if (!referenceC14n)
                return failure(SignatureCheck::Unsupported,
                               "assinatura com transformação não suportada");
        }
    }

    // The reference must name the very element found by position: an Id of "A1" needs the URI
    // "#A1". The empty test matters, as an element without an Id would otherwise match a bare "#".
    // An empty URI, which stands for the whole document, is refused too.
    std::string id = t.attribute(target, idAttribute.empty() ? "Id" : idAttribute);
    if (id.empty() || t.attribute(reference, "URI") != "#" + id)
        return failure(SignatureCheck::WrongReference,
                       "assinatura inválida: a referência não é o documento assinado");

    // The same bytes that are hashed here are handed back as signedCanonical, so a caller reads
    // exactly what the signature covers and not a second reading of the document.
    std::string canonical;
    if (!t.canonicalize(target, signature, *referenceC14n, canonical))
        return failure(SignatureCheck::Malformed, "XML mal formado");
    std::string expected;
    if (!decodeBase64(t.content(digestValue), expected))
        return failure(SignatureCheck::Malformed, "assinatura incompleta");
    // The comparison is on decoded bytes. It comes before the RSA check, so a changed element is
    // reported as Altered even when the signature over SignedInfo would hold.
    if (digest(digestAlgorithm->md(), canonical) != expected)
        return failure(SignatureCheck::Altered, "documento alterado");

    std::string canonicalSignedInfo;
    // The RSA signature covers SignedInfo, not the element; the element is bound to it only
    // through the DigestValue inside. Both steps are needed for a verdict of Verified.
    if (!t.canonicalize(signedInfo, nullptr, *signedInfoC14n, canonicalSignedInfo))
        return failure(SignatureCheck::Malformed, "XML mal formado");
    std::string value;
    if (!decodeBase64(t.content(signatureValue), value))
        return failure(SignatureCheck::Invalid, "assinatura inválida");

    // Every certificate of KeyInfo is tried: the signer's is the one whose key verifies.
    std::vector<std::string> certificates;
    if (const auto keyInfo = child(t, signature, "KeyInfo", true))
        for (auto data = t.firstElement(keyInfo); data; data = t.nextElement(data))
            if (t.isDSig(data, "X509Data"))
                for (auto c = t.firstElement(data); c; c = t.nextElement(c))
                    if (t.isDSig(c, "X509Certificate"))
                        certificates.push_back(t.content(c));
    SignatureVerification v =
        verifySignedInfo(certificates, *method, canonicalSignedInfo, value, std::move(canonical));
    // Filled only on success. Blanks are removed because Base64 in XML may be wrapped over lines;
    // the cast to unsigned char is needed since isspace is undefined for negative values.
    if (v.verified())
        for (char c : t.content(digestValue))
            if (!std::isspace(static_cast<unsigned char>(c)))
                v.digestValue += c;
    return v;
}

}  // namespace

SignatureVerification verifyEnveloped(std::string_view xml, std::string_view parentElement,
                                      std::string_view signedElement,
                                      std::string_view idAttribute) {
    // Any verdict of the direct check is final, failures included. Only an empty optional, meaning
    // the document could not be read that way, sends it to the tree.
    if (std::optional<SignatureVerification> direct =
            verifyEnvelopedDirect(xml, parentElement, signedElement, idAttribute))
        return std::move(*direct);
    return verifyEnvelopedTree(xml, parentElement, signedElement, idAttribute);
}

std::optional<SignatureVerification> verifyEnvelopedDirect(std::string_view xml,
                                                           std::string_view parentElement,
                                                           std::string_view signedElement,
                                                           std::string_view idAttribute) {
    // A Signature signing itself is left to the tree, which tells it apart.
    if (signedElement == "Signature")
        return std::nullopt;
    // Lives on the stack while judge runs over it; the result holds its own strings, so nothing
    // refers to the document after the return.
    plain::Document doc(xml);
    if (!doc.read())
        return std::nullopt;
    return judge(PlainTree(doc), parentElement, signedElement, idAttribute);
}

SignatureVerification verifyEnvelopedTree(std::string_view xml, std::string_view parentElement,
                                          std::string_view signedElement,
                                          std::string_view idAttribute) {
    // Initialisation of a local static runs once even when several threads arrive together, so
    // libxml2 is set up before any of them parses.
    static const bool iniciado = (xmlInitParser(), true);
    (void)iniciado;
    // xmlReadMemory takes the length as an int, so a larger size would not survive the cast below.
    if (xml.size() > static_cast<size_t>(INT32_MAX))
        return failure(SignatureCheck::Malformed, "XML mal formado");
    // NONET keeps the parser off the network, the two NO flags keep it from printing messages, and
    // HUGE lifts its built-in size limits. Recovery is not asked for, so malformed text gives null
    // and not a partial tree.
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_HUGE));
    if (!doc)
        return failure(SignatureCheck::Malformed, "XML mal formado");
    // Entities declared in the document could change what is read from what was signed.
    if (doc->intSubset || doc->extSubset)
        return failure(SignatureCheck::Malformed, "XML com DOCTYPE não é aceito");
    return judge(LibxmlTree(doc.get()), parentElement, signedElement, idAttribute);
}

namespace {

struct StoreFree {
    void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
struct StoreCtxFree {
    void operator()(X509_STORE_CTX* c) const { X509_STORE_CTX_free(c); }
};
// Frees the certificates along with the stack, so whatever is pushed on it becomes its own.
struct StackFree {
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};

// The certificates of one file of the trust folder: PEM (any number) or one DER.
std::vector<std::unique_ptr<X509, X509Free>> certificatesOfFile(const std::filesystem::path& file) {
    std::vector<std::unique_ptr<X509, X509Free>> r;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    if (bytes.empty() || bytes.size() > 1024 * 1024)
        return r;
    // The BIO reads the string's memory without copying it, so `bytes` must outlive it; the order
    // of declaration sees to that.
    std::unique_ptr<BIO, BioFree> bio(
        BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    // The loop ends when no further PEM certificate can be read, which also leaves an error
    // queued; it is cleared before returning.
    while (X509* x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
        r.emplace_back(x);
    // DER is tried only when not a single PEM certificate was found.
    if (r.empty()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        if (X509* x = d2i_X509(nullptr, &p, static_cast<long>(bytes.size())))
            r.emplace_back(x);
    }
    ERR_clear_error();
    return r;
}

}  // namespace

ChainVerification verifyCertificateChain(const std::vector<std::string>& certificates,
                                         const std::string& trustFolder, std::time_t moment) {
    // Starts as not trusted, so each early return only has to give its reason.
    ChainVerification v;
    std::error_code ec;
    if (trustFolder.empty() || !std::filesystem::is_directory(trustFolder, ec)) {
        v.reason =
            "pasta das autoridades certificadoras confiáveis não encontrada (" + trustFolder + ")";
        return v;
    }
    std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    std::unique_ptr<STACK_OF(X509), StackFree> untrusted(sk_X509_new_null());
    if (!store || !untrusted) {
        v.reason = "falha ao preparar a verificação do certificado";
        return v;
    }
    int roots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(trustFolder, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        for (auto& x : certificatesOfFile(entry.path())) {
            // Only self-signed certificates are anchors; an intermediate authority of the folder
            // helps build the chain but never ends one.
            const bool root = X509_check_issued(x.get(), x.get()) == X509_V_OK;
            if (root) {
                // The store takes its own reference, so `x` still releases ours at the end of the
                // turn. Only certificates actually added count as roots.
                if (X509_STORE_add_cert(store.get(), x.get()) == 1)
                    ++roots;
            } else if (sk_X509_push(untrusted.get(), x.get()) > 0) {
                // The push hands over the pointer without adding a reference, so ownership is
                // given up only once it succeeded; otherwise the certificate would be freed twice
                // or, on failure, leaked.
                x.release();
            }
        }
    }
    ERR_clear_error();
    // Reported on its own, because without a root every chain would fail and the certificate would
    // be blamed for an empty or incomplete folder.
    if (roots == 0) {
        v.reason = "nenhuma autoridade certificadora raiz instalada em " + trustFolder;
        return v;
    }
    if (certificates.empty()) {
        v.reason = "certificado ausente";
        return v;
    }
    // Only entry 0 can become the leaf. If it is unreadable the check fails even when later ones
    // are fine, while an unreadable later entry is skipped and matters only if the chain needed
    // it.
    std::unique_ptr<X509, X509Free> leaf;
    for (size_t i = 0; i < certificates.size(); ++i) {
        std::string der;
        if (!decodeBase64(certificates[i], der))
            continue;
        const auto* p = reinterpret_cast<const unsigned char*>(der.data());
        std::unique_ptr<X509, X509Free> x(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
        if (!x)
            continue;
        if (i == 0)
            leaf = std::move(x);
        else if (sk_X509_push(untrusted.get(), x.get()) > 0)
            x.release();
    }
    ERR_clear_error();
    if (!leaf) {
        v.reason = "certificado ilegível";
        return v;
    }
    // The context borrows the store, the leaf and the stack. Being declared after them it is
    // destroyed first, an order to keep if these lines are moved.
    std::unique_ptr<X509_STORE_CTX, StoreCtxFree> ctx(X509_STORE_CTX_new());
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), untrusted.get()) != 1) {
        ERR_clear_error();
        v.reason = "falha ao preparar a verificação do certificado";
        return v;
    }
    // A known moment replaces the current time, so a certificate that has since expired still
    // passes for a document issued while it was valid.
    if (moment > 0)
        X509_STORE_CTX_set_time(ctx.get(), 0, moment);
    else
        X509_STORE_CTX_set_flags(ctx.get(), X509_V_FLAG_NO_CHECK_TIME);
    const int ok = X509_verify_cert(ctx.get());
    // Read while the context still holds the outcome; the code can refer to any certificate of the
    // chain, so an expired intermediate gives the same reason as an expired leaf.
    const int erro = X509_STORE_CTX_get_error(ctx.get());
    ERR_clear_error();
    if (ok == 1) {
        v.trusted = true;
        return v;
    }
    switch (erro) {
        case X509_V_ERR_CERT_HAS_EXPIRED:
            v.reason = "certificado vencido na data da emissão";
            break;
        case X509_V_ERR_CERT_NOT_YET_VALID:
            v.reason = "certificado ainda não válido na data da emissão";
            break;
        case X509_V_ERR_CERT_SIGNATURE_FAILURE:
            v.reason = "certificado com assinatura inválida";
            break;
        // Takes in every other failure, among them an issuer found neither in the folder nor
        // beside the certificate.
        default:
            v.reason = "certificado não emitido por autoridade certificadora confiável";
            break;
    }
    return v;
}

}  // namespace zx::crypto
