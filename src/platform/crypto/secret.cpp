/*
 * Seals short texts with AES-256-GCM and manages the key file they depend on. A key comes from the
 * file, is hashed to the cipher's key size, and serves both sealing and opening. The sealed form
 * carries its own nonce and tag, so opening needs nothing but the key and the text. Both
 * directions must agree on the prefix, the hashing and the order of nonce, tag and cipher text, or
 * texts already stored stop opening.
 */
#include "platform/crypto/secret.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/crypto/certificate.h"

namespace zx::crypto {

namespace {

constexpr std::string_view kPrefix = "zxs1:";
// Twelve bytes is GCM's default nonce length, so neither direction sets one; another size would
// need an extra control call in both.
constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;

// SHA-256 gives exactly the 32 bytes AES-256 needs, whatever the length of the key text.
std::string stretch(std::string_view key) {
    std::string k(32, '\0');
    unsigned int len = 0;
    EVP_Digest(key.data(), key.size(), reinterpret_cast<unsigned char*>(k.data()), &len,
               EVP_sha256(), nullptr);
    return k;
}

// One message for every failed opening: a wrong key and an altered text both show up as a tag
// mismatch and cannot be told apart.
[[noreturn]] void corrupted() {
    throw CryptoError(CryptoError::Code::Corrupted,
                      "Segredo cifrado inválido ou chave de cifra incorreta");
}

}  // namespace

std::string readKeyFile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        throw CryptoError(CryptoError::Code::FileNotFound,
                          "Arquivo de chave não encontrado: " + path);
    // Any permission bit for group or others refuses the file: 0600 passes, 0640 does not.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw CryptoError(CryptoError::Code::Failure,
                          "O arquivo de chave pode ser lido por outros usuários: " + path);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string key = ss.str();
    // The key is raw bytes, so a line break added by an editor makes 33 and is refused.
    if (key.size() != 32)
        throw CryptoError(CryptoError::Code::Corrupted, "Arquivo de chave inválido: " + path);
    return key;
}

std::string readOrCreateKeyFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing file is never replaced, even when readKeyFile() refuses it: a new key would
    // leave the texts sealed with the old one unreadable.
    if (fs::exists(path, ec))
        return readKeyFile(path);
    if (!fs::path(path).parent_path().empty())
        fs::create_directories(fs::path(path).parent_path(), ec);
    // Written whole under a private name, then linked into place: a reader never sees a
    // half-written key, and of two creators the second keeps the first one's key.
    std::string token;
    // Each byte becomes two hexadecimal digits, 0xA7 giving "a7", so the token has 16. The
    // unsigned type keeps both indexes between 0 and 15.
    for (unsigned char c : randomBytes(8))
        token += "0123456789abcdef"[c >> 4], token += "0123456789abcdef"[c & 15];
    const std::string temp = path + ".novo." + token;
    {
        // The file is thus born closed to others, with no moment of wider access. The mask belongs
        // to the whole process, so it is put back as soon as the file is open.
        mode_t old = umask(077);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        umask(old);
        const std::string key = randomBytes(32);
        out.write(key.data(), static_cast<std::streamsize>(key.size()));
        // Closed before the test so that an error in flushing the last bytes, such as a full disk,
        // is noticed too.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            throw CryptoError(CryptoError::Code::Failure,
                              "Não foi possível criar o arquivo de chave: " + path);
        }
    }
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
    // link fails with EEXIST when the name is taken, where a rename would replace the other
    // creator's key. The error is saved because the removal below may change errno.
    const int linked = ::link(temp.c_str(), path.c_str());
    const int error = errno;
    fs::remove(temp, ec);
    if (linked != 0 && error != EEXIST)
        throw CryptoError(CryptoError::Code::Failure,
                          "Não foi possível criar o arquivo de chave: " + path);
    // Read back from the file instead of returning the bytes made above, as another process may
    // have landed its key first.
    return readKeyFile(path);
}

bool isSealed(std::string_view text) {
    // Looks at the prefix alone; whether the rest can be opened is known only to openText().
    return text.substr(0, kPrefix.size()) == kPrefix;
}

std::string sealText(std::string_view key, std::string_view plain) {
    std::string k = stretch(key);
    // A new nonce each time, since GCM loses its protection when one repeats under the same key.
    // The same text therefore seals differently on each call.
    std::string nonce = randomBytes(kNonce);
    // GCM adds no padding, so the cipher text is as long as the plain one and the final step has
    // no bytes to write.
    std::string cipher(plain.size(), '\0');
    std::string tag(kTag, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok =
        EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(k.data()),
                           reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx, nullptr, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag), tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw CryptoError(CryptoError::Code::Failure, "Falha ao cifrar");
    // Ten bytes of text make 12 + 16 + 10 = 38 bytes, which are 52 Base64 characters, or 57 with
    // the prefix.
    return std::string(kPrefix) + toBase64(nonce + tag + cipher);
}

std::string openText(std::string_view key, std::string_view sealed) {
    if (!isSealed(sealed))
        corrupted();
    std::string raw;
    try {
        raw = fromBase64(sealed.substr(kPrefix.size()));
    } catch (const CryptoError&) {
        corrupted();
    }
    // Exactly 28 bytes is valid: it is an empty text sealed. The cuts below rely on at least that
    // many.
    if (raw.size() < kNonce + kTag)
        corrupted();
    std::string k = stretch(key);
    std::string tag = raw.substr(kNonce, kTag);
    std::string cipher = raw.substr(kNonce + kTag);
    std::string plain(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    // The nonce is the first 12 bytes of `raw`, so it is passed in place. The tag must be set
    // before the final step, which is the one that compares it.
    bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(k.data()),
                           reinterpret_cast<const unsigned char*>(raw.data())) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                          reinterpret_cast<const unsigned char*>(cipher.data()),
                          static_cast<int>(cipher.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx, nullptr, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // The deciphered bytes prove nothing until the tag has matched, so `plain` is returned only
    // after this test.
    if (!ok)
        corrupted();
    return plain;
}

}  // namespace zx::crypto
