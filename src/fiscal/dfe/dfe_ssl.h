#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zx::crypto {
class Certificate;
}

namespace zx::fiscal {

class ValidadorXSD;

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };

// Called before signing with the XML (which it may change) and the signing options.
using TDFeSSLAntesDeAssinar =
    std::function<void(std::string& ConteudoXML, const std::string& docElement,
                       const std::string& infElement, const std::string& SignatureNode,
                       const std::string& SelectionNamespaces, const std::string& IdSignature)>;

// The provider of certificate, XML signature and schema validation of the fiscal components:
// the PKCS#12 certificate (from a file or its bytes) through OpenSSL, enveloped signatures
// (one pass over the text for plain documents, xmlsec1 for any other) and XSD validation
// through libxml2, each schema parsed once.
class TDFeSSL {
public:
    TDFeSSL();
    ~TDFeSSL();

    // Settings; changing a certificate setting unloads the certificate.
    void DefineArquivoPFX(const std::string& v);
    void DefineDadosPFX(const std::string& v);
    void DefineSenha(const std::string& v);
    void DefineNumeroSerie(const std::string& v);
    const std::string& ArquivoPFX() const { return arquivoPFX_; }
    const std::string& DadosPFX() const { return dadosPFX_; }
    const std::string& NumeroSerie() const { return numeroSerie_; }
    std::string NameSpaceURI;
    std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000;
    bool TimeOutPorThread = false;
    TSSLCryptLib SSLCryptLib = cryNone;
    TSSLHttpLib SSLHttpLib = httpNone;
    TSSLXmlSignLib SSLXmlSignLib = xsNone;
    TSSLType SSLType = LT_all;
    // Refuse to sign with a certificate past its expiry or before its validity begins.
    bool VerificarValidade = true;
    TDFeSSLAntesDeAssinar OnAntesDeAssinar;

    // Loads the certificate when it is not loaded; raises EZxDFeException with the reason.
    void CarregaCertificado();
    bool CertificadoCarregado() const { return certificado_ != nullptr; }
    void DescarregaCertificado();
    const crypto::Certificate& Certificado();
    std::string CertCNPJ();
    std::time_t CertDataVenc();
    std::string CertNumeroSerie();
    std::string CertSubjectName();

    // "Erro CNPJ Documento: " + reason, or the different-root message; other lengths pass.
    void ValidaCNPJCertificado(std::string_view CNPJDocumento);

    // The XML with an enveloped signature of the element `infElement` inside `docElement`,
    // referenced by its Id. Raises EZxDFeException and signs nothing when the certificate
    // cannot be loaded or has expired (with VerificarValidade on).
    std::string Assinar(const std::string& ConteudoXML, const std::string& docElement,
                        const std::string& infElement, const std::string& SignatureNode = {},
                        const std::string& SelectionNamespaces = {},
                        const std::string& IdSignature = {}, const std::string& IdAttr = {});

    // True when the XML validates against the schema file; otherwise MsgErro holds the errors.
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema,
                 std::string& MsgErro);

private:
    std::string arquivoPFX_, dadosPFX_, senha_, numeroSerie_;
    std::unique_ptr<crypto::Certificate> certificado_;
    std::map<std::string, std::unique_ptr<ValidadorXSD>> schemas_;
};

// "DD/MM/YYYY" of a moment, in UTC.
std::string FormataDataDMA(std::time_t momento);

}  // namespace zx::fiscal
