/*
 * Loads a PKCS#12 container into one certificate and its private key, reads the holder's identity
 * from it and signs with it, and holds the Base64, SHA-1 and random-byte helpers. Loading puts the
 * OpenSSL objects into an Impl, and the accessors read from there. The Base64 encoding and the
 * holder's CNPJ are worked out on first request and kept in that Impl. Failures in loading,
 * signing, decoding, finishing a digest stream or drawing random bytes surface as CryptoError. The
 * legacy provider is loaded before a container is parsed, since old containers use ciphers outside
 * the default one.
 */
#include "platform/crypto/certificate.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

namespace zx::crypto {

namespace {

constexpr const char* kOidCnpj = "2.16.76.1.3.3";
constexpr const char* kOidCpf = "2.16.76.1.3.1";

// Keeps ASCII digits whatever the locale: "12.345.678/0001-95" becomes "12345678000195".
std::string onlyDigits(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

// Prints the name in RFC 2253 form, which lists the components from last to first. Dropping the
// ESC_MSB flag keeps accented letters as UTF-8 instead of backslash escapes.
std::string nameText(const X509_NAME* name) {
    BIO* bio = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    // The data pointer belongs to the BIO and has no terminator, so the text is copied by length
    // before the BIO is freed.
    std::string r(data, static_cast<size_t>(len));
    BIO_free(bio);
    return r;
}

std::time_t asnTime(const ASN1_TIME* t) {
    struct tm tm {};
    // An absent or unreadable date gives 0, which expiredAt() then takes as long expired.
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return 0;
    // The broken-down time is in UTC; mktime would shift it by the machine's time zone.
    return timegm(&tm);
}

// Takes the bytes of the listed string types as they stand. Another type gives an empty text,
// which holderDocument() sees as having no digits and passes over.
std::string asnStringText(const ASN1_TYPE* value) {
    switch (value->type) {
        case V_ASN1_OCTET_STRING:
        case V_ASN1_UTF8STRING:
        case V_ASN1_PRINTABLESTRING:
        case V_ASN1_IA5STRING:
        case V_ASN1_VISIBLESTRING: {
            const ASN1_STRING* s = value->value.asn1_string;
            return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                               static_cast<size_t>(ASN1_STRING_length(s)));
        }
        default:
            return {};
    }
}

std::string commonNameOf(const X509* cert) {
    const X509_NAME* n = X509_get_subject_name(cert);
    // Starting from -1 searches from the beginning, so the first common name is taken when there
    // are several.
    int i = X509_NAME_get_index_by_NID(n, NID_commonName, -1);
    if (i < 0)
        return {};
    const ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(n, i));
    unsigned char* utf8 = nullptr;
    // The name may be stored in another encoding; this converts it into a new buffer that must go
    // back through OPENSSL_free. A negative length means that no buffer was made.
    int len = ASN1_STRING_to_UTF8(&utf8, s);
    if (len < 0)
        return {};
    std::string r(reinterpret_cast<char*>(utf8), static_cast<size_t>(len));
    OPENSSL_free(utf8);
    return r;
}

// `size` digits from `offset` of the ICP-Brasil otherName `oid`, else the digits after the last
// ':' of the common name when they are exactly `size`.
std::string holderDocument(const X509* cert, const char* oid, size_t offset, size_t size) {
    // Gives a decoded copy owned here, or null when the certificate has no such extension; the
    // common name is then the remaining source.
    auto* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    std::string found;
    if (names) {
        ASN1_OBJECT* id = OBJ_txt2obj(oid, 1);
        for (int i = 0; i < sk_GENERAL_NAME_num(names) && found.empty(); ++i) {
            const GENERAL_NAME* g = sk_GENERAL_NAME_value(names, i);
            // The type is tested first because `d` is a union: otherName may be read only when the
            // entry is one.
            if (g->type != GEN_OTHERNAME || OBJ_cmp(g->d.otherName->type_id, id) != 0)
                continue;
            std::string d = onlyDigits(asnStringText(g->d.otherName->value));
            // With offset 0 the value must have exactly `size` digits, so a CNPJ entry of 15 is
            // refused. With an offset, digits may follow: for a CPF (offset 8, size 11) at least
            // 19 are needed, and positions 8 to 18 are taken.
            if (d.size() >= offset + size && (offset > 0 || d.size() == size))
                found = d.substr(offset, size);
            // An otherName of zeros stands for "not informed".
            if (found.find_first_not_of('0') == std::string::npos)
                found.clear();
        }
        ASN1_OBJECT_free(id);
        GENERAL_NAMES_free(names);
    }
    if (!found.empty())
        return found;
    std::string cn = commonNameOf(cert);
    size_t colon = cn.rfind(':');
    if (colon != std::string::npos) {
        // "EMPRESA LTDA:12345678000195" gives its 14 digits when a CNPJ is asked for and nothing
        // when a CPF is, since the count must match exactly.
        std::string d = onlyDigits(std::string_view(cn).substr(colon + 1));
        if (d.size() == size)
            return d;
    }
    return {};
}

std::string lastOpenSslError() {
    // Takes the oldest queued error, usually the root cause, and drops the rest so that they are
    // not blamed on a later operation.
    unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (!e)
        return {};
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

}  // namespace

void loadLegacyProvider() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Loading "legacy" explicitly replaces the implicit default, so both are named.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

// Owns both OpenSSL objects. The free functions accept null, so an Impl left half filled by a
// failed load is still released properly. The once_flags cannot be moved, but moving a Certificate
// only hands over the pointer to its Impl.
struct Certificate::Impl {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    // Every signature carries the certificate: encoded once.
    std::once_flag derOnce;
    std::string der;
    // Checked against the issuer of every document signed: read once.
    std::once_flag cnpjOnce;
    std::string cnpj;
    ~Impl() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// These members are defined here because unique_ptr needs the complete Impl to destroy it. A
// moved-from Certificate has no Impl: it may only be assigned to or destroyed, as the accessors
// dereference it unchecked.
Certificate::Certificate() : impl_(std::make_unique<Impl>()) {}
Certificate::Certificate(Certificate&&) noexcept = default;
Certificate& Certificate::operator=(Certificate&&) noexcept = default;
Certificate::~Certificate() = default;

Certificate Certificate::fromPkcs12(std::string_view der, std::string_view password) {
    loadLegacyProvider();
    // lastOpenSslError() reports the oldest entry, so errors left by earlier calls must go first
    // or they would end up in this load's message.
    ERR_clear_error();
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(der.size()));
    if (!p12)
        throw CryptoError(CryptoError::Code::Corrupted,
                          "Arquivo do certificado inválido ou corrompido");
    // OpenSSL wants a terminated string, which a string_view does not promise.
    std::string pass(password);
    // The MAC tells a wrong password apart from damaged contents.
    if (PKCS12_mac_present(p12) && !PKCS12_verify_mac(p12, pass.c_str(), -1)) {
        // An empty password has two encodings in PKCS#12, an empty string and no password at all.
        // Before an empty one is refused, the second form is tried too.
        bool vazia = pass.empty() && PKCS12_verify_mac(p12, nullptr, 0);
        if (!vazia) {
            PKCS12_free(p12);
            ERR_clear_error();
            throw CryptoError(CryptoError::Code::WrongPassword, "Senha do certificado inválida");
        }
    }
    Certificate c;
    STACK_OF(X509)* ca = nullptr;
    // Fills the Impl directly, so from here `c` releases the key and certificate on every throw.
    // The additional certificates of the container are not kept.
    int ok = PKCS12_parse(p12, pass.c_str(), &c.impl_->key, &c.impl_->cert, &ca);
    PKCS12_free(p12);
    sk_X509_pop_free(ca, X509_free);
    if (!ok) {
        std::string detalhe = lastOpenSslError();
        throw CryptoError(CryptoError::Code::Corrupted,
                          "Arquivo do certificado inválido ou corrompido" +
                              (detalhe.empty() ? std::string() : ": " + detalhe));
    }
    // Tested before the certificate: the parser picks the certificate that matches the key, so
    // without a key both may be missing and the missing key is the useful message.
    if (!c.impl_->key)
        throw CryptoError(CryptoError::Code::NoPrivateKey,
                          "O certificado não contém a chave privada");
    if (!c.impl_->cert)
        throw CryptoError(CryptoError::Code::Corrupted,
                          "Arquivo do certificado inválido ou corrompido");
    return c;
}

Certificate Certificate::fromPkcs12File(const std::string& path, std::string_view password) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CryptoError(CryptoError::Code::FileNotFound,
                          "Arquivo do certificado não encontrado: " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return fromPkcs12(ss.str(), password);
}

std::string Certificate::subject() const {
    return nameText(X509_get_subject_name(impl_->cert));
}

std::string Certificate::issuer() const {
    return nameText(X509_get_issuer_name(impl_->cert));
}

std::string Certificate::commonName() const {
    return commonNameOf(impl_->cert);
}

// BN_bn2hex writes whole bytes, so a serial of 10 comes out as "0A", not "A".
std::string Certificate::serialNumber() const {
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(impl_->cert), nullptr);
    char* hex = BN_bn2hex(bn);
    std::string r(hex ? hex : "");
    OPENSSL_free(hex);
    BN_free(bn);
    return r;
}

std::time_t Certificate::notBefore() const {
    return asnTime(X509_get0_notBefore(impl_->cert));
}

std::time_t Certificate::notAfter() const {
    return asnTime(X509_get0_notAfter(impl_->cert));
}

// Threads asking at once wait for a single reading. An empty result is kept as well, so a
// certificate without a CNPJ is not searched again.
std::string Certificate::cnpj() const {
    std::call_once(impl_->cnpjOnce, [this] { impl_->cnpj = holderCnpj(impl_->cert); });
    return impl_->cnpj;
}

std::string holderCnpj(const void* x509) {
    return holderDocument(static_cast<const X509*>(x509), kOidCnpj, 0, 14);
}

std::string holderCpf(const void* x509) {
    // The person's otherName holds the birth date (8 digits) before the CPF.
    return holderDocument(static_cast<const X509*>(x509), kOidCpf, 8, 11);
}

std::string Certificate::derBase64() const {
    std::call_once(impl_->derOnce, [this] {
        unsigned char* der = nullptr;
        // With a null `der`, i2d_X509 allocates the buffer itself. If encoding fails the call
        // still counts as done, and the text stays empty from then on.
        int len = impl_->cert ? i2d_X509(impl_->cert, &der) : 0;
        if (len <= 0)
            return;
        impl_->der = toBase64(std::string_view(reinterpret_cast<char*>(der), len));
        OPENSSL_free(der);
    });
    return impl_->der;
}

std::string Certificate::signSha1Base64(std::string_view data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    std::string sig;
    // The first EVP_DigestSign has no output buffer and only asks for the largest signature size;
    // the second one signs. A 2048-bit RSA key gives 256 bytes, or 344 Base64 characters.
    bool ok = EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, impl_->key) == 1 &&
              EVP_DigestSign(ctx, nullptr, &len,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    if (ok) {
        sig.resize(len);
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
        // The real length may be below the maximum announced, so the text is cut to what was
        // written.
        sig.resize(len);
    }
    EVP_MD_CTX_free(ctx);
    if (!ok)
        throw CryptoError(CryptoError::Code::Failure,
                          "Falha ao assinar com o certificado: " + lastOpenSslError());
    return toBase64(sig);
}

// This pointer and privateKey()'s are borrowed: callers must not free them or use them after the
// Certificate's Impl is gone.
void* Certificate::x509() const {
    return impl_->cert;
}

void* Certificate::privateKey() const {
    return impl_->key;
}

std::string toBase64(std::string_view data) {
    // Four characters for each group of three bytes begun, plus one for the terminator
    // EVP_EncodeBlock writes. Four bytes need 8 + 1; the count returned leaves the terminator out,
    // so the result is cut to 8.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// "TQ==" shows the steps: four characters decode to three bytes, two '=' take two away, and the
// single byte "M" remains. An empty text decodes to an empty one.
std::string fromBase64(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            clean += c;
    if (clean.size() % 4 != 0)
        throw CryptoError(CryptoError::Code::Corrupted, "Texto Base64 inválido");
    std::string out(clean.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0)
        throw CryptoError(CryptoError::Code::Corrupted, "Texto Base64 inválido");
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t len = static_cast<size_t>(n);
    if (!clean.empty() && clean.back() == '=')
        --len;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=')
        --len;
    out.resize(len);
    return out;
}

namespace {

// Fetched once: every signature and verification digests its element.
const EVP_MD* sha1Algorithm() {
    // EVP_sha1() makes OpenSSL 3 look the algorithm up again at each initialisation, which the
    // fetched object avoids. It is kept for the life of the process, and EVP_sha1() remains as the
    // fallback.
    static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return algorithm ? algorithm : EVP_sha1();
}

}  // namespace

// The result is the 20 raw digest bytes, not hexadecimal text.
std::string sha1(std::string_view data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, sha1Algorithm(), nullptr);
    return std::string(reinterpret_cast<char*>(md), len);
}

std::string sha1(std::initializer_list<std::string_view> pieces) {
    Sha1Stream s;
    for (std::string_view p : pieces)
        s.update(p);
    return s.final();
}

// A failure here does not throw: it is remembered in `ok_` and raised by final().
Sha1Stream::Sha1Stream() {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ctx_ = ctx;
    ok_ = ctx && EVP_DigestInit_ex2(ctx, sha1Algorithm(), nullptr) == 1;
}

Sha1Stream::~Sha1Stream() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
}

void Sha1Stream::update(const char* data, size_t size) {
    // Once a step has failed, the later ones are skipped, so a digest with a piece missing cannot
    // come out of final().
    ok_ = ok_ && EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, size) == 1;
}

std::string Sha1Stream::final() {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    ok_ = ok_ && EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), md, &len) == 1;
    if (!ok_)
        throw CryptoError(CryptoError::Code::Failure, "Falha ao calcular o SHA-1: " + lastOpenSslError());
    // Marks the stream as spent: another final() throws instead of finishing a finished context.
    ok_ = false;
    return std::string(reinterpret_cast<char*>(md), len);
}

// Raw bytes, which may include zeros. When the generator fails this throws rather than hand back
// the zero-filled buffer.
std::string randomBytes(size_t count) {
    std::string r(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(r.data()), static_cast<int>(count)) != 1)
        throw CryptoError(CryptoError::Code::Failure, "Falha do gerador de números aleatórios");
    return r;
}

}  // namespace zx::crypto
