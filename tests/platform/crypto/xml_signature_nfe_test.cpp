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

}  // namespace
}  // namespace zx::crypto
