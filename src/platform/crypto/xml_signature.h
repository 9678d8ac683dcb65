#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zx::crypto {

class Certificate;

// Enveloped XML signature of one element referenced by its identifier.
//
// `signatureTemplate` is the empty Signature element to fill: its Reference URI names the
// element ("#" + the value of `idAttribute`), and its algorithms are used as they stand. The
// template is added as the last child of the first `parentElement` that holds a
// `signedElement`; an existing Signature child there is replaced. The text before the root
// element (the XML declaration) is kept as it was, and the rest of the document is written back
// without reformatting, so the result verifies as stored. Base64 values carry no line breaks.
// Raises CryptoError with a readable message when the text is not XML, the elements are
// missing or signing fails.
//
// Documents of the plain shape fiscal documents have are signed directly (signEnvelopedDirect);
// any other goes through xmlsec1 (signEnvelopedXmlsec). Both give the same bytes.
std::string signEnveloped(std::string_view xml, std::string_view parentElement,
                          std::string_view signedElement, std::string_view idAttribute,
                          std::string_view signatureTemplate, const Certificate& certificate);

// The general signer: libxml2 tree, xmlsec1 canonicalization and signature.
std::string signEnvelopedXmlsec(std::string_view xml, std::string_view parentElement,
                                std::string_view signedElement, std::string_view idAttribute,
                                std::string_view signatureTemplate, const Certificate& certificate);

// The same signature computed in one pass over the text, for documents without prefixes,
// comments, processing instructions or a DOCTYPE, in UTF-8, and for the RSA-SHA1 template with
// inclusive C14N and the signer's certificate. Gives nothing for any other document (malformed
// text included), which is then the general signer's to sign or refuse.
std::optional<std::string> signEnvelopedDirect(std::string_view xml, std::string_view parentElement,
                                               std::string_view signedElement,
                                               std::string_view idAttribute,
                                               std::string_view signatureTemplate,
                                               const Certificate& certificate);

// How many signatures so far had the check of their text run on another thread beside the
// digest and the RSA (large texts, when a worker is free), and how many of those were kept (the
// check held and confirmed the places signed), with the number of threads there are for them.
struct ChecksAside {
    uint64_t started = 0, kept = 0;
    size_t workers = 0;
};
ChecksAside directSignatureChecksAside();

}  // namespace zx::crypto
