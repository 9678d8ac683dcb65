// Signature verification, judged against the xmlsec1 command line on the same texts.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"
#include "platform/crypto/xml_verification.h"

namespace zx::crypto {
namespace {

// The base template for the tests below. The helpers that follow take it by value and return
// edited copies, so this text stays unchanged from one case to the next.
const std::string kModeloVerificado = teste::kModeloAssinaturaDoc1;

// Swaps the signature and digest algorithms, one replacement each, so the template must name each
// of them once. The two searches do not disturb each other: the text ending in "#sha1" is not
// found inside "#rsa-sha1", where "rsa-" follows the hash sign. A template without either address
// makes replace throw std::out_of_range instead of signing with the old algorithm.
std::string Sha256(std::string modelo) {
    const std::string rsa = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
    const std::string sha = "http://www.w3.org/2000/09/xmldsig#sha1";
    modelo.replace(modelo.find(rsa), rsa.size(),
                   "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
    modelo.replace(modelo.find(sha), sha.size(), "http://www.w3.org/2001/04/xmlenc#sha256");
    return modelo;
}

// Replaces each occurrence of the inclusive C14N address. The quotes are part of the searched text
// for a reason: with "#WithComments" as the new ending, the closing quote no longer follows
// "20010315", so the replaced text is not found again and the loop ends. For the same reason the
// new address must differ from the old one.
std::string TrocaC14N(std::string modelo, const std::string& outro) {
    const std::string c14n = "\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"";
    for (size_t p; (p = modelo.find(c14n)) != std::string::npos;)
        modelo.replace(p, c14n.size(), "\"" + outro + "\"");
    return modelo;
}

std::string Exclusivo(std::string modelo) {
    return TrocaC14N(std::move(modelo), "http://www.w3.org/2001/10/xml-exc-c14n#");
}

// One text to sign and verify. The two pointers refer to string literals, while the template is a
// std::string because several rows build theirs by rewriting the base one when the table is
// initialised.
struct FormaVerificada {
    const char* nome;
    const char* xml;
    std::string modelo;
    // Read in one pass (no prefixes, comments, DOCTYPE...), else through libxml2's tree.
    bool direto;
};

// Shapes other software signs: indentation, namespaces, prefixes, comments, other algorithms.
const FormaVerificada kFormasVerificadas[] = {
    {"compacto com namespace",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc xmlns=\"urn:teste\"><inf Id=\"doc1\">"
     "<a>1 &amp; 2</a><b><![CDATA[x<y]]></b></inf></doc>",
     kModeloVerificado, true},
    {"indentado", "<doc>\n  <inf Id=\"doc1\">\n    <a>São Paulo</a>\n  </inf>\n</doc>\n",
     kModeloVerificado, true},
    {"prefixos e comentário",
     "<doc xmlns:p=\"urn:p\"><inf Id=\"doc1\"><!-- nota --><p:a>x</p:a></inf></doc>",
     kModeloVerificado, false},
    {"xml:lang herdado", "<doc xml:lang=\"pt\"><inf Id=\"doc1\"><a>x</a></inf></doc>",
     kModeloVerificado, false},
    {"dentro de um envelope",
     "<proc xmlns=\"urn:p\"><doc><inf Id=\"doc1\"><a>x</a></inf></doc><prot>1</prot></proc>",
     kModeloVerificado, true},
    {"RSA-SHA256", "<doc><inf Id=\"doc1\"><a>x</a></inf></doc>", Sha256(kModeloVerificado), true},
    {"C14N exclusivo", "<doc xmlns:p=\"urn:p\"><inf Id=\"doc1\"><a>x</a></inf></doc>",
     Exclusivo(kModeloVerificado), false},
    // Namespaces undeclared and changed inside the signed element, by either canonical form.
    {"C14N exclusivo sem prefixos",
     "<doc xmlns=\"urn:d\"><inf Id=\"doc1\"><a xmlns=\"\">x</a><b xmlns=\"urn:b\"><c>y</c>"
     "</b></inf></doc>",
     Exclusivo(kModeloVerificado), true},
    {"namespaces trocados",
     "<doc xmlns=\"urn:d\"><inf Id=\"doc1\"><a xmlns=\"\">x</a><b xmlns=\"urn:b\"><c>y</c>"
     "</b></inf></doc>",
     kModeloVerificado, true},
    {"C14N com comentários", "<doc><inf Id=\"doc1\"><a>x</a></inf></doc>",
     TrocaC14N(kModeloVerificado, "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments"),
     true},
    {"referências, tabulação e retorno",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><inf z=\"1\" Id=\"doc1\" "
     "a=\"x&#9;y&#13;&lt;&quot;\"><a>l\r\n&#13;&gt;&apos;ç</a></inf></doc>",
     kModeloVerificado, true},
};

// Holds the two certificates and the signing and judging steps shared by the tests. The
// certificates are static, read from disk once for the suite and only read by the tests, so the
// order in which tests run does not matter.
class Verificacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        empresa_ = std::make_unique<Certificate>(
            Certificate::fromPkcs12File(teste::PastaCertificados() + "empresa.pfx", teste::kSenha));
        outra_ = std::make_unique<Certificate>(
            Certificate::fromPkcs12File(teste::PastaCertificados() + "outra.pfx", teste::kSenha));
    }
    // Frees the certificates when the suite ends instead of leaving them to the destruction of
    // static objects at program exit.
    static void TearDownTestSuite() {
        empresa_.reset();
        outra_.reset();
    }
    // The element and attribute names are fixed, so each sample must contain a doc with an inf
    // carrying an Id. The doc need not be the root: the envelope sample has it inside a proc.
    static std::string Assina(const std::string& xml, const std::string& modelo,
                              const Certificate& c) {
        return signEnvelopedXmlsec(xml, "doc", "inf", "Id", modelo, c);
    }
    // The one-pass check (when `direto`) and libxml2's give the same verdict, which is the one
    // given, and xmlsec1 agrees with it.
    static SignatureVerification Julga(const std::string& xml, bool direto, bool juiz = true) {
        // The general entry point gives the reference verdict; the tree and the one-pass readers
        // are then called directly on the same text, so a difference between the two paths shows
        // even when the general one used only one of them.
        SignatureVerification v = verifyEnveloped(xml, "doc", "inf");
        SignatureVerification arvore = verifyEnvelopedTree(xml, "doc", "inf");
        std::optional<SignatureVerification> d = verifyEnvelopedDirect(xml, "doc", "inf");
        // An empty optional means that the one-pass reader declined the text, which is different
        // from refusing the signature. Checking it against the expected value catches a plain text
        // that silently falls back to the tree, and an unusual one read by the wrong path.
        EXPECT_EQ(d.has_value(), direto);
        // When the one-pass reader declined, the tree's result takes its place in the list and is
        // compared twice, which is harmless and avoids a separate branch.
        for (const SignatureVerification* outro : {&arvore, d ? &*d : &arvore}) {
            EXPECT_EQ(outro->result, v.result);
            EXPECT_EQ(outro->reason, v.reason);
            EXPECT_EQ(outro->signedCanonical, v.signedCanonical);
            EXPECT_EQ(outro->holderCnpj, v.holderCnpj);
            EXPECT_EQ(outro->holderCpf, v.holderCpf);
            EXPECT_EQ(outro->subject, v.subject);
        }
        if (!juiz)
            return v;
        std::string saida;
        // Only the yes or no is compared with the command line, since its reasons are worded
        // differently. The tool's output goes into the failure message with our reason and the
        // whole text.
        EXPECT_EQ(teste::Xmlsec1Verifica(xml, "inf", saida), v.verified()) << v.reason << "\n"
                                                                           << saida << "\n"
                                                                           << xml;
        return v;
    }
    static std::unique_ptr<Certificate> empresa_;
    static std::unique_ptr<Certificate> outra_;
};

// Both stay null until SetUpTestSuite has run, so they must not be used while static tables are
// being initialised.
std::unique_ptr<Certificate> Verificacao::empresa_;
std::unique_ptr<Certificate> Verificacao::outra_;

TEST_F(Verificacao, SignedShapesVerifyWithTheirHolder) {
    for (const FormaVerificada& f : kFormasVerificadas) {
        SCOPED_TRACE(f.nome);
        SignatureVerification v = Julga(Assina(f.xml, f.modelo, *empresa_), f.direto);
        EXPECT_TRUE(v.verified()) << v.reason;
        EXPECT_EQ(v.holderCnpj, "11222333000181");
        EXPECT_EQ(v.holderCpf, "");
        // A verified result carries the canonical text of the signed element, which is what a
        // caller should read its data from.
        EXPECT_NE(v.signedCanonical.find("<inf"), std::string::npos);
    }
    // The first shape again, signed with the other certificate: the holder's number must change
    // with the signer, which shows that it is read from the certificate in the signature.
    SignatureVerification outra =
        Julga(Assina(kFormasVerificadas[0].xml, kModeloVerificado, *outra_), true);
    EXPECT_TRUE(outra.verified());
    EXPECT_EQ(outra.holderCnpj, "11444777000161");
}

// Changes the first occurrence only. It returns void because ASSERT_NE needs that, and a failed
// assertion leaves this function but not its caller: the case goes on with the text unaltered and
// the failure recorded.
void Troca(std::string& s, const std::string& de, const std::string& para) {
    size_t p = s.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    s.replace(p, de.size(), para);
}

TEST_F(Verificacao, TamperedDocumentsAreRefusedWithTheirReason) {
    const std::string original =
        "<doc><inf Id=\"doc1\"><a>100.00</a><b>x</b></inf><c>fora</c></doc>";
    const std::string assinado = Assina(original, kModeloVerificado, *empresa_);
    const std::string outraAssinatura = Assina(original, kModeloVerificado, *outra_);
    // Returns the text between the first a and the next b after it. Both marks must be present, as
    // the positions found are used without a check.
    auto entre = [](const std::string& s, const std::string& a, const std::string& b) {
        size_t i = s.find(a) + a.size();
        return s.substr(i, s.find(b, i) - i);
    };
    const std::string valor = entre(assinado, "<SignatureValue>", "</SignatureValue>");
    // Each row edits a fresh copy of the signed text and states the expected result with its exact
    // message. Rows that leave out the last two members get the defaults: readable in one pass,
    // and judged by xmlsec1 too.
    const struct {
        const char* nome;
        std::function<void(std::string&)> altera;
        SignatureCheck esperado;
        const char* motivo;
        // Not of the plain shape: libxml2's tree alone reads it.
        bool arvore = false;
        // xmlsec1 expands a DOCTYPE's entities and would verify the text: no judge there.
        bool juiz = true;
    } casos[] = {
        {"valor alterado", [](std::string& s) { Troca(s, "100.00", "900.00"); },
         SignatureCheck::Altered, "documento alterado"},
        {"atributo acrescentado", [](std::string& s) { Troca(s, "<b>", "<b n=\"1\">"); },
         SignatureCheck::Altered, "documento alterado"},
        {"assinatura trocada",
         [&](std::string& s) {
             // The other signature covers the same content, so the digest still matches and only
             // the check with the public key fails. That is why the result is Invalid and not
             // Altered.
             Troca(s, valor, entre(outraAssinatura, "<SignatureValue>", "</SignatureValue>"));
         },
         SignatureCheck::Invalid, "assinatura inválida"},
        {"certificado de outro",
         [&](std::string& s) { Troca(s, empresa_->derBase64(), outra_->derBase64()); },
         SignatureCheck::Invalid, "assinatura inválida"},
        {"certificado ilegível", [&](std::string& s) { Troca(s, empresa_->derBase64(), "AAAA"); },
         SignatureCheck::NoCertificate, "assinatura inválida: certificado ausente ou ilegível"},
        {"referência a outro elemento",
         [](std::string& s) { Troca(s, "URI=\"#doc1\"", "URI=\"#doc2\""); },
         SignatureCheck::WrongReference,
         "assinatura inválida: a referência não é o documento assinado"},
        {"algoritmo desconhecido", [](std::string& s) { Troca(s, "rsa-sha1", "dsa-sha1"); },
         SignatureCheck::Unsupported, "assinatura com algoritmo não suportado"},
        {"sem assinatura",
         [](std::string& s) {
             // The 12 is the length of "</Signature>". The closing bracket in that search keeps it
             // from stopping at "</SignatureValue>", and the opening search finds the outer
             // element first because it precedes its children.
             s.erase(s.find("<Signature"), s.find("</Signature>") + 12 - s.find("<Signature"));
         },
         SignatureCheck::Missing, "sem assinatura"},
        // The signed element moved away and a forged one put in its place, same Id.
        {"elemento embrulhado",
         [](std::string& s) {
             // Takes the whole signed element, 6 being the length of "</inf>". After the next two
             // replacements the text has two elements with the Id doc1: the forged one beside the
             // signature and the genuine one inside c. The verdict must come from the one in the
             // expected place, so the digest differs.
             std::string assinado = s.substr(s.find("<inf"), s.find("</inf>") + 6 - s.find("<inf"));
             Troca(s, assinado, "<inf Id=\"doc1\"><a>900.00</a><b>x</b></inf>");
             Troca(s, "<c>fora</c>", "<c>" + assinado + "</c>");
         },
         SignatureCheck::Altered, "documento alterado"},
        {"DOCTYPE com entidade",
         [](std::string& s) {
             // The entity expands to the very value that was signed, so a reader that expanded it
             // would find the digest correct. The refusal therefore has to come from the DOCTYPE
             // itself.
             s = "<!DOCTYPE doc [<!ENTITY v \"100.00\">]>" + s;
             Troca(s, "<a>100.00</a>", "<a>&v;</a>");
         },
         SignatureCheck::Malformed, "XML com DOCTYPE não é aceito", true, false},
        {"texto truncado", [](std::string& s) { s.resize(s.size() / 2); },
         SignatureCheck::Malformed, "XML mal formado", true},
        // Only a Signature beside the signed element is the enveloped one (xmlsec1 takes any).
        {"assinatura dentro do elemento",
         [](std::string& s) {
             // The signature is copied first, then removed from its place, then inserted before
             // the end of the signed element. In another order the first search would find the
             // wrong copy.
             std::string a =
                 s.substr(s.find("<Signature"), s.find("</Signature>") + 12 - s.find("<Signature"));
             Troca(s, a, "");
             Troca(s, "</inf>", a + "</inf>");
         },
         SignatureCheck::Missing, "sem assinatura", false, false},
        {"SignedInfo sem DigestValue",
         [](std::string& s) {
             // The first call renames the opening tag and the second the closing one, as each
             // changes the first match left. With only one of them the tags would not pair and the
             // text would fail as XML before the missing digest was noticed.
             Troca(s, "DigestValue>", "DigestValor>");
             Troca(s, "DigestValue>", "DigestValor>");
         },
         SignatureCheck::Malformed, "assinatura incompleta"},
        {"transformação desconhecida",
         [](std::string& s) { Troca(s, "#enveloped-signature", "#base64"); },
         SignatureCheck::Unsupported, "assinatura com transformação não suportada"},
        {"Transform fora do namespace da assinatura",
         [](std::string& s) { Troca(s, "<Transform ", "<Transform xmlns=\"urn:x\" "); },
         SignatureCheck::Malformed, "assinatura incompleta"},
    };
    // The unaltered text must verify first; otherwise the refusals below could come from a bad
    // sample and not from the alteration.
    EXPECT_TRUE(Julga(assinado, true).verified());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string xml = assinado;
        c.altera(xml);
        SignatureVerification v = Julga(xml, !c.arvore, c.juiz);
        EXPECT_EQ(v.result, c.esperado);
        EXPECT_EQ(v.reason, c.motivo);
        // A refused document yields no canonical text, so a caller cannot go on to read values
        // from content that failed the check.
        EXPECT_TRUE(v.signedCanonical.empty());
    }
}

// A certificate counts only when it chains to a root of the trust folder: the test CA's company
// certificate does, a self-signed one or one of an unknown authority of the same holder does not,
// nor does any without a root installed.
TEST(CertificateChain, OnlyACertificateOfATrustedRootIsTrusted) {
    // File and folder names are appended to this path with no separator, so it has to end with
    // one.
    const std::string pasta = teste::PastaCertificados();
    const auto base64 = [&](const char* pfx) {
        return Certificate::fromPkcs12File(pasta + pfx, teste::kSenha).derBase64();
    };
    const std::string vazia = pasta + "sem_raizes";
    // Succeeds when the folder is already there, so the test can be repeated. An existing folder
    // without roots and a folder that does not exist have different messages, hence the two cases
    // below; nothing may create "nao_existe".
    std::filesystem::create_directories(vazia);
    const struct {
        const char* nome;
        // The certificates in base64, as a signature carries them. An empty list and a list with
        // unreadable text are separate cases with separate messages.
        std::vector<std::string> certificados;
        std::string raizes;
        bool confiavel;
        std::string motivo;
    } casos[] = {
        {"the test CA's company certificate", {base64("empresa.pfx")}, pasta + "confiaveis", true, ""},
        {"an expired one, whose dates are not judged", {base64("vencido.pfx")}, pasta + "confiaveis", true, ""},
        {"self-signed with the company's CNPJ", {base64("autoassinado.pfx")}, pasta + "confiaveis", false,
         "certificado não emitido por autoridade certificadora confiável"},
        {"an unknown authority's with the company's CNPJ", {base64("intruso.pfx")}, pasta + "confiaveis", false,
         "certificado não emitido por autoridade certificadora confiável"},
        {"no root installed", {base64("empresa.pfx")}, vazia, false,
         "nenhuma autoridade certificadora raiz instalada em " + vazia},
        {"no trust folder", {base64("empresa.pfx")}, pasta + "nao_existe", false,
         "pasta das autoridades certificadoras confiáveis não encontrada (" + pasta + "nao_existe)"},
        {"no certificate", {}, pasta + "confiaveis", false, "certificado ausente"},
        {"an unreadable certificate", {"AAAA"}, pasta + "confiaveis", false, "certificado ilegível"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A moment of 0 leaves the validity dates out of the judgement, which is why the expired
        // certificate passes here. The check after the loop repeats it with the same roots and the
        // current time, so the moment alone changes the answer.
        const ChainVerification v = verifyCertificateChain(c.certificados, c.raizes, 0);
        EXPECT_EQ(v.trusted, c.confiavel);
        EXPECT_EQ(v.reason, c.motivo);
    }
    // Judged at a moment, the expired certificate is refused.
    EXPECT_EQ(verifyCertificateChain({base64("vencido.pfx")}, pasta + "confiaveis", std::time(nullptr)).reason,
              "certificado vencido na data da emissão");
}

}  // namespace
}  // namespace zx::crypto
