/*
 * Builds forged variants of a genuine authorised document, each paired with the refusal message it
 * should meet. The helpers swap a piece of text, sign the result again with a chosen test
 * certificate and, where wanted, copy the new digest into the protocol. documentos_forjados
 * combines them so that each variant leaves one particular flaw to be found.
 */
#include "fiscal/xml/documentos_forjados.h"

#include "fiscal/xml/assinatura.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

#include <gtest/gtest.h>

namespace zx::test {

// Replaces the first occurrence only. A missing text is recorded as a test failure, but the XML is
// returned unchanged and the caller goes on.
std::string troca_no_texto(std::string xml, const std::string& de, const std::string& para) {
    const size_t i = xml.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) {
        xml.replace(i, de.size(), para);
    }
    return xml;
}

std::string reassina(const std::string& xml, const char* pai, const char* assinado,
                     const char* pfx) {
    const crypto::Certificate c = crypto::Certificate::fromPkcs12File(
        crypto::teste::PastaCertificados() + pfx, crypto::teste::kSenha);
    // The space after the name keeps longer tag names from matching and means the element must
    // have an attribute. If it is not found, substr throws out_of_range.
    const std::string inicio = std::string("<") + assinado + " ";
    const std::string uri = fiscal::ExtraiURI(xml.substr(xml.find(inicio)));
    return crypto::signEnveloped(xml, pai, assinado, "Id",
                                 fiscal::MontaTemplateAssinatura(uri, true, {}, fiscal::dgstSHA1),
                                 c);
}

namespace {

std::string entre(const std::string& xml, const std::string& tag) {
    return fiscal::TextoEntreTags(xml, tag);
}

}  // namespace

std::string protocolo_ajustado(const std::string& xml) {
    // Cutting at the first closing Signature takes the digest from the document's own signature,
    // not from one that may follow it.
    const std::string digest = entre(xml.substr(0, xml.find("</Signature>")), "DigestValue");
    return troca_no_texto(xml, "<digVal>" + entre(xml, "digVal") + "</digVal>",
                          "<digVal>" + digest + "</digVal>");
}

std::vector<DocumentoForjado> documentos_forjados(const std::string& genuino, const char* pai,
                                                  const char* assinado, const std::string& de,
                                                  const std::string& para) {
    const std::string alterado = troca_no_texto(genuino, de, para);
    // For "NFe" this gives "chNFe".
    const std::string tagChave = std::string(pai) == "CTe" ? "chCTe" : std::string("ch") + pai;
    const std::string chave = entre(genuino, tagChave);
    std::string outra = chave;
    if (!outra.empty()) {
        // Moves the last digit on by one, 9 wrapping to 0, so the key keeps its length but is
        // certain to differ.
        outra.back() = outra.back() == '9' ? '0' : static_cast<char>(outra.back() + 1);
    }
    const std::string naoConfiavel =
        "certificado não emitido por autoridade certificadora confiável";
    // The first two variants get a matching protocol digest, so the certificate is what remains to
    // refuse. The third uses the company's certificate and keeps the old digest. The fourth starts
    // from the genuine text and changes just the protocol's key.
    return {
        {"re-signed with a self-made certificate of the issuer's CNPJ",
         protocolo_ajustado(reassina(alterado, pai, assinado, "autoassinado.pfx")), naoConfiavel},
        {"re-signed with an unknown authority's certificate",
         protocolo_ajustado(reassina(alterado, pai, assinado, "intruso.pfx")), naoConfiavel},
        {"re-signed under the original protocol", reassina(alterado, pai, assinado, "empresa.pfx"),
         "o DigestValue do protocolo de autorização não é o do documento assinado"},
        {"a protocol naming another key",
         troca_no_texto(genuino, "<" + tagChave + ">" + chave, "<" + tagChave + ">" + outra),
         "o protocolo de autorização é da chave " + outra + ", não da chave assinada " + chave},
    };
}

}  // namespace zx::test
