#pragma once
// Detached signatures over a file's bytes, as `openssl dgst -sha256 -sign <private key>` makes
// them: SHA-256 with an RSA key of 2048 bits or more (PKCS#1 v1.5) or an elliptic-curve key
// (ECDSA, DER-encoded). Used to take in only what its publisher signed.

#include <string>

namespace zx::crypto {

enum class FileSignatureCheck {
    Valid,
    Invalid,     // the signature is not this key's over these bytes (or is no signature at all)
    BadKey,      // the public key cannot be read, or is of a kind or size not taken
    Unreadable,  // the file cannot be read whole
};

// Verifies `signature` over the file's bytes, read once from one open descriptor, with the
// public key in PEM (SubjectPublicKeyInfo). `reason` gets a short text for the log.
FileSignatureCheck verifyFileSignature(const std::string& path, const std::string& signature,
                                   const std::string& publicKeyPem, std::string* reason = nullptr);

}  // namespace zx::crypto
