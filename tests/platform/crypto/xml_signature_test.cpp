// Enveloped signatures judged by the xmlsec1 command line with the test CA trusted.
#include <gtest/gtest.h>

#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

namespace zx::crypto {
namespace {

using teste::kSenha;
using teste::PastaCertificados;
using teste::Xmlsec1Verifica;

const char* const kModelo =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
    "<Reference URI=\"#doc1\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
    "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
    "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>";

struct CasoDocumento {
    const char* nome;
    const char* xml;
};

// Indentation, CDATA, escaped text and a default namespace all survive as signed.
const CasoDocumento kDocumentos[] = {
    {"compacto",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc xmlns=\"urn:teste\"><inf Id=\"doc1\">"
     "<a>1 &amp; 2</a><b><![CDATA[x<y]]></b></inf></doc>"},
    {"indentado",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc xmlns=\"urn:teste\">\n   <inf "
     "Id=\"doc1\">\n      <a>São Paulo</a>\n   </inf>\n</doc>\n"},
    {"sem declaração", "<doc><inf Id=\"doc1\"><a>x</a></inf></doc>"},
};

class Assinatura : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cert_ = std::make_unique<Certificate>(
            Certificate::fromPkcs12File(PastaCertificados() + "empresa.pfx", kSenha));
    }
    static void TearDownTestSuite() { cert_.reset(); }
    static std::unique_ptr<Certificate> cert_;
};

std::unique_ptr<Certificate> Assinatura::cert_;

TEST_F(Assinatura, SignedDocumentsVerifyAndKeepTheirText) {
    for (const CasoDocumento& c : kDocumentos) {
        SCOPED_TRACE(c.nome);
        std::string xml = c.xml;
        std::string assinado = signEnveloped(xml, "doc", "inf", "Id", kModelo, *cert_);
        std::string saida;
        EXPECT_TRUE(Xmlsec1Verifica(assinado, "inf", saida)) << saida << assinado;
        // Everything up to the signature is the text as given.
        size_t fim = xml.rfind("</doc>");
        EXPECT_EQ(assinado.substr(0, fim), xml.substr(0, fim));
        std::string valor = assinado.substr(assinado.find("<SignatureValue>"));
        EXPECT_EQ(valor.substr(0, valor.find("</SignatureValue>")).find('\n'), std::string::npos);
        EXPECT_NE(assinado.find("<X509Certificate>" + cert_->derBase64() + "</X509Certificate>"),
                  std::string::npos)
            << assinado;
    }
}

TEST_F(Assinatura, AlteredContentNoLongerVerifies) {
    std::string assinado = signEnveloped(kDocumentos[0].xml, "doc", "inf", "Id", kModelo, *cert_);
    std::string alterado = assinado;
    alterado.replace(alterado.find("1 &amp; 2"), 9, "1 &amp; 3");
    std::string saida;
    EXPECT_FALSE(Xmlsec1Verifica(alterado, "inf", saida));
}

TEST_F(Assinatura, SigningAgainReplacesTheOldSignature) {
    std::string uma = signEnveloped(kDocumentos[0].xml, "doc", "inf", "Id", kModelo, *cert_);
    std::string duas = signEnveloped(uma, "doc", "inf", "Id", kModelo, *cert_);
    EXPECT_EQ(duas, uma);
}

TEST_F(Assinatura, MissingElementsAndBrokenTextAreRefused) {
    const struct {
        const char* xml;
        const char* mensagem;
    } casos[] = {
        {"<doc><outro Id=\"doc1\"/></doc>", "Elemento inf dentro de doc não encontrado"},
        {"<doc><inf/></doc>", "Atributo Id de inf não encontrado"},
        {"<doc><inf Id=\"doc1\">", "XML mal formado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.xml);
        try {
            signEnveloped(c.xml, "doc", "inf", "Id", kModelo, *cert_);
            ADD_FAILURE() << "assinou";
        } catch (const CryptoError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.mensagem, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace zx::crypto
