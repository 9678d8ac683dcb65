/*
 * Signs one XML element through a libxml2 tree and xmlsec, after first offering the text to the
 * direct signer. The general path parses the text, finds the parent and target, drops old
 * signatures, attaches the template, has xmlsec fill it in, and joins the dumped root to the
 * untouched text around it. Library setup runs once per process, while the error text is kept per
 * thread and must be cleared before each signing. Failures leave as exceptions, so guards own the
 * tree and the signing context.
 */
#include "platform/crypto/xml_signature.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstring>
#include <mutex>

#include "platform/crypto/certificate.h"

namespace zx::crypto {

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw CryptoError(CryptoError::Code::Failure, message);
}

// Per thread because xmlsec calls the error callback on the thread that is signing; concurrent
// signings therefore don't mix their reasons.
thread_local std::string ultimoErro;

// Failures are reported through our exceptions, not on stderr; the first reason is kept.
void collectErrors(const char*, int, const char* func, const char* object, const char* subject,
                   int reason, const char* msg) {
    if (!ultimoErro.empty())
        return;
    // Null pointers become empty strings first, as std::string can't be built from null. With func
    // "f", subject "s" and msg "m" the text is "f: s m".
    ultimoErro = std::string(func ? func : "") + ": " + (subject ? subject : "") +
                 (msg && *msg ? std::string(" ") + msg : std::string());
}

void initialise() {
    static std::once_flag once;
    // Outlives the call_once: after a failed start each later call finds false here and throws
    // again, without a second attempt.
    static bool ok = false;
    std::call_once(once, [] {
        loadLegacyProvider();
        xmlInitParser();
        ok = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
        // Base64 values on one line, as the authority's documents carry them.
        xmlSecBase64SetDefaultLineSize(1 << 24);
        xmlSecErrorsSetCallback(collectErrors);
    });
    if (!ok)
        fail("Não foi possível iniciar a biblioteca de assinatura XML");
}

// Frees the whole tree on every exit, including a throw from fail(); xmlFreeDoc accepts null, so a
// failed parse needs no special case.
struct DocGuard {
    xmlDocPtr doc = nullptr;
    ~DocGuard() { xmlFreeDoc(doc); }
};

// Destroying the context also destroys the signKey stored in it, so the key from makeKey needs no
// guard of its own once assigned.
struct CtxGuard {
    xmlSecDSigCtxPtr ctx = nullptr;
    ~CtxGuard() {
        if (ctx)
            xmlSecDSigCtxDestroy(ctx);
    }
};

// The type is checked first because text and comment nodes have names too. For a namespaced
// element libxml2 keeps the prefix apart, so this compares the local name only.
bool nameIs(xmlNodePtr n, std::string_view name) {
    return n->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(n->name)) == name;
}

// First element named `parent` (document order) with a child named `child`.
xmlNodePtr findParent(xmlNodePtr n, std::string_view parent, std::string_view child,
                      xmlNodePtr& found) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nameIs(n, parent)) {
            for (xmlNodePtr c = n->children; c; c = c->next)
                if (nameIs(c, child)) {
                    found = c;
                    return n;
                }
        }
        // Reached also when n has the parent's name but no such child, so a nested element of the
        // same name can still match. Recursion follows depth; siblings are handled by the loop.
        if (xmlNodePtr r = findParent(n->children, parent, child, found))
            return r;
    }
    return nullptr;
}

xmlSecKeyPtr makeKey(const Certificate& certificate) {
    auto* pkey = static_cast<EVP_PKEY*>(certificate.privateKey());
    auto* cert = static_cast<X509*>(certificate.x509());
    // The adopting call takes over one reference, so an extra one is added and the certificate
    // keeps its own. If adoption fails, only that extra reference is released.
    EVP_PKEY_up_ref(pkey);
    xmlSecKeyDataPtr value = xmlSecOpenSSLEvpKeyAdopt(pkey);
    if (!value) {
        EVP_PKEY_free(pkey);
        fail("Chave privada do certificado não suportada");
    }
    xmlSecKeyPtr key = xmlSecKeyCreate();
    if (!key || xmlSecKeySetValue(key, value) < 0) {
        xmlSecKeyDataDestroy(value);
        xmlSecKeyDestroy(key);
        fail("Não foi possível preparar a chave de assinatura");
    }
    // Only the signer's own certificate goes into X509Data.
    xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(key, xmlSecOpenSSLKeyDataX509Id);
    // The key data owns and later frees the certificate it adopts, hence a duplicate; until
    // adoption succeeds the copy is still freed here.
    X509* copy = X509_dup(cert);
    if (!x509 || xmlSecOpenSSLKeyDataX509AdoptCert(x509, copy) < 0) {
        X509_free(copy);
        xmlSecKeyDestroy(key);
        fail("Não foi possível anexar o certificado à assinatura");
    }
    return key;
}

// xmlsec breaks the certificate's Base64 with line feeds; they sit outside SignedInfo, so
// removing them leaves the signature valid and the value as the authority expects it.
void trimBase64Values(xmlNodePtr n) {
    for (; n; n = n->next) {
        if (nameIs(n, "X509Certificate") || nameIs(n, "SignatureValue")) {
            xmlChar* raw = xmlNodeGetContent(n);
            std::string text;
            for (const xmlChar* p = raw; p && *p; ++p)
                if (*p != '\n' && *p != '\r' && *p != ' ')
                    text += static_cast<char>(*p);
            xmlFree(raw);
            // xmlNodeSetContent expects escaped text; Base64 has no '&' or '<', so it can be
            // passed as it is.
            xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(text.c_str()));
        } else if (n->type == XML_ELEMENT_NODE) {
            trimBase64Values(n->children);
        }
    }
}

}  // namespace

std::string signEnveloped(std::string_view xml, std::string_view parentElement,
                          std::string_view signedElement, std::string_view idAttribute,
                          std::string_view signatureTemplate, const Certificate& certificate) {
    // An empty result means the direct signer declined the document; an exception from it is not
    // caught and ends the call.
    if (std::optional<std::string> direct = signEnvelopedDirect(
            xml, parentElement, signedElement, idAttribute, signatureTemplate, certificate))
        return std::move(*direct);
    return signEnvelopedXmlsec(xml, parentElement, signedElement, idAttribute, signatureTemplate,
                               certificate);
}

std::string signEnvelopedXmlsec(std::string_view xml, std::string_view parentElement,
                                std::string_view signedElement, std::string_view idAttribute,
                                std::string_view signatureTemplate,
                                const Certificate& certificate) {
    initialise();
    // collectErrors keeps the first reason only, so one left by an earlier signing on this thread
    // would hide the new one.
    ultimoErro.clear();
    DocGuard doc;
    doc.doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml", nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    if (!doc.doc)
        fail("XML mal formado: não é possível assiná-lo");
    xmlNodePtr root = xmlDocGetRootElement(doc.doc);
    xmlNodePtr target = nullptr;
    xmlNodePtr parent = findParent(root, parentElement, signedElement, target);
    if (!parent)
        fail("Elemento " + std::string(signedElement) + " dentro de " + std::string(parentElement) +
             " não encontrado para assinar");

    std::string attr(idAttribute.empty() ? "Id" : idAttribute);
    xmlAttrPtr id = xmlHasProp(target, reinterpret_cast<const xmlChar*>(attr.c_str()));
    // A template whose Reference URI is "" signs the whole document: no identifier needed.
    const bool wholeDocument = signatureTemplate.find("URI=\"\"") != std::string_view::npos;
    if (!id && !wholeDocument)
        fail("Atributo " + attr + " de " + std::string(signedElement) + " não encontrado");
    if (id) {
        xmlChar* idValue = xmlNodeListGetString(doc.doc, id->children, 1);
        // No DTD declares which attribute is an ID, so it is registered by hand; without this a
        // Reference to "#value" would not resolve.
        xmlAddID(nullptr, doc.doc, idValue, id);
        xmlFree(idValue);
    }

    for (xmlNodePtr c = parent->children; c;) {
        // Taken before the node may be freed, since c->next can't be read afterwards.
        xmlNodePtr next = c->next;
        if (nameIs(c, "Signature")) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }

    xmlNodePtr sig = nullptr;
    // Parsing in the parent's context lets the template use namespaces in scope there. The
    // resulting nodes are not yet linked into the tree, so the failure branch frees them itself.
    if (xmlParseInNodeContext(parent, signatureTemplate.data(),
                              static_cast<int>(signatureTemplate.size()), 0, &sig) != XML_ERR_OK ||
        !sig) {
        xmlFreeNodeList(sig);
        fail("Modelo de assinatura inválido");
    }
    // Must come before signing: the enveloped-signature transform leaves out the Signature by its
    // place in the document. From here the tree owns it.
    xmlAddChild(parent, sig);

    // Declared after doc and so destroyed before it, while the nodes the context refers to still
    // exist.
    CtxGuard ctx;
    ctx.ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx.ctx)
        fail("Não foi possível criar o contexto de assinatura");
    ctx.ctx->signKey = makeKey(certificate);
    if (xmlSecDSigCtxSign(ctx.ctx, sig) < 0)
        fail("Falha ao assinar o XML: " + ultimoErro);

    // Runs after signing, as the values don't exist in the template before that.
    trimBase64Values(sig->children);

    // The prologue is kept byte for byte; the root element is written back unformatted.
    std::string result;
    size_t start = 0;
    // Steps past each '<' that opens a declaration, comment or DOCTYPE. For `<?xml
    // version="1.0"?>`, a line feed and `<a>`, offset 0 is skipped and the search stops at 22, so
    // the first 22 bytes are copied.
    while ((start = xml.find('<', start)) != std::string_view::npos && start + 1 < xml.size() &&
           (xml[start + 1] == '?' || xml[start + 1] == '!'))
        ++start;
    if (start != std::string_view::npos)
        result.assign(xml.substr(0, start));
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc.doc, root, 0, 0);
    result.append(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                  static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    // Anything after the root (a trailing line break) stays too.
    size_t end = xml.rfind('>');
    if (end != std::string_view::npos && end + 1 < xml.size())
        result.append(xml.substr(end + 1));
    return result;
}

}  // namespace zx::crypto
