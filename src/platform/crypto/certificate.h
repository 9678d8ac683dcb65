#pragma once

#include <ctime>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zx::crypto {

class CryptoError : public std::runtime_error {
public:
    enum class Code { FileNotFound, Corrupted, WrongPassword, NoPrivateKey, Failure };
    CryptoError(Code code, const std::string& message) : std::runtime_error(message), code_(code) {}
    Code code() const { return code_; }

private:
    Code code_;
};

// A certificate with its private key, loaded from a PKCS#12 (PFX) file or its bytes. Both the
// current encodings (AES, PBKDF2) and the legacy ones (RC2, 3DES) load.
class Certificate {
public:
    static Certificate fromPkcs12(std::string_view der, std::string_view password);
    static Certificate fromPkcs12File(const std::string& path, std::string_view password);

    Certificate(Certificate&&) noexcept;
    Certificate& operator=(Certificate&&) noexcept;
    ~Certificate();

    // One-line distinguished names, "CN=...,O=...".
    std::string subject() const;
    std::string issuer() const;
    std::string commonName() const;
    // Serial number in upper-case hexadecimal.
    std::string serialNumber() const;
    std::time_t notBefore() const;
    std::time_t notAfter() const;
    bool expiredAt(std::time_t moment) const { return moment > notAfter(); }
    // The CNPJ digits the certificate carries: the ICP-Brasil otherName 2.16.76.1.3.3 of the
    // subject alternative names, else the digits after the last ':' of the common name; empty
    // when neither holds 14 digits.
    std::string cnpj() const;
    // DER of the certificate in Base64, one line.
    std::string derBase64() const;

    // SHA-1 digest of the data signed with the private key (PKCS#1 v1.5), Base64.
    std::string signSha1Base64(std::string_view data) const;

    // OpenSSL objects, for the units of this library.
    void* x509() const;
    void* privateKey() const;

private:
    Certificate();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The CNPJ (14 digits) or CPF (11 digits) of the holder of a certificate (an X509*): the
// ICP-Brasil otherName of the subject alternative names (2.16.76.1.3.3 for a company; for a
// person 2.16.76.1.3.1, whose CPF follows the birth date), else the digits after the last ':' of
// the common name; empty when neither holds one.
std::string holderCnpj(const void* x509);
std::string holderCpf(const void* x509);

// Makes sure the legacy algorithms (RC2, 3DES, RC4) are available besides the default ones.
void loadLegacyProvider();

std::string toBase64(std::string_view data);
// Raises CryptoError(Corrupted) when the text is not Base64; blanks and line breaks are skipped.
std::string fromBase64(std::string_view text);
std::string sha1(std::string_view data);
// SHA-1 of the pieces one after the other, as if joined.
std::string sha1(std::initializer_list<std::string_view> pieces);

// SHA-1 fed piece by piece, for a text digested while it is read.
class Sha1Stream {
public:
    Sha1Stream();
    ~Sha1Stream();
    Sha1Stream(const Sha1Stream&) = delete;
    Sha1Stream& operator=(const Sha1Stream&) = delete;
    void update(const char* data, size_t size);
    void update(std::string_view data) { update(data.data(), data.size()); }
    // The digest of all fed so far; the stream is spent.
    std::string final();

private:
    void* ctx_ = nullptr;
    bool ok_ = false;
};
std::string randomBytes(size_t count);

}  // namespace zx::crypto
