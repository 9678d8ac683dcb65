/*
 * Keeps one digital certificate in memory and uses it to sign XML, and checks XML against schema
 * files. The certificate is loaded on first need, so signing and the certificate queries all go
 * through the same lazy load; changing the PFX file, its bytes or the password drops it, and the
 * next use loads again. Failures of the crypto library while loading or signing come out as
 * EZxDFeException. Schema validation needs no certificate and keeps its own cache of validators,
 * one per path.
 */
#include "fiscal/dfe/dfe_ssl.h"

#include <filesystem>
#include <vector>

#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/validador_xsd.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

namespace zx::fiscal {

// Day, month and year in UTC, whatever the machine's zone: instant 0 gives "01/01/1970".
std::string FormataDataDMA(std::time_t momento) {
    struct tm t {};
    gmtime_r(&momento, &t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return buf;
}

TDFeSSL::TDFeSSL() = default;
TDFeSSL::~TDFeSSL() = default;

// The comparison must come before the assignment: setting the same value again keeps the loaded
// certificate and spares another PKCS#12 decode.
void TDFeSSL::DefineArquivoPFX(const std::string& v) {
    if (v != arquivoPFX_)
        DescarregaCertificado();
    arquivoPFX_ = v;
}

void TDFeSSL::DefineDadosPFX(const std::string& v) {
    if (v != dadosPFX_)
        DescarregaCertificado();
    dadosPFX_ = v;
}

void TDFeSSL::DefineSenha(const std::string& v) {
    if (v != senha_)
        DescarregaCertificado();
    senha_ = v;
}

void TDFeSSL::DefineNumeroSerie(const std::string& v) {
    numeroSerie_ = v;
}

void TDFeSSL::DescarregaCertificado() {
    certificado_.reset();
}

// Does nothing while a certificate is held. Bytes in memory win over a file path when both are
// set.
void TDFeSSL::CarregaCertificado() {
    if (certificado_)
        return;
    try {
        if (!dadosPFX_.empty())
            certificado_ = std::make_unique<crypto::Certificate>(
                crypto::Certificate::fromPkcs12(dadosPFX_, senha_));
        else if (!arquivoPFX_.empty())
            certificado_ = std::make_unique<crypto::Certificate>(
                crypto::Certificate::fromPkcs12File(arquivoPFX_, senha_));
        else
            throw EZxDFeException("Certificado digital não informado");
    } catch (const crypto::CryptoError& e) {
        throw EZxDFeException(e.what());
    }
    // A serial number set in the configuration names the certificate that must be used.
    if (!numeroSerie_.empty() && certificado_->serialNumber() != numeroSerie_) {
        // The number is copied before the reset destroys its source. Without the reset, the next
        // call would find a certificate loaded, return early and use the rejected one.
        std::string achado = certificado_->serialNumber();
        certificado_.reset();
        throw EZxDFeException("Certificado de número de série " + numeroSerie_ +
                              " não encontrado; o arquivo contém o de número " + achado);
    }
}

// The reference lasts only until the certificate is unloaded, so callers must not keep it across a
// setter that drops it.
const crypto::Certificate& TDFeSSL::Certificado() {
    CarregaCertificado();
    return *certificado_;
}

std::string TDFeSSL::CertCNPJ() {
    return Certificado().cnpj();
}

std::time_t TDFeSSL::CertDataVenc() {
    return Certificado().notAfter();
}

std::string TDFeSSL::CertNumeroSerie() {
    return Certificado().serialNumber();
}

std::string TDFeSSL::CertSubjectName() {
    return Certificado().subject();
}

// Compares just the first 8 digits, so a branch passes with the head office's certificate:
// 11222333000181 and 11222333000262 share 11222333. A document number without 14 digits is not
// checked, nor is a certificate that yields no 14-digit CNPJ compared.
void TDFeSSL::ValidaCNPJCertificado(std::string_view CNPJDocumento) {
    std::string doc = SoDigitos(CNPJDocumento);
    if (doc.size() != 14)
        return;
    if (!ValidaNumeroCNPJ(doc))
        throw EZxDFeException("Erro CNPJ Documento: CNPJ " + doc + " inválido");
    std::string cert = CertCNPJ();
    if (cert.size() == 14 && cert.substr(0, 8) != doc.substr(0, 8))
        throw EZxDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

std::string TDFeSSL::Assinar(const std::string& ConteudoXML, const std::string& docElement,
                             const std::string& infElement, const std::string& SignatureNode,
                             const std::string& SelectionNamespaces, const std::string& IdSignature,
                             const std::string& IdAttr) {
    const crypto::Certificate& cert = Certificado();
    const std::time_t agora = std::time(nullptr);
    if (VerificarValidade && cert.expiredAt(agora))
        throw EZxDFeException("Data de Validade do Certificado já expirou: " +
                              FormataDataDMA(cert.notAfter()));
    // A certificate whose validity has not begun signs documents the authority refuses.
    if (VerificarValidade && agora < cert.notBefore())
        throw EZxDFeException("Certificado Digital ainda não é válido: validade a partir de " +
                              FormataDataDMA(cert.notBefore()));
    // Copied only for a handler that may change it.
    std::string alterado;
    // The handler runs before the identifier is looked up, so an Id it changes is the one
    // referenced.
    if (OnAntesDeAssinar) {
        alterado = ConteudoXML;
        OnAntesDeAssinar(alterado, docElement, infElement, SignatureNode, SelectionNamespaces,
                         IdSignature);
    }
    const std::string& xml = OnAntesDeAssinar ? alterado : ConteudoXML;
    // The reference names the element's identifier as found in the text itself.
    std::string inicio = "<" + infElement;
    // The trailing space keeps a longer element name from matching; an element with no attributes
    // is not found and leaves the URI empty.
    size_t p = xml.find(inicio + " ");
    std::string uri =
        p == std::string::npos ? std::string() : ExtraiURI(std::string_view(xml).substr(p), IdAttr);
    std::string modelo = MontaTemplateAssinatura(uri, true, {}, dgstSHA1);
    try {
        return crypto::signEnveloped(xml, docElement, infElement, IdAttr.empty() ? "Id" : IdAttr,
                                     modelo, cert);
    } catch (const crypto::CryptoError& e) {
        throw EZxDFeException(e.what());
    }
}

// Returns false with the messages in MsgErro, joined by CRLF; a schema path that is empty or not a
// regular file throws instead.
bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema,
                      std::string& MsgErro) {
    if (ArqSchema.empty())
        throw EZxDFeException("Arquivo de Schema não especificado");
    auto it = schemas_.find(ArqSchema);
    if (it == schemas_.end()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(ArqSchema, ec))
            throw EZxDFeException("Arquivo\r\n" + ArqSchema + "\r\nNão encontrado");
        // The validator is built before it enters the map, so a constructor that throws caches
        // nothing. Later calls with this path skip the disk check.
        it = schemas_.emplace(ArqSchema, std::make_unique<ValidadorXSD>(ArqSchema)).first;
    }
    std::vector<std::string> erros;
    bool ok = it->second->Valida(ConteudoXML, erros);
    MsgErro.clear();
    for (const std::string& e : erros)
        MsgErro += (MsgErro.empty() ? "" : "\r\n") + e;
    return ok;
}

}  // namespace zx::fiscal
