// Every NF-e and NFC-e of the writer's table, compact and indented, before and after its first
// signature: the one-pass signer takes each and writes the very bytes of xmlsec1, which verify.
#include <gtest/gtest.h>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/xml/assinatura.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

namespace zx::crypto {
namespace {

using fiscal::CasoExemplo;
using fiscal::NotaFiscal;

TEST(AssinaturaDiretaNFe, EveryDocumentOfTheTableGivesTheBytesOfXmlsec) {
    fiscal::teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    fiscal::TDFeSSL& ssl = t.nfe.ProvedorSSL();
    const Certificate& cert = ssl.Certificado();
    size_t documentos = 0;
    for (bool identar : {false, true}) {
        t.nfe.Configuracoes().Geral().IdentarXML = identar;
        for (const CasoExemplo& caso : fiscal::CasosExemplo()) {
            NotaFiscal& n = t.Nota(caso.ajusta);
            std::string gerado = n.GeraXML();
            n.Assina();
            // The generated text carries a placeholder signature; the signed one, for an
            // NFC-e, the QR code group before its signature too.
            for (const std::string* xml : {&gerado, &n.XMLAssinado}) {
                SCOPED_TRACE(std::string(caso.nome) + (identar ? " (indentado)" : "") +
                             (xml == &gerado ? "" : " (assinado)"));
                std::string modelo = fiscal::MontaTemplateAssinatura(
                    fiscal::ExtraiURI(xml->substr(xml->find("<infNFe "))), true, {},
                    fiscal::dgstSHA1);
                std::string xmlsec = signEnvelopedXmlsec(*xml, "NFe", "infNFe", "Id", modelo, cert);
                std::optional<std::string> direto =
                    signEnvelopedDirect(*xml, "NFe", "infNFe", "Id", modelo, cert);
                ASSERT_TRUE(direto.has_value());
                EXPECT_EQ(*direto, xmlsec);
                EXPECT_EQ(ssl.Assinar(*xml, "NFe", "infNFe"), xmlsec);
                std::string saida;
                EXPECT_TRUE(teste::Xmlsec1Verifica(*direto, "infNFe", saida)) << saida;
                ++documentos;
            }
        }
    }
    EXPECT_EQ(documentos, fiscal::CasosExemplo().size() * 4);
}

// An NF-e of 990 items, large enough for its check to run beside the digest and the RSA (the
// compact text keeps the signature made beside it; the indented one, which holds an element
// opened and closed empty, is signed the general way): each signed through the component as
// xmlsec1 signs it, and verified.
TEST(AssinaturaDiretaNFe, ANineHundredNinetyItemInvoiceGivesTheBytesOfXmlsec) {
    fiscal::teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    fiscal::TDFeSSL& ssl = t.nfe.ProvedorSSL();
    for (bool identar : {false, true}) {
        SCOPED_TRACE(identar ? "indentado" : "compacto");
        t.nfe.Configuracoes().Geral().IdentarXML = identar;
        NotaFiscal& n = t.Nota([](fiscal::TNFe& nfe) {
            while (nfe.det.Count() < 990)
                fiscal::AdicionaItemExemplo(nfe);
            fiscal::AtualizaTotaisExemplo(nfe);
        });
        const std::string xml = n.GeraXML();
        const std::string modelo = fiscal::MontaTemplateAssinatura(
            fiscal::ExtraiURI(xml.substr(xml.find("<infNFe "))), true, {}, fiscal::dgstSHA1);
        const std::string xmlsec =
            signEnvelopedXmlsec(xml, "NFe", "infNFe", "Id", modelo, ssl.Certificado());
        const ChecksAside antes = directSignatureChecksAside();
        const std::string assinado = ssl.Assinar(xml, "NFe", "infNFe");
        EXPECT_TRUE(assinado == xmlsec);
        if (directSignatureChecksAside().workers > 0) {
            EXPECT_EQ(directSignatureChecksAside().kept, antes.kept + (identar ? 0 : 1));
        }
        std::string saida;
        EXPECT_TRUE(teste::Xmlsec1Verifica(assinado, "infNFe", saida)) << saida;
    }
}

}  // namespace
}  // namespace zx::crypto
