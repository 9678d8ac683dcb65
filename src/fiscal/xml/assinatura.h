#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/conversao.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal {

enum TSSLDgst { dgstMD5, dgstSHA1, dgstSHA256, dgstSHA512 };

// The four values of an enveloped XML signature, and the Signature element written from them.
class TSignature {
public:
    TGerador Gerador;
    std::string URI;
    std::string DigestValue;
    std::string SignatureValue;
    std::string X509Certificate;

    void Assign(const TSignature& origem) {
        URI = origem.URI;
        DigestValue = origem.DigestValue;
        SignatureValue = origem.SignatureValue;
        X509Certificate = origem.X509Certificate;
    }
    // Writes the element into Gerador.ArquivoFormatoXML (cleared first); true without alerts.
    bool MontaXML();
};

// The empty Signature element that the signing provider fills in (one line, no indentation).
std::string MontaTemplateAssinatura(std::string_view URI, bool IncluirCertificado,
                                    std::string_view AtributosExtras, TSSLDgst Digest);
// The value of the first NomeAtributo= ("Id" when empty); raises EZxDFeException when unquoted.
std::string ExtraiURI(std::string_view xml, std::string_view NomeAtributo = {});

// Text between the first <tag> and </tag> of a text, empty when either is missing.
std::string TextoEntreTags(std::string_view texto, std::string_view tag);

enum TSituacaoAssinatura {
    saNaoVerificada,
    saVerificada,
    saSemAssinatura,
    saAssinaturaInvalida,
    saDocumentoAlterado,
    saCertificadoOutroEmitente,
    saXMLInvalido,
    saCertificadoNaoConfiavel,
    saProtocoloNaoConfere,
    saSemProtocolo
};

// What the check of a document's signature found, kept with the document read.
struct TVerificacaoAssinatura {
    TSituacaoAssinatura Situacao = saNaoVerificada;
    // Why it did not verify ("documento alterado", "sem assinatura", ...); empty when verified.
    std::string Motivo;
    // CNPJ (or CPF) of the certificate's holder, when the signature verified.
    std::string DocumentoCertificado;
    // CNPJ (or CPF) of the issuer, as the signed document carries it.
    std::string DocumentoEmitente;
    // The access key of the signed Id (digits), its DigestValue and the Base64 certificates of
    // KeyInfo (the signer's first), when the signature verified.
    std::string Chave;
    std::string DigestValue;
    std::vector<std::string> Certificados;
    // The signed document's tpAmb ("1" production, "2" homologation), empty when it has none.
    std::string Ambiente;
    bool Verificada() const { return Situacao == saVerificada; }
};

// Checks the signature of the first NF-e, CT-e, CT-e OS, MDF-e or event of the text (bare or
// in its processed envelope): canonical form, digest, RSA value, and a certificate whose
// holder is the issuer (the same CNPJ base, or the same CPF). Never raises.
TVerificacaoAssinatura VerificaAssinaturaDFe(std::string_view xml);

// The authorisation protocol a text carries beside its document (protNFe, protCTe or protMDFe,
// any prefix): the key and the digest it names. Nothing found: Presente false.
struct TProtocoloDFe {
    bool Presente = false;
    std::string Chave;
    std::string digVal;
    std::string nProt;
};
TProtocoloDFe ProtocoloDoDFe(std::string_view xml);

// Whether an authority's answer (a protocol or a situation query) is about the signed document:
// the key it names is the signed Id's and its digVal the signature's DigestValue. Empty when
// both hold (a side the answer leaves empty is not judged), else why not.
std::string ConfereProtocoloDFe(std::string_view chaveAssinada, std::string_view digestAssinado,
                                std::string_view chaveProtocolo, std::string_view digValProtocolo);

// What makes a document from outside count: its signature holds and is its issuer's
// (VerificaAssinaturaDFe), the signer's certificate chains to a root of `pastaRaizes`, and the
// authorisation protocol it carries is about it (ConfereProtocoloDFe). `exigeProtocolo`: a
// document without one is refused (saSemProtocolo). Never raises.
TVerificacaoAssinatura VerificaAutenticidadeDFe(std::string_view xml, const std::string& pastaRaizes,
                                                bool exigeProtocolo);

// A batch sent to the authority (enviNFe, enviCTe, enviMDFe) as the loaders cut it into its
// documents: the namespace its envelope gives them and where the first of them starts.
struct EnvelopeDeLote {
    std::string ns;  // empty when the envelope declares none
    size_t inicio = 0;
};
// Nothing when the text is no batch or holds no `documento` ("NFe", "CTe").
std::optional<EnvelopeDeLote> EnvelopeDoLote(std::string_view xml, std::string_view documento);
// A document cut from its batch declares the namespace it inherited there, as it was signed,
// unless its root declares one of its own.
std::string DocumentoComNamespace(std::string_view documento, std::string_view ns);

// The authorised document as stored and distributed: nfeProc with the signed NFe and protNFe.
class TProcNFe {
public:
    TGerador Gerador;
    std::string ArquivoNFe;
    std::string ArquivoRetornoRecibo;
    std::string ArquivoRetornoSituacao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    std::string chNFe;
    TDateTime dhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string versao;
    int cMsg = 0;
    std::string xMsg;
    std::string XMLDocumento;
    std::string XMLProtocolo;
    // The Id of infProt and the UTC offset dhRecbto was read with, kept for a rewrite.
    std::string Id;
    std::string dhRecbtoFuso;

    // Builds the nfeProc text into Gerador.ArquivoFormatoXML; true when no alert was raised.
    bool MontaNFeProc();

private:
    std::string ProtocoloDosCampos() const;
};

}  // namespace zx::fiscal
