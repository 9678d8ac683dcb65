#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zx::crypto {

enum class SignatureCheck {
    Verified,
    Missing,         // no Signature beside the signed element
    NoElement,       // no parent holding the signed element
    Malformed,       // not XML, or a signature without its parts
    Unsupported,     // an algorithm or transform this check does not take
    WrongReference,  // the Reference points elsewhere than the signed element
    Altered,         // the digest of the signed element differs
    Invalid,         // the signature value does not match SignedInfo and the key
    NoCertificate,   // no readable X.509 certificate in KeyInfo
};

struct SignatureVerification {
    SignatureCheck result = SignatureCheck::Missing;
    // Why it failed, in the system's words; empty when verified.
    std::string reason;
    // The canonical form of the element the signature covers (filled when verified): what a
    // caller reads to check who signed what.
    std::string signedCanonical;
    // The holder of the certificate that verified: its CNPJ or CPF digits and its subject.
    std::string holderCnpj;
    std::string holderCpf;
    std::string subject;
    // The DigestValue as the signature writes it (Base64, blanks removed) and the Base64 of
    // every X509Certificate of KeyInfo, the signer's first: what a caller needs to judge the
    // authorisation protocol and the certificate's chain.
    std::string digestValue;
    std::vector<std::string> certificates;

    bool verified() const { return result == SignatureCheck::Verified; }
};

// Checks the enveloped signature that is a child of the first `parentElement` holding a
// `signedElement` (names without prefix, in any namespace): the Reference must point at that
// element by its `idAttribute` ("Id" when empty), its canonical form (with the Signature left
// out) must give the DigestValue, and the canonical SignedInfo must verify under the RSA key of
// the X509Certificate the signature carries. Only the algorithms fiscal documents use are taken:
// C14N 1.0 and exclusive C14N (with or without comments), enveloped-signature, RSA with SHA-1,
// SHA-256 or SHA-512. The certificate's chain is not judged here. Never raises.
//
// Documents of the plain shape fiscal documents have are read in one pass
// (verifyEnvelopedDirect); any other through libxml2's tree (verifyEnvelopedTree). Both give
// the same verdict.
SignatureVerification verifyEnveloped(std::string_view xml, std::string_view parentElement,
                                      std::string_view signedElement,
                                      std::string_view idAttribute = {});

// The general check: libxml2 tree and canonicalization.
SignatureVerification verifyEnvelopedTree(std::string_view xml, std::string_view parentElement,
                                          std::string_view signedElement,
                                          std::string_view idAttribute = {});

// The same check over the one-pass reading of the signer, for documents without prefixes,
// comments, processing instructions or a DOCTYPE, in UTF-8. Gives nothing for any other
// document (malformed text included), which is then the general check's to judge.
std::optional<SignatureVerification> verifyEnvelopedDirect(std::string_view xml,
                                                           std::string_view parentElement,
                                                           std::string_view signedElement,
                                                           std::string_view idAttribute = {});

// Whether a certificate chains to a root of a trust folder: every file of the folder (PEM or DER,
// one or more certificates each) is taken, roots and the intermediate authorities beside them.
// `certificates` are Base64 DER, the certificate judged first and any intermediates it came with
// after it. The chain is judged at `moment` (0: validity dates are not judged, as for a document
// whose signing time is unknown). Never raises.
struct ChainVerification {
    bool trusted = false;
    // Why not, in the system's words; empty when trusted.
    std::string reason;
};
ChainVerification verifyCertificateChain(const std::vector<std::string>& certificates,
                                         const std::string& trustFolder, std::time_t moment);

}  // namespace zx::crypto
