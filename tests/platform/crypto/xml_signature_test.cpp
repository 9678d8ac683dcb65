// Enveloped signatures judged by the xmlsec1 command line with the test CA trusted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

namespace zx::crypto {
namespace {

using teste::kSenha;
using teste::PastaCertificados;
using teste::Xmlsec1Verifica;

// The template the tests sign with, or derive their variants from. It refers to the Id doc1, which
// is why the element to sign carries that Id in the documents expected to be signed.
const char* const kModelo = teste::kModeloAssinaturaDoc1;

// Holds pointers to string literals, which live as long as the program, so the table of shapes
// below can reuse the same xml pointers.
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

// Shares one certificate among the tests of the suite, so the PKCS#12 file is opened and decrypted
// once. The tests only read it, some from several threads at once.
class Assinatura : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite, so cert_ can be dereferenced
    // in every test body.
    static void SetUpTestSuite() {
        cert_ = std::make_unique<Certificate>(
            Certificate::fromPkcs12File(PastaCertificados() + "empresa.pfx", kSenha));
    }
    // Frees the certificate after the last test of the suite instead of leaving it to the
    // destruction of statics at program exit.
    static void TearDownTestSuite() { cert_.reset(); }
    static std::unique_ptr<Certificate> cert_;
};

// Starts out empty; a use before SetUpTestSuite, such as in a static initializer, would
// dereference null.
std::unique_ptr<Certificate> Assinatura::cert_;

TEST_F(Assinatura, SignedDocumentsVerifyAndKeepTheirText) {
    for (const CasoDocumento& c : kDocumentos) {
        SCOPED_TRACE(c.nome);
        std::string xml = c.xml;
        std::string assinado = signEnveloped(xml, "doc", "inf", "Id", kModelo, *cert_);
        std::string saida;
        // On failure the output of xmlsec1 and the signed text are both printed, since either may
        // show the cause.
        EXPECT_TRUE(Xmlsec1Verifica(assinado, "inf", saida)) << saida << assinado;
        // Everything up to the signature is the text as given.
        size_t fim = xml.rfind("</doc>");
        // The signature goes in just before the last end tag of doc, so the comparison stops
        // there. The indented text has a line break after that tag, hence the search for the tag
        // and not a fixed distance from the end.
        EXPECT_EQ(assinado.substr(0, fim), xml.substr(0, fim));
        // Were the element missing, find would give npos and substr would throw, which fails the
        // test as well.
        std::string valor = assinado.substr(assinado.find("<SignatureValue>"));
        // The signature value has to be one unbroken line of base64. The cut at the end tag keeps
        // line breaks that stand later in the document out of the check.
        EXPECT_EQ(valor.substr(0, valor.find("</SignatureValue>")).find('\n'), std::string::npos);
        // The certificate is expected as the same base64 the Certificate object gives, with
        // nothing between it and its tags.
        EXPECT_NE(assinado.find("<X509Certificate>" + cert_->derBase64() + "</X509Certificate>"),
                  std::string::npos)
            << assinado;
    }
}

// One shape of document and the way it is expected to be signed. Whichever way that is, the
// resulting bytes must be the same.
struct CasoForma {
    const char* nome;
    const char* xml;
    // Signed in one pass; otherwise xmlsec1 signs it.
    bool direto;
};

// Shapes the writers and other software produce, each signed both ways.
const CasoForma kFormas[] = {
    {"compacto", kDocumentos[0].xml, true},
    {"indentado", kDocumentos[1].xml, true},
    {"sem declaração", kDocumentos[2].xml, true},
    {"acentos sem declaração", "<doc><inf Id=\"doc1\"><a>Ação</a></inf></doc>", true},
    {"referências no texto",
     "<doc xmlns=\"urn:teste\"><inf Id=\"doc1\"><a>&quot;x&apos; &#233;&#xE9;&#65; a>b "
     "&gt;&lt;&#13;]]&gt;</a></inf></doc>",
     true},
    {"atributos fora de ordem e com referências",
     "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\n<doc xmlns=\"urn:teste\">"
     "<inf versao = '4.00'  Id=\"doc1\" b=\"a&amp;b&lt;c>d&quot;e'f\" c='x\"y'\n"
     "d=\"1\t2\r\n3&#10;4&#9;5&#13;\" e=\"é\"></inf></doc>",
     true},
    {"quebras CRLF", "<doc>\r\n<inf Id=\"doc1\">\r\n<a>1\r2</a>\r\n</inf>\r\n</doc>\r\n", true},
    {"CDATA e vazios",
     "<doc><inf Id=\"doc1\"><a><![CDATA[<x> & \r\n]]></a><b></b><c/><d /></inf></doc>", true},
    {"espaços de nomes redeclarados",
     "<raiz xmlns=\"urn:a\"><doc><inf Id=\"doc1\" xmlns=\"urn:a\"><a xmlns=\"urn:b\"><b "
     "xmlns=\"\">x</b></a><c xmlns=\"\"/></inf></doc></raiz>",
     true},
    {"assinatura anterior e o primeiro pai em ordem",
     "<lote><doc><inf Id=\"doc1\"/><x/>\n<Signature>velha</Signature>\n<y/><Signature/></doc>"
     "<doc><inf Id=\"doc2\"/></doc></lote>",
     true},
    {"pai aninhado", "<doc><doc><inf Id=\"doc2\"/></doc><inf Id=\"doc1\">x</inf></doc>", true},
    // Documents in the writers' own form but for one thing each: the bytes copied as read
    // must be exactly those written.
    {"como escrito", "<doc xmlns=\"urn:a\"><inf Id=\"doc1\" a=\"x\"><a b=\"1\">x &lt; &amp; &gt;</a></inf></doc>", true},
    {"assinado depois de outro filho, e outro depois",
     "<doc xmlns=\"urn:a\"><a>1</a><inf Id=\"doc1\" versao=\"1\">x<inf>y</inf></inf><inf Id=\"doc2\">z</inf></doc>", true},
    {"raiz de outro nome", "<lote><doc><inf Id=\"doc1\">x</inf></doc></lote>", true},
    {"declaração em minúsculas", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<doc><inf Id=\"doc1\">x</inf></doc>", true},
    {"assinatura dentro do assinado", "<doc><inf Id=\"doc1\"><Signature>x</Signature></inf></doc>", true},
    {"aspas, apóstrofo e tabulação", "<doc><inf Id=\"doc1\"><a b=\"it's\">\"x\"\t'y'</a></inf></doc>", true},
    {"acentos com declaração", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><inf Id=\"doc1\" a=\"b\"><a>Ação</a></inf></doc>", true},
    {"atributo da raiz depois do espaço de nomes", "<doc xmlns=\"urn:a\" versao=\"1\"><inf Id=\"doc1\">x</inf></doc>", true},
    {"atributos de filho fora de ordem", "<doc><inf Id=\"doc1\"><a c=\"1\" b=\"2\">x</a></inf></doc>", true},
    {"dois espaços entre atributos", "<doc><inf Id=\"doc1\"><a b=\"1\"  c=\"2\">x</a></inf></doc>", true},
    {"espaço antes do fim da marca", "<doc><inf Id=\"doc1\"><a b=\"1\" >x</a></inf></doc>", true},
    {"espaço no fim do elemento", "<doc><inf Id=\"doc1\"><a>x</a ></inf></doc>", true},
    {"aspas simples em filho", "<doc><inf Id=\"doc1\"><a b='1'>x</a></inf></doc>", true},
    {"espaço ao redor do igual", "<doc><inf Id=\"doc1\"><a b =\"1\">x</a></inf></doc>", true},
    {"maior em atributo", "<doc><inf Id=\"doc1\"><a b=\"1>2\">x</a></inf></doc>", true},
    {"maior escapado em atributo", "<doc><inf Id=\"doc1\"><a b=\"1&gt;2\">x</a></inf></doc>", true},
    {"aspas escapadas em atributo", "<doc><inf Id=\"doc1\"><a b=\"1&quot;2\">x</a></inf></doc>", true},
    {"maior no texto", "<doc><inf Id=\"doc1\"><a>1>2</a></inf></doc>", true},
    {"aspas escapadas no texto", "<doc><inf Id=\"doc1\"><a>&quot;</a></inf></doc>", true},
    {"referência numérica do e comercial", "<doc><inf Id=\"doc1\"><a>&#38;</a></inf></doc>", true},
    {"tabulação em atributo", "<doc><inf Id=\"doc1\"><a b=\"1\t2\">x</a></inf></doc>", true},
    {"retorno no texto", "<doc><inf Id=\"doc1\"><a>1\r\n2</a></inf></doc>", true},
    {"elemento vazio aberto e fechado", "<doc><inf Id=\"doc1\"><a></a></inf></doc>", true},
    {"elemento vazio fechado", "<doc><inf Id=\"doc1\"><a/></inf></doc>", true},
    {"espaço de nomes repetido em filho", "<doc xmlns=\"urn:a\"><inf Id=\"doc1\"><a xmlns=\"urn:a\">x</a></inf></doc>", true},
    {"espaço de nomes depois do atributo", "<doc b=\"1\" xmlns=\"urn:a\"><inf Id=\"doc1\">x</inf></doc>", true},
    {"atributos do assinado fora de ordem", "<doc><inf versao=\"4.00\" Id=\"doc1\">x</inf></doc>", true},
    {"CDATA vizinhos", "<doc><inf Id=\"doc1\"><a><![CDATA[x]]><![CDATA[y]]></a></inf></doc>",
     false},
    {"prefixos", "<doc xmlns:p=\"urn:p\"><inf Id=\"doc1\"><p:a>x</p:a></inf></doc>", false},
    {"comentário", "<doc><inf Id=\"doc1\"><!-- nota --><a>x</a></inf></doc>", false},
    {"instrução", "<doc><inf Id=\"doc1\"><?pi x?></inf></doc>", false},
    {"DOCTYPE", "<!DOCTYPE doc><doc><inf Id=\"doc1\"/></doc>", false},
    {"xml:lang herdado", "<doc xml:lang=\"pt\"><inf Id=\"doc1\"/></doc>", false},
    {"acento em atributo sem declaração", "<doc><inf Id=\"doc1\" a=\"é\"/></doc>", false},
    {"outra codificação",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><doc><inf Id=\"doc1\"/></doc>", false},
};

// The one-pass signer writes the very bytes of xmlsec1, and they verify.
TEST_F(Assinatura, DirectSignerGivesTheBytesOfXmlsec) {
    // Byte equality can be asked for because an RSA-SHA1 signature of XML-DSig uses PKCS#1 v1.5
    // padding, which has no random part: the same text, key and template give the same value each
    // time.
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(c.nome);
        // This call is the yardstick and has to succeed for every row, including those the
        // one-pass signer declines.
        std::string xmlsec = signEnvelopedXmlsec(c.xml, "doc", "inf", "Id", kModelo, *cert_);
        std::optional<std::string> direto =
            signEnvelopedDirect(c.xml, "doc", "inf", "Id", kModelo, *cert_);
        // Checked in both directions: a shape that stops being signed in one pass fails here, and
        // so does one that starts to be without its row being changed.
        EXPECT_EQ(direto.has_value(), c.direto);
        if (direto) {
            EXPECT_EQ(*direto, xmlsec);
        }
        // The entry point callers use must give these bytes whether the one-pass signer took the
        // text or declined it.
        EXPECT_EQ(signEnveloped(c.xml, "doc", "inf", "Id", kModelo, *cert_), xmlsec);
        std::string saida;
        // Verifying one text is enough, as the others were just compared with it byte for byte.
        EXPECT_TRUE(Xmlsec1Verifica(xmlsec, "inf", saida)) << saida << xmlsec;
    }
}

// Blanks before "/>" do not change the template: signed in one pass all the same.
TEST_F(Assinatura, BlanksBeforeEmptyElementEndsLeaveTheTemplateAsItIs) {
    std::string semEspacos = kModelo, quebras = kModelo;
    // The search starts from the beginning after each removal, so several blanks before one end
    // would go one per turn. The loop stops once no blank stands before an empty element's end.
    for (size_t p; (p = semEspacos.find(" />")) != std::string::npos;)
        semEspacos.erase(p, 1);
    // One blank becomes four characters, the last again a blank, so the same end would match once
    // more at p + 3. Stepping by 5 lands on its '>' and moves on; a smaller step of up to 3 would
    // find it forever and grow the text without end.
    for (size_t p = 0; (p = quebras.find(" />", p)) != std::string::npos; p += 5)
        quebras.replace(p, 1, "\n\t  ");
    for (const std::string& modelo : {semEspacos, quebras}) {
        SCOPED_TRACE(modelo);
        std::optional<std::string> direto =
            signEnvelopedDirect(kDocumentos[0].xml, "doc", "inf", "Id", modelo, *cert_);
        ASSERT_TRUE(direto);
        // The expected text is made from the untouched template, so the signed document must come
        // out with the usual blanks and not those of the variant.
        EXPECT_EQ(*direto,
                  signEnvelopedXmlsec(kDocumentos[0].xml, "doc", "inf", "Id", kModelo, *cert_));
    }
}

// What the one-pass signer cannot judge goes to xmlsec1, which signs it or gives the reason.
TEST_F(Assinatura, OtherTemplatesAndBrokenTextGoTheGeneralWay) {
    std::string sha256 = kModelo;
    // The 16 characters replaced are exactly "xmldsig#rsa-sha1", giving "xmldsig-more#rsa-sha256".
    // Only the signature algorithm changes; the rest of the template stays as it was.
    sha256.replace(sha256.find("xmldsig#rsa-sha1"), 16, "xmldsig-more#rsa-sha256");
    std::string espacoNoMeio = kModelo;
    // The tag is 12 characters long. The blank is harmless in XML, but it does not stand before
    // "/>", the one place where the one-pass signer tolerates a difference.
    espacoNoMeio.replace(espacoNoMeio.find("<SignedInfo>"), 12, "<SignedInfo >");
    std::string barraSolta = kModelo;
    // Only the first empty element is touched. A blank between the slash and the '>' is not
    // well-formed XML, unlike the blanks before "/>" of the test above.
    barraSolta.replace(barraSolta.find(" />"), 3, " / >");
    // Each row departs in one respect, in the document or in the template, from something the
    // one-pass signer takes. The reference &#x100000041; is chosen for its low 32 bits, 0x41, the
    // letter A: a reader that let the value wrap would accept it as an ordinary character. In the
    // UTF-8 row, 0xC3 opens a two-byte sequence that "(" cannot continue.
    const struct {
        const char* nome;
        const char* xml;
        std::string modelo;
    } casos[] = {
        {"outro algoritmo", kDocumentos[0].xml, sha256},
        {"outra referência", "<doc><inf Id=\"doc2\"/></doc>", kModelo},
        {"espaço fora do fim de elemento vazio", kDocumentos[0].xml, espacoNoMeio},
        {"barra separada do fim", kDocumentos[0].xml, barraSolta},
        {"identificador com espaço", "<doc><inf Id=\"doc 1\"/></doc>", kModelo},
        {"fim de marca trocado", "<doc><inf Id=\"doc1\"></a></doc>", kModelo},
        {"atributo repetido", "<doc><inf Id=\"doc1\" a=\"1\" a=\"2\"/></doc>", kModelo},
        {"entidade desconhecida", "<doc><inf Id=\"doc1\">&nbsp;</inf></doc>", kModelo},
        {"UTF-8 inválido", "<doc><inf Id=\"doc1\">\xC3(</inf></doc>", kModelo},
        {"caractere de controle", "<doc><inf Id=\"doc1\">\x01</inf></doc>", kModelo},
        {"texto após a raiz", "<doc><inf Id=\"doc1\"/></doc>x", kModelo},
        {"]]> no texto", "<doc><inf Id=\"doc1\">a]]>b</inf></doc>", kModelo},
        {"espaço de nomes relativo", "<doc xmlns=\"nfe\"><inf Id=\"doc1\"/></doc>", kModelo},
        {"fim de marca trocado no filho", "<doc><inf Id=\"doc1\"><a>x</b></inf></doc>", kModelo},
        {"identificador repetido", "<doc><inf Id=\"doc1\" Id=\"doc1\">x</inf></doc>", kModelo},
        {"atributo repetido em filho", "<doc><inf Id=\"doc1\"><a b=\"1\" b=\"1\">x</a></inf></doc>", kModelo},
        {"outra referência no primeiro filho", "<doc><inf Id=\"doc2\">x</inf><inf Id=\"doc1\">y</inf></doc>", kModelo},
        {"raiz não fechada", "<doc><inf Id=\"doc1\">x</inf>", kModelo},
        {"cortado num nome", "<doc><inf Id=\"doc1\">x</inf></do", kModelo},
        {"cortado depois de um menor", "<doc><inf Id=\"doc1\">x</inf><", kModelo},
        {"cortado num atributo", "<doc><inf Id=\"doc1\">x</inf><a b", kModelo},
        {"relativo na forma escrita", "<doc xmlns=\"nfe\"><inf Id=\"doc1\">x</inf></doc>", kModelo},
        {"referência além do Unicode", "<doc><inf Id=\"doc1\">&#x100000041;</inf></doc>", kModelo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Declining means returning no value. An exception would fail the test too, so broken text
        // must also be turned down quietly, leaving the error message to the general way.
        EXPECT_FALSE(signEnvelopedDirect(c.xml, "doc", "inf", "Id", c.modelo, *cert_));
    }
}

// Bytes the system's writers never leave as they stand, at every place of a text longer than
// what the one-pass reader looks at in one step, inside the signed element and just before the
// document's end: the document is signed as xmlsec1 signs it, or not in one pass at all.
struct CasoTrecho {
    const char* nome;
    const char* trecho;
    // The answer expected at every position and in both documents, so it may not depend on where
    // the fragment falls.
    bool direto;
};
// Fragments marked true have a meaning the signer must reproduce, such as a carriage return that
// canonical XML treats specially. Those marked false make the document malformed wherever they
// stand in its text.
const CasoTrecho kTrechos[] = {
    {"maior", ">", true},
    {"retorno", "\r", true},
    {"aspas escapadas", "&quot;", true},
    {"e comercial", "&amp;", true},
    {"menor sem ponto e vírgula", "&lt", false},
    {"acento", "é", true},
    {"tabulação", "\t", true},
    {"controle", "\x01", false},
    {"UTF-8 partido", "\xC3(", false},
    {"entidade desconhecida", "&nbsp;", false},
};

// Ten fragments at 41 positions in two documents make 820 texts.
TEST_F(Assinatura, OddBytesAnywhereInALongTextAreJudgedAsXmlsecJudgesThem) {
    for (const CasoTrecho& c : kTrechos) {
        // Position 0 puts the fragment before the first x and 40 after the last, so it also
        // touches the tags on either side.
        for (size_t onde = 0; onde <= 40; ++onde) {
            std::string texto(40, 'x');
            texto.insert(onde, c.trecho);
            // The first document has the text inside the signed element, where it enters the
            // digest. The second has it after that element, where it is not signed but must still
            // be read and judged.
            for (const std::string& xml : {"<doc><inf Id=\"doc1\"><a>" + texto + "</a></inf></doc>",
                                           "<doc><inf Id=\"doc1\">x</inf>" + texto + "</doc>"}) {
                SCOPED_TRACE(std::string(c.nome) + " em " + std::to_string(onde) + ": " + xml);
                std::optional<std::string> direto =
                    signEnvelopedDirect(xml, "doc", "inf", "Id", kModelo, *cert_);
                // An assertion that ends the test at the first mismatch, since the same fault
                // would otherwise be reported for many neighbouring positions.
                ASSERT_EQ(direto.has_value(), c.direto);
                if (direto) {
                    EXPECT_EQ(*direto,
                              signEnvelopedXmlsec(xml, "doc", "inf", "Id", kModelo, *cert_));
                }
            }
        }
    }
}

// An end tag is compared with its start tag's name whatever the length, up to the last letter.
TEST_F(Assinatura, EndTagsOtherThanTheirStartTagAreRefusedAtEveryLength) {
    // For n = 3 the name is "aab", and the wrong end tags are "aac", "aabb" and "aa": a different
    // last letter, one letter too many and one too few.
    for (size_t n = 1; n <= 20; ++n) {
        const std::string nome = std::string(n - 1, 'a') + 'b';
        std::vector<std::string> outros = {std::string(n - 1, 'a') + 'c', nome + 'b'};
        // With a single letter, the shortened name would be empty, which is a different error from
        // a name that does not match.
        if (n > 1)
            outros.push_back(nome.substr(0, n - 1));
        for (const std::string& outro : outros) {
            SCOPED_TRACE(nome + " fechado por " + outro);
            EXPECT_FALSE(signEnvelopedDirect(
                "<doc><inf Id=\"doc1\"><" + nome + ">x</" + outro + "></inf></doc>", "doc", "inf",
                "Id", kModelo, *cert_));
        }
        // The same document with the right end tag must be signed, which shows that the refusals
        // above come from the name in the end tag and not from its length.
        const std::string certo =
            "<doc><inf Id=\"doc1\"><" + nome + ">x</" + nome + "></inf></doc>";
        std::optional<std::string> direto =
            signEnvelopedDirect(certo, "doc", "inf", "Id", kModelo, *cert_);
        ASSERT_TRUE(direto) << certo;
        EXPECT_EQ(*direto, signEnvelopedXmlsec(certo, "doc", "inf", "Id", kModelo, *cert_));
    }
}

// The digest of a text in the writers' own form is taken while it is read, block by block
// behind the reading: the start tag's length and the content's end fall at every place of a
// block, the element is followed by a sibling the digest must leave out, and the bytes are
// those of xmlsec1 each time.
TEST_F(Assinatura, DigestTakenWhileReadingMatchesXmlsecAtEveryBlockPlace) {
    // Steps of 5 and 7 instead of 1 keep the number of documents down: 13 attribute lengths by 29
    // content sizes, 377 in all, each signed both ways.
    for (size_t atributo = 0; atributo < 64; atributo += 5) {
        for (size_t conteudo = 0; conteudo <= 200; conteudo += 7) {
            // The content size is a minimum, as whole elements are added until it is reached.
            // Asking for 14 adds 7 bytes and then 14, for a body of 21.
            std::string corpo;
            while (corpo.size() < conteudo)
                corpo += "<a>" + std::string(corpo.size() % 9, 'x') + "</a>";
            // The element z closes the signed content in every document, and depois stands outside
            // it: its text in the digest would give a value other than that of xmlsec1.
            const std::string xml = "<doc xmlns=\"urn:a\"><inf Id=\"doc1\" b=\"" +
                                    std::string(atributo, 'v') + "\">" + corpo +
                                    "<z>fim</z></inf><depois>fora</depois></doc>";
            SCOPED_TRACE(xml);
            std::optional<std::string> direto =
                signEnvelopedDirect(xml, "doc", "inf", "Id", kModelo, *cert_);
            ASSERT_TRUE(direto);
            EXPECT_EQ(*direto, signEnvelopedXmlsec(xml, "doc", "inf", "Id", kModelo, *cert_));
        }
    }
}

// A long text found outside the writers' form only near its end, after the digest has taken
// many blocks, is read again the general way and signed as xmlsec1 signs it.
TEST_F(Assinatura, LongTextOutsideTheWrittenFormLateIsSignedTheGeneralWay) {
    // Each fragment is well-formed XML that the one-pass signer accepts in a short text, but not
    // in the form the writers produce. Placed late, it shows itself after much of the text has
    // been read.
    const char* const trechos[] = {
        "<a>1>2</a>",     "<a>1\r\n2</a>", "<a>&quot;</a>", "<a></a>", "<a c=\"1\" b=\"2\">x</a>",
        "<a b='1'>x</a>", "<a>x</a >",     "<a/>",
    };
    // 300 small items come first, with attributes and text in the writers' form, so that nothing
    // before the fragment gives it away.
    std::string corpo;
    for (int i = 0; i < 300; ++i)
        corpo +=
            "<item n=\"" + std::to_string(i) + "\"><v>" + std::to_string(i * 7) + "</v></item>";
    for (const char* trecho : trechos) {
        // The fragment goes once at the end of the signed element and once after it. In the second
        // place the signed content itself is in the written form and the departure lies outside
        // the digest.
        for (const std::string& xml :
             {"<doc xmlns=\"urn:a\"><inf Id=\"doc1\">" + corpo + trecho + "</inf></doc>",
              "<doc xmlns=\"urn:a\"><inf Id=\"doc1\">" + corpo + "</inf>" + trecho + "</doc>"}) {
            SCOPED_TRACE(std::string(trecho) +
                         (xml.ends_with("</inf></doc>") ? " dentro" : " fora"));
            std::optional<std::string> direto =
                signEnvelopedDirect(xml, "doc", "inf", "Id", kModelo, *cert_);
            // The second reading happens within the one-pass signer, so it still returns a text
            // here; declining would be a failure.
            ASSERT_TRUE(direto);
            const std::string xmlsec =
                signEnvelopedXmlsec(xml, "doc", "inf", "Id", kModelo, *cert_);
            EXPECT_EQ(*direto, xmlsec);
            std::string saida;
            EXPECT_TRUE(Xmlsec1Verifica(xmlsec, "inf", saida)) << saida;
        }
    }
}

// A body large enough for its check to run on another thread beside the digest and the RSA.
std::string CorpoGrande(int semente) {
    std::string corpo;
    // Stops at the first whole item that brings the body to 100 KiB, 102400 bytes, or more. The
    // seed is added to every v value, item 1 holding 7 for seed 0 and 8 for seed 1, so bodies of
    // different seeds differ from their first item on.
    for (int i = 0; corpo.size() < (100u << 10); ++i)
        corpo += "<item n=\"" + std::to_string(i) + "\"><v>" + std::to_string(i * 7 + semente) +
                 "</v><x>S\xC3\xA3o Paulo &amp; &lt;Rio&gt;</x></item>";
    return corpo;
}

// Large texts signed with the check beside the signing: where the check finds the text outside
// the written form late, or the element or the parent ending elsewhere than their last end tags,
// the signature made beside it is dropped and the document signed as xmlsec1 signs it.
TEST_F(Assinatura, LargeTextsWhoseCheckOrPlacesFailAreSignedAsXmlsecSignsThem) {
    const std::string corpo = CorpoGrande(0);
    // The counters run on across the signings of the whole process, so the tests compare
    // differences between two readings and never absolute values.
    const ChecksAside antes = directSignatureChecksAside();
    // Whether it is signed in one pass, and whether the signature made beside the check is kept.
    const struct {
        // A row that leaves out aoLado expects no signature made beside the check to be kept, even
        // where the document is still signed in one pass.
        const char* nome;
        std::string xml;
        bool direto;
        bool aoLado = false;
    } casos[] = {
        {"como escrito", "<doc xmlns=\"urn:a\"><inf Id=\"doc1\" b=\"1\">" + corpo + "</inf></doc>",
         true, true},
        {"declaração e blanks",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc xmlns=\"urn:a\" versao=\"1\">\n  <inf "
         "Id=\"doc1\">\n" +
             corpo + "\n  </inf>\n</doc>\n",
         true, true},
        {"outro inf depois", "<doc><inf Id=\"doc1\">" + corpo + "</inf><inf>z</inf></doc>", true},
        {"inf dentro de um irmão",
         "<doc><inf Id=\"doc1\">" + corpo + "</inf><b><inf>z</inf></b></doc>", true},
        {"doc dentro do assinado", "<doc><inf Id=\"doc1\">" + corpo + "<doc>y</doc></inf></doc>",
         true, true},
        {"outro filho antes", "<doc><a>1</a><inf Id=\"doc1\">" + corpo + "</inf></doc>", true},
        {"maior no fim do assinado", "<doc><inf Id=\"doc1\">" + corpo + "<a>1>2</a></inf></doc>",
         true},
        {"vazio depois do assinado", "<doc><inf Id=\"doc1\">" + corpo + "</inf><a/></doc>", true},
        {"aspas simples no fim", "<doc><inf Id=\"doc1\">" + corpo + "<a b='1'>x</a></inf></doc>",
         true},
        {"assinatura anterior", "<doc><inf Id=\"doc1\">" + corpo + "</inf><Signature/></doc>",
         true},
        {"controle no fim", "<doc><inf Id=\"doc1\">" + corpo + "\x01</inf></doc>", false},
        {"entidade desconhecida depois",
         "<doc><inf Id=\"doc1\">" + corpo + "</inf><a>&nbsp;</a></doc>", false},
        {"raiz não fechada", "<doc><inf Id=\"doc1\">" + corpo + "</inf><doc></doc>", false},
        {"segunda raiz", "<doc><inf Id=\"doc1\">" + corpo + "</inf></doc><x></x>", false},
    };
    // Without workers no check can run aside, and the expectations on the counters are skipped;
    // the signed bytes are compared in either case.
    const bool comWorkers = directSignatureChecksAside().workers > 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read anew for each row, so that what earlier rows added to the count does not matter.
        const ChecksAside antesDeste = directSignatureChecksAside();
        std::optional<std::string> direto =
            signEnvelopedDirect(c.xml, "doc", "inf", "Id", kModelo, *cert_);
        ASSERT_EQ(direto.has_value(), c.direto);
        if (comWorkers) {
            // Kept must grow by exactly one or not at all. A kept signature where none is expected
            // would mean that the result of the check had been passed over.
            EXPECT_EQ(directSignatureChecksAside().kept - antesDeste.kept, c.aoLado ? 1u : 0u);
        }
        // Declined rows have no text to compare, and the malformed documents among them could not
        // be signed by xmlsec1 either.
        if (!direto)
            continue;
        const std::string xmlsec = signEnvelopedXmlsec(c.xml, "doc", "inf", "Id", kModelo, *cert_);
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of more than 100
        // KiB.
        EXPECT_TRUE(*direto == xmlsec);
        std::string saida;
        EXPECT_TRUE(Xmlsec1Verifica(*direto, "inf", saida)) << saida;
    }
    if (comWorkers) {
        // Guards against the test passing with everything signed the plain way: at least one check
        // has to have been started aside.
        EXPECT_GT(directSignatureChecksAside().started, antes.started);
    }
}

// Several threads sign large texts at once, more than there are workers for their checks: each
// gets the bytes xmlsec1 gives, and every check started beside a signing is that signing's own
// (the texts are all in the written form, so each one started is kept).
TEST_F(Assinatura, LargeTextsSignedFromSeveralThreadsAtOnceAreEachXmlsecsBytes) {
    // Six texts of different seeds, so a signing that picked up the check or digest of another
    // text would give the wrong bytes.
    std::vector<std::string> textos;
    for (int i = 0; i < 6; ++i)
        textos.push_back("<doc xmlns=\"urn:a\"><inf Id=\"doc1\">" + CorpoGrande(i) +
                         "</inf></doc>");
    // The expected texts are made one after another before any thread starts, and verified here
    // once, so the threads' results need only be compared with them.
    std::vector<std::string> esperados;
    for (const std::string& x : textos) {
        esperados.push_back(signEnvelopedXmlsec(x, "doc", "inf", "Id", kModelo, *cert_));
        std::string saida;
        EXPECT_TRUE(Xmlsec1Verifica(esperados.back(), "inf", saida)) << saida;
    }
    const ChecksAside antes = directSignatureChecksAside();
    // 8 threads signing 4 times each make 32 signings over 6 texts. Thread 7 on its last turn
    // takes text (7 + 3) % 6 = 4, and threads 0 and 6 work on the same text at the same time.
    constexpr int kThreads = 8, kVezes = 4;
    // Sized before the threads start, so the outer vector does not move and each thread appends to
    // its own element; no lock is needed.
    std::vector<std::vector<std::string>> obtidos(kThreads);
    {
        // A jthread joins when destroyed, so the end of this block waits for all signings. Without
        // the block the results would be read while still being written.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int k = 0; k < kVezes; ++k) {
                    const std::string& x = textos[(t + k) % textos.size()];
                    std::optional<std::string> d =
                        signEnvelopedDirect(x, "doc", "inf", "Id", kModelo, *cert_);
                    // A declined signing leaves a marker that equals no expected text. It also
                    // keeps the later results at their own index k, which the comparison relies
                    // on.
                    obtidos[t].push_back(d ? *d : std::string("(nada)"));
                }
            });
    }
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kVezes; ++k) {
            SCOPED_TRACE("thread " + std::to_string(t) + ", vez " + std::to_string(k));
            // The index must follow the same formula as in the thread, or a result would be
            // compared with the signature of another text.
            EXPECT_TRUE(obtidos[t][k] == esperados[(t + k) % textos.size()]);
        }
    // Read after every thread has ended, so no signing of this test can still be changing the
    // counters between the two figures compared.
    const ChecksAside depois = directSignatureChecksAside();
    EXPECT_EQ(depois.kept - antes.kept, depois.started - antes.started);
    if (directSignatureChecksAside().workers > 0) {
        EXPECT_GT(depois.started, antes.started);
    }
}

TEST_F(Assinatura, AlteredContentNoLongerVerifies) {
    std::string assinado = signEnveloped(kDocumentos[0].xml, "doc", "inf", "Id", kModelo, *cert_);
    std::string alterado = assinado;
    // Both strings are 9 characters long, the entity counting as 5. The document stays well-formed
    // and the signature untouched, so verification fails on the digest of the content.
    alterado.replace(alterado.find("1 &amp; 2"), 9, "1 &amp; 3");
    std::string saida;
    EXPECT_FALSE(Xmlsec1Verifica(alterado, "inf", saida));
}

// Equal texts mean that the first signature was replaced and not joined by a second, and that it
// was left out of what is signed, as otherwise the digest would differ.
TEST_F(Assinatura, SigningAgainReplacesTheOldSignature) {
    std::string uma = signEnveloped(kDocumentos[0].xml, "doc", "inf", "Id", kModelo, *cert_);
    std::string duas = signEnveloped(uma, "doc", "inf", "Id", kModelo, *cert_);
    EXPECT_EQ(duas, uma);
}

TEST_F(Assinatura, MissingElementsAndBrokenTextAreRefused) {
    // The first two documents are well-formed but lack what the caller named; the third is cut off
    // before its end tags. These go through signEnveloped, which has to throw where the one-pass
    // signer would merely decline.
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
            // Reached only if nothing was thrown. An exception of another type than CryptoError is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "assinou";
        } catch (const CryptoError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the message may go on with details of the case, printed if the start differs.
            EXPECT_EQ(std::string(e.what()).rfind(c.mensagem, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace zx::crypto
