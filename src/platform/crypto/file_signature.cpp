/*
 * Checks a detached signature over a file by streaming its bytes through a SHA-256 verification.
 * The key is parsed and vetted first, then the signature is tested for emptiness, and only then is
 * the file opened, so a bad key is reported even when the file is missing. Each refusal goes
 * through one helper that clears OpenSSL's error queue and fills the optional reason.
 */
#include "platform/crypto/file_signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace zx::crypto {
namespace assinatura_arquivo {

// The deleters let every early return release what was opened. unique_ptr skips them for null,
// which matters for fclose, as it does not accept null.
struct FreeKey {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct FreeContext {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FreeBio {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

FileSignatureCheck fails(FileSignatureCheck result, std::string* reason, const std::string& text) {
    // What OpenSSL queued must not reach the next caller of this thread.
    ERR_clear_error();
    if (reason) {
        *reason = text;
    }
    return result;
}

}  // namespace assinatura_arquivo

FileSignatureCheck verifyFileSignature(const std::string& path, const std::string& signature,
                                   const std::string& publicKeyPem, std::string* reason) {
    using namespace assinatura_arquivo;
    // The BIO reads the caller's text in place without copying it, so that text must outlive it.
    std::unique_ptr<BIO, FreeBio> bio(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())));
    std::unique_ptr<EVP_PKEY, FreeKey> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key) {
        return fails(FileSignatureCheck::BadKey, reason, "public key cannot be read");
    }
    const int type = EVP_PKEY_get_base_id(key.get());
    if (type == EVP_PKEY_RSA) {
        if (EVP_PKEY_get_bits(key.get()) < 2048) {
            return fails(FileSignatureCheck::BadKey, reason, "RSA key shorter than 2048 bits");
        }
    } else if (type != EVP_PKEY_EC) {
        return fails(FileSignatureCheck::BadKey, reason, "public key is neither RSA nor EC");
    }
    if (signature.empty()) {
        return fails(FileSignatureCheck::Invalid, reason, "empty signature");
    }
    std::unique_ptr<std::FILE, CloseFile> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        return fails(FileSignatureCheck::Unreadable, reason, path + ": " + std::strerror(errno));
    }
    std::unique_ptr<EVP_MD_CTX, FreeContext> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
        return fails(FileSignatureCheck::BadKey, reason, "public key cannot verify");
    }
    // Reading in blocks of 256 KiB keeps memory use the same for a file of any size.
    std::vector<unsigned char> buffer(256 * 1024);
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f.get())) > 0) {
        if (EVP_DigestVerifyUpdate(ctx.get(), buffer.data(), n) != 1) {
            return fails(FileSignatureCheck::Unreadable, reason, "digest failed");
        }
    }
    // fread returns 0 both at the end and on an error. Without this test a file cut short by a
    // read error would be reported as Invalid instead of Unreadable.
    if (std::ferror(f.get())) {
        return fails(FileSignatureCheck::Unreadable, reason, path + ": read error");
    }
    const int ok = EVP_DigestVerifyFinal(
        ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
    // 0 means a mismatch and a negative value another failure, such as a malformed signature, so
    // only 1 may pass.
    if (ok != 1) {
        return fails(FileSignatureCheck::Invalid, reason, "signature does not match");
    }
    return FileSignatureCheck::Valid;
}

}  // namespace zx::crypto
