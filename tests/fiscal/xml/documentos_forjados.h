#pragma once
// The forgeries every path that takes a document from outside must refuse, made from a genuine
// authorised document (nfeProc or cteProc the tests signed): a value raised and the document
// signed again by a forger, or its protocol pointed at another key.

#include <string>
#include <vector>

namespace zx::test {

struct DocumentoForjado {
    const char* nome;
    std::string xml;
    // The reason the check gives, as the messages carry it between parentheses.
    std::string motivo;
};

// `pai`/`assinado`: the signed document's element and its signed child ("NFe"/"infNFe",
// "CTe"/"infCte"); `de` → `para`: the value the forger raises. The table: re-signed with a
// self-signed certificate of the issuer's CNPJ and with one of an unknown authority (the
// protocol's digest forged to match), re-signed with the issuer's own key under the original
// protocol, and the genuine document under a protocol naming another key.
std::vector<DocumentoForjado> documentos_forjados(const std::string& genuino, const char* pai,
                                                  const char* assinado, const std::string& de,
                                                  const std::string& para);

// The text with its first `de` replaced by `para` (unchanged, and a failure, when missing).
std::string troca_no_texto(std::string xml, const std::string& de, const std::string& para);
// Signed again with the tests' certificate `pfx` (the Signature replaced).
std::string reassina(const std::string& xml, const char* pai, const char* assinado,
                     const char* pfx);
// The protocol's digVal set to the document's DigestValue, as a forger writes the unsigned
// protocol.
std::string protocolo_ajustado(const std::string& xml);

}  // namespace zx::test
