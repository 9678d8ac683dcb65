// Verification of an enveloped signature with libxml2's canonical XML and OpenSSL. Done by hand
// rather than through xmlsec1 so the signed element is the one found by its place (beside the
// Signature), never by an Id lookup a wrapped document could redirect.
#include "platform/crypto/xml_verification.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/crypto/certificate.h"

namespace zx::crypto {

namespace {

constexpr std::string_view kDSigNamespace = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

struct Canonicalization {
    std::string_view uri;
    xmlC14NMode mode;
    bool comments;
};

constexpr Canonicalization kCanonicalizations[] = {
    {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315", XML_C14N_1_0, false},
    {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments", XML_C14N_1_0, true},
    {"http://www.w3.org/2001/10/xml-exc-c14n#", XML_C14N_EXCLUSIVE_1_0, false},
    {"http://www.w3.org/2001/10/xml-exc-c14n#WithComments", XML_C14N_EXCLUSIVE_1_0, true},
};

struct Algorithm {
    std::string_view uri;
    const EVP_MD* (*md)();
};

constexpr Algorithm kDigests[] = {
    {"http://www.w3.org/2000/09/xmldsig#sha1", EVP_sha1},
    {"http://www.w3.org/2001/04/xmlenc#sha256", EVP_sha256},
    {"http://www.w3.org/2001/04/xmlenc#sha512", EVP_sha512},
};

constexpr Algorithm kSignatures[] = {
    {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", EVP_sha1},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", EVP_sha256},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", EVP_sha512},
};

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

std::string_view text(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

bool isElement(const xmlNode* n, std::string_view name) {
    return n->type == XML_ELEMENT_NODE && text(n->name) == name;
}

bool isDSig(const xmlNode* n, std::string_view name) {
    return isElement(n, name) && n->ns && text(n->ns->href) == kDSigNamespace;
}

const xmlNode* child(const xmlNode* parent, std::string_view name, bool dsig) {
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (dsig ? isDSig(c, name) : isElement(c, name))
            return c;
    return nullptr;
}

// First `parent` in document order with a `signedName` child.
const xmlNode* parentHolding(const xmlNode* n, std::string_view parent, std::string_view signedName) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (isElement(n, parent) && child(n, signedName, false))
            return n;
        if (const xmlNode* r = parentHolding(n->children, parent, signedName))
            return r;
    }
    return nullptr;
}

std::string attribute(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string r(text(v));
    xmlFree(v);
    return r;
}

std::string content(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string r(text(v));
    xmlFree(v);
    return r;
}

// The nodes of `include`'s subtree, less those of `exclude`'s (the enveloped signature).
struct Subset {
    const xmlNode* include;
    const xmlNode* exclude;
};

bool within(const xmlNode* n, const xmlNode* top) {
    for (; n; n = n->parent)
        if (n == top)
            return true;
    return false;
}

int visible(void* data, xmlNodePtr node, xmlNodePtr parent) {
    const auto* s = static_cast<const Subset*>(data);
    // Namespace nodes are judged by the element they belong to.
    const xmlNode* n = node && node->type != XML_NAMESPACE_DECL ? node : parent;
    return within(n, s->include) && !(s->exclude && within(n, s->exclude)) ? 1 : 0;
}

bool canonicalize(xmlDoc* doc, const Subset& subset, const Canonicalization& c, std::string& out) {
    xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
    if (!buffer)
        return false;
    int r = xmlC14NExecute(doc, visible, const_cast<Subset*>(&subset), c.mode, nullptr,
                           c.comments ? 1 : 0, buffer);
    const xmlChar* bytes = xmlOutputBufferGetContent(buffer);
    out.assign(reinterpret_cast<const char*>(bytes), xmlOutputBufferGetSize(buffer));
    xmlOutputBufferClose(buffer);
    return r >= 0;
}

std::string digest(const EVP_MD* md, std::string_view data) {
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), value, &length, md, nullptr);
    return std::string(reinterpret_cast<char*>(value), length);
}

bool decodeBase64(std::string_view text, std::string& out) {
    try {
        out = fromBase64(text);
        return true;
    } catch (const CryptoError&) {
        return false;
    }
}

SignatureVerification failure(SignatureCheck result, std::string reason) {
    SignatureVerification v;
    v.result = result;
    v.reason = std::move(reason);
    return v;
}

std::string subjectOf(X509* cert) {
    char* line = X509_NAME_oneline(X509_get_subject_name(cert), nullptr, 0);
    std::string r(line ? line : "");
    OPENSSL_free(line);
    return r;
}

}  // namespace

SignatureVerification verifyEnveloped(std::string_view xml, std::string_view parentElement,
                                      std::string_view signedElement,
                                      std::string_view idAttribute) {
    static const bool iniciado = (xmlInitParser(), true);
    (void)iniciado;
    if (xml.size() > static_cast<size_t>(INT32_MAX))
        return failure(SignatureCheck::Malformed, "XML mal formado");
    std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(
        xml.data(), static_cast<int>(xml.size()), "documento.xml", nullptr,
        XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_HUGE));
    if (!doc)
        return failure(SignatureCheck::Malformed, "XML mal formado");
    // Entities declared in the document could change what is read from what was signed.
    if (doc->intSubset || doc->extSubset)
        return failure(SignatureCheck::Malformed, "XML com DOCTYPE não é aceito");

    const xmlNode* parent = parentHolding(xmlDocGetRootElement(doc.get()), parentElement,
                                       signedElement);
    if (!parent)
        return failure(SignatureCheck::NoElement,
                       "elemento " + std::string(signedElement) + " não encontrado");
    const xmlNode* target = child(parent, signedElement, false);
    const xmlNode* signature = child(parent, "Signature", true);
    if (!signature)
        return failure(SignatureCheck::Missing, "sem assinatura");

    const xmlNode* signedInfo = child(signature, "SignedInfo", true);
    const xmlNode* signatureValue = child(signature, "SignatureValue", true);
    const xmlNode* c14nMethod = signedInfo ? child(signedInfo, "CanonicalizationMethod", true)
                                           : nullptr;
    const xmlNode* signatureMethod = signedInfo ? child(signedInfo, "SignatureMethod", true)
                                                : nullptr;
    const xmlNode* reference = signedInfo ? child(signedInfo, "Reference", true) : nullptr;
    if (!signedInfo || !signatureValue || !c14nMethod || !signatureMethod || !reference)
        return failure(SignatureCheck::Malformed, "assinatura incompleta");
    for (const xmlNode* c = reference->next; c; c = c->next)
        if (isDSig(c, "Reference"))
            return failure(SignatureCheck::Unsupported,
                           "assinatura com mais de uma referência não é aceita");
    const xmlNode* digestMethod = child(reference, "DigestMethod", true);
    const xmlNode* digestValue = child(reference, "DigestValue", true);
    if (!digestMethod || !digestValue)
        return failure(SignatureCheck::Malformed, "assinatura incompleta");

    const Canonicalization* signedInfoC14n =
        lookup(kCanonicalizations, attribute(c14nMethod, "Algorithm"));
    const Algorithm* method = lookup(kSignatures, attribute(signatureMethod, "Algorithm"));
    const Algorithm* digestAlgorithm = lookup(kDigests, attribute(digestMethod, "Algorithm"));
    if (!signedInfoC14n || !method || !digestAlgorithm)
        return failure(SignatureCheck::Unsupported, "assinatura com algoritmo não suportado");

    // Without a canonicalization among the transforms, a node set is taken as C14N 1.0.
    const Canonicalization* referenceC14n = &kCanonicalizations[0];
    if (const xmlNode* transforms = child(reference, "Transforms", true)) {
        for (const xmlNode* t = transforms->children; t; t = t->next) {
            if (t->type != XML_ELEMENT_NODE)
                continue;
            std::string uri = attribute(t, "Algorithm");
            if (!isDSig(t, "Transform"))
                return failure(SignatureCheck::Malformed, "assinatura incompleta");
            if (uri == kEnveloped)
                continue;
            referenceC14n = lookup(kCanonicalizations, uri);
            if (!referenceC14n)
                return failure(SignatureCheck::Unsupported,
                               "assinatura com transformação não suportada");
        }
    }

    std::string id = attribute(target, idAttribute.empty() ? "Id" : std::string(idAttribute).c_str());
    if (id.empty() || attribute(reference, "URI") != "#" + id)
        return failure(SignatureCheck::WrongReference,
                       "assinatura inválida: a referência não é o documento assinado");

    std::string canonical;
    if (!canonicalize(doc.get(), {target, signature}, *referenceC14n, canonical))
        return failure(SignatureCheck::Malformed, "XML mal formado");
    std::string expected;
    if (!decodeBase64(content(digestValue), expected))
        return failure(SignatureCheck::Malformed, "assinatura incompleta");
    if (digest(digestAlgorithm->md(), canonical) != expected)
        return failure(SignatureCheck::Altered, "documento alterado");

    std::string canonicalSignedInfo;
    if (!canonicalize(doc.get(), {signedInfo, nullptr}, *signedInfoC14n, canonicalSignedInfo))
        return failure(SignatureCheck::Malformed, "XML mal formado");
    std::string value;
    if (!decodeBase64(content(signatureValue), value))
        return failure(SignatureCheck::Invalid, "assinatura inválida");

    // Every certificate of KeyInfo is tried: the signer's is the one whose key verifies.
    std::vector<std::string> certificates;
    if (const xmlNode* keyInfo = child(signature, "KeyInfo", true))
        for (const xmlNode* data = keyInfo->children; data; data = data->next)
            if (isDSig(data, "X509Data"))
                for (const xmlNode* c = data->children; c; c = c->next)
                    if (isDSig(c, "X509Certificate"))
                        certificates.push_back(content(c));
    bool readable = false;
    for (const std::string& base64 : certificates) {
        std::string der;
        if (!decodeBase64(base64, der))
            continue;
        const auto* p = reinterpret_cast<const unsigned char*>(der.data());
        std::unique_ptr<X509, X509Free> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
        EVP_PKEY* key = cert ? X509_get0_pubkey(cert.get()) : nullptr;
        if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA)
            continue;
        readable = true;
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        bool ok =
            ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, method->md(), nullptr, key) == 1 &&
            EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(value.data()),
                             value.size(),
                             reinterpret_cast<const unsigned char*>(canonicalSignedInfo.data()),
                             canonicalSignedInfo.size()) == 1;
        if (!ok) {
            ERR_clear_error();
            continue;
        }
        SignatureVerification v;
        v.result = SignatureCheck::Verified;
        v.signedCanonical = std::move(canonical);
        v.holderCnpj = holderCnpj(cert.get());
        v.holderCpf = holderCpf(cert.get());
        v.subject = subjectOf(cert.get());
        return v;
    }
    if (!readable)
        return failure(SignatureCheck::NoCertificate,
                       "assinatura inválida: certificado ausente ou ilegível");
    return failure(SignatureCheck::Invalid, "assinatura inválida");
}

}  // namespace zx::crypto
