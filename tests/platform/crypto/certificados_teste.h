#pragma once

#include <string>
#include <vector>

namespace zx::crypto::teste {

// Folder holding the certificates that gera_certificados.sh makes, generated once per test
// program in a temporary folder: ca.pem, empresa.pfx, empresa_legado.pfx, outra.pfx,
// vencido.pfx, corrompido.pfx, the forgers' intruso.pfx (an unknown authority's) and
// autoassinado.pfx (self-signed), both for the company's CNPJ; every PFX has the password kSenha.
// The trust folder confiaveis/ holds ca.pem (and the roots of the folder ZX_TRUSTED_ROOTS named
// before, a parent process's) and is named in ZX_TRUSTED_ROOTS once they are made.
const std::string& PastaCertificados();
inline constexpr const char* kSenha = "senha123";

// Key pairs made once per test program with openssl (PEM): the vendor's EC P-256 pair, another
// EC pair, an RSA-2048 pair and an RSA-1024 one. Paths of the private keys and the public ones.
struct ParChaves {
    std::string privada;
    std::string publica;
};
struct ChavesAssinatura {
    ParChaves fabricante, outra, rsa, rsa_curta;
};
const ChavesAssinatura& Chaves();
// A public key's PEM text.
std::string LePem(const std::string& arquivo);
// The detached signature that `openssl dgst -sha256 -sign <privada>` makes over the bytes.
std::string AssinaComOpenssl(const std::string& dados, const std::string& privada);

// Runs a program and gives its exit code, with its standard error in `saida`.
int Executa(const std::string& programa, const std::vector<std::string>& argumentos,
            std::string& saida);

// xmlsec1 --verify of an XML text with the test CA trusted and the Id attribute of `elemento`
// registered; true when the signature verifies.
bool Xmlsec1Verifica(const std::string& xml, const std::string& elemento, std::string& saida);

// The empty RSA-SHA1 signature of the element whose Id is "doc1", inclusive C14N, as the
// signer fills it.
inline constexpr const char* kModeloAssinaturaDoc1 =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
    "<Reference URI=\"#doc1\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
    "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
    "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>";

}  // namespace zx::crypto::teste
