// Every document of the shared table signed through the component and judged by xmlsec1 with
// the test CA trusted, and by the authority's schema.
#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

namespace fs = std::filesystem;
using crypto::teste::PastaCertificados;
using crypto::teste::Xmlsec1Verifica;
using teste::ComponenteTeste;

// Counts regular files at every depth. Opening the iterator with an error code makes a folder that
// was never created count as 0 instead of throwing, which the refusal tests rely on when they
// expect nothing saved.
size_t ArquivosEm(const std::string& pasta) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(pasta, ec);
         it != fs::recursive_directory_iterator(); ++it)
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

TEST(AssinaturaNFe, EveryDocumentOfTheTableVerifiesIndentedOrNotAfterTheQRCode) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ComponenteTeste t;
    size_t nfce = 0;
    // Both passes share one component, so the flag is set again before the documents of each pass
    // are built and signed.
    for (bool identar : {false, true}) {
        t.nfe.Configuracoes().Geral().IdentarXML = identar;
        for (const CasoExemplo& caso : CasosExemplo()) {
            SCOPED_TRACE(std::string(caso.nome) + (identar ? " (indentado)" : ""));
            NotaFiscal& n = t.Nota(caso.ajusta);
            n.Assina();
            ASSERT_FALSE(n.XMLAssinado.empty());
            // Signing leaves the generated text equal to the signed one, so code that reads either
            // of them gets the signature.
            EXPECT_EQ(n.XMLAssinado, n.XMLGerado);
            std::string saida;
            // The cut to 500 characters only shortens the failure message; xmlsec1 judges the
            // whole document.
            EXPECT_TRUE(Xmlsec1Verifica(n.XMLAssinado, "infNFe", saida)) << saida.substr(0, 500);
            EXPECT_NO_THROW(n.Valida()) << n.ErroValidacaoCompleto;
            // Model 65 is the NFC-e, the one expected to carry a QR code. The count lets the check
            // after the loops prove that this branch ran.
            if (n.NFe.ide.mod == 65) {
                ++nfce;
                EXPECT_NE(n.XMLAssinado.find("<qrCode><![CDATA[https://nfce.sp.teste/qrcode?"),
                          std::string::npos);
                // Signing must also copy the digest into the model, because the rewrite further
                // down is made from the model and not from the signed text.
                EXPECT_NE(n.XMLAssinado.find(n.NFe.signature.DigestValue), std::string::npos);
            }
            // The file saved by signing is the signed text.
            std::ifstream f(n.CalculaNomeArquivoCompleto(), std::ios::binary);
            // The empty braces are the end-of-stream iterator, so the whole file is taken byte for
            // byte.
            std::string salvo((std::istreambuf_iterator<char>(f)), {});
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole documents.
            EXPECT_TRUE(salvo == n.XMLAssinado);
            // The document written again from the model (the signature read back) still
            // verifies.
            std::string novamente = n.GeraXML();
            EXPECT_TRUE(Xmlsec1Verifica(novamente, "infNFe", saida)) << saida;
        }
    }
    // If the table lost its NFC-e rows, the QR code checks would never run and the test would
    // still pass without this line.
    EXPECT_GT(nfce, 0u);
}

// Only the PFX file differs from the component's usual setup; the password is left alone, so this
// file must open with the same one.
TEST(AssinaturaNFe, LegacyEncryptedCertificateSignsToo) {
    ComponenteTeste t;
    t.nfe.Configuracoes().Certificados().DefineArquivoPFX(PastaCertificados() +
                                                          "empresa_legado.pfx");
    NotaFiscal& n = t.Nota();
    n.Assina();
    std::string saida;
    EXPECT_TRUE(Xmlsec1Verifica(n.XMLAssinado, "infNFe", saida)) << saida;
}

// One refused signing: the certificate file and password to use, the issuer to write in the
// document and how the error must begin.
struct CasoRecusa {
    const char* nome;
    const char* arquivo;
    const char* senha;
    // Null keeps the issuer of the example document.
    const char* cnpjEmitente;
    // Compared as a prefix, so a row may stop before the variable part of the message. It may hold
    // the placeholder %ANO_FUTURO%, filled in by the test.
    const char* mensagem;
};

// The first two rows fail for different reasons. 11444777000161 has another eight-digit root than
// the certificate. 11222333000182 has well-formed length but wrong check digits, since
// 112223330001 gives 81, so it must be refused for the number itself and not for its root.
const CasoRecusa kRecusas[] = {
    {"raiz de CNPJ diferente", "empresa.pfx", "senha123", "11444777000161",
     "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
    {"CNPJ do emitente inválido", "empresa.pfx", "senha123", "11222333000182",
     "Erro CNPJ Documento: "},
    {"certificado vencido", "vencido.pfx", "senha123", nullptr,
     "Data de Validade do Certificado já expirou: 01/01/2021"},
    {"certificado ainda não válido", "futuro.pfx", "senha123", nullptr,
     "Certificado Digital ainda não é válido: validade a partir de 01/01/%ANO_FUTURO%"},
    {"senha errada", "empresa.pfx", "outra", nullptr, "Senha do certificado inválida"},
    {"arquivo corrompido", "corrompido.pfx", "senha123", nullptr,
     "Arquivo do certificado inválido ou corrompido"},
};

TEST(AssinaturaNFe, RefusalsGiveTheirMessageAndSignNothing) {
    for (const CasoRecusa& c : kRecusas) {
        SCOPED_TRACE(c.nome);
        // A new component for each row, so the texts and the file count below can only come from
        // this row's attempt.
        ComponenteTeste t;
        auto& cert = t.nfe.Configuracoes().Certificados();
        cert.DefineArquivoPFX(PastaCertificados() + c.arquivo);
        cert.DefineSenha(c.senha);
        NotaFiscal& n = t.Nota([&](TNFe& nfe) {
            if (c.cnpjEmitente)
                nfe.emit.CNPJouCPF = c.cnpjEmitente;
        });
        try {
            n.Assina();
            // Records the failure without leaving the test, so the checks below still run. An
            // exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "assinou";
        } catch (const EZxDFeException& e) {
            // The certificate not yet valid starts on 1 January thirty years after the day it
            // was made (tests/platform/crypto/gera_certificados.sh).
            std::string esperada = c.mensagem;
            // 12 is the length of the placeholder. In a run during 2024 the expected text would
            // end in 01/01/2054.
            if (const auto p = esperada.find("%ANO_FUTURO%"); p != std::string::npos)
                esperada.replace(p, 12, std::to_string(QDateTime::currentDateTimeUtc().date().year() + 30));
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind(esperada, 0), 0u) << e.what();
        }
        EXPECT_TRUE(n.XMLAssinado.empty());
        EXPECT_TRUE(n.NFe.signature.SignatureValue.empty());
        EXPECT_EQ(ArquivosEm(t.pasta + "NFe"), 0u);
        // A text generated before the refusal is kept unsigned, as GeraXML writes it.
        const std::string gerado = n.XMLGerado;
        // A refusal may come before or after the text is generated, and both are accepted. The
        // comparison uses a copy taken earlier because GeraXML writes the document again.
        if (!gerado.empty()) {
            EXPECT_EQ(gerado.find("<Signature"), std::string::npos);
            EXPECT_EQ(gerado, n.GeraXML());
        }
    }
}

TEST(AssinaturaNFe, AnNFCeWithoutCSCIsRefusedAndLeftUnsigned) {
    ComponenteTeste t;
    t.nfe.Configuracoes().Geral().DefineCSC("");
    NotaFiscal& n = t.Nota([](TNFe& nfe) {
        // Applies the first row of the shared table whose name contains NFC-e, then leaves. If no
        // row matched, the document would stay an NF-e and the model check below would stop the
        // test.
        for (const CasoExemplo& c : CasosExemplo())
            if (std::string(c.nome).find("NFC-e") != std::string::npos) {
                c.ajusta(nfe);
                return;
            }
    });
    ASSERT_EQ(n.NFe.ide.mod, 65);
    try {
        n.Assina();
        ADD_FAILURE() << "assinou";
    } catch (const EZxNFeException& e) {
        // Only the term CSC is required, so the rest of the message can be reworded freely.
        EXPECT_NE(std::string(e.what()).find("CSC"), std::string::npos);
    }
    EXPECT_TRUE(n.XMLAssinado.empty());
    EXPECT_EQ(ArquivosEm(t.pasta + "NFe"), 0u);
}

TEST(ValidacaoNFe, SchemaFailureGivesTheShortOrTheLongText) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    for (bool exibir : {true, false}) {
        SCOPED_TRACE(exibir);
        ComponenteTeste t;
        t.nfe.Configuracoes().Geral().ExibirErroSchema = exibir;
        // Signing does not check the schema: Assina must accept the empty name, and the refusal
        // has to come from Valida.
        NotaFiscal& n = t.Nota([](TNFe& nfe) { nfe.emit.xNome.clear(); });
        n.Assina();
        try {
            n.Valida();
            ADD_FAILURE() << "validou";
        } catch (const EZxNFeException& e) {
            // The setting chooses only which text the exception carries; both texts are filled in
            // either case, as the checks after the catch show.
            EXPECT_EQ(std::string(e.what()), exibir ? n.ErroValidacaoCompleto : n.ErroValidacao);
        }
        EXPECT_EQ(n.ErroValidacao.rfind("Falha na validação dos dados da nota: 123\r\n", 0), 0u);
        // The margin of two characters keeps an extra line break alone from passing as the longer
        // explanation.
        EXPECT_GT(n.ErroValidacaoCompleto.size(), n.ErroValidacao.size() + 2);
    }
}

TEST(ArquivoNFe, NamesFollowTheKeyTheFolderRulesOrTheGivenName) {
    ComponenteTeste t;
    NotaFiscal& n = t.Nota();
    // The default name is built from the access key, which does not exist until GeraXML runs, so
    // asking for it earlier throws.
    EXPECT_THROW(n.CalculaNomeArquivo(), EZxNFeException);
    n.GeraXML();
    std::string chave = n.ObtemNumID();
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(n.CalculaNomeArquivoCompleto(), t.pasta + "NFe/202403/NFe/" + chave + "-nfe.xml");
    // A name that brings its own folder wins over the folder argument. A bare name takes that
    // argument, and without one it goes to the folder the component's rules give.
    EXPECT_EQ(n.CalculaNomeArquivoCompleto("/x/a.xml", "/y"), "/x/a.xml");
    EXPECT_EQ(n.CalculaNomeArquivoCompleto("a.xml", "/y"), "/y/a.xml");
    EXPECT_EQ(n.CalculaNomeArquivoCompleto("a.xml"), t.pasta + "NFe/202403/NFe/a.xml");
    ASSERT_TRUE(n.GravaXML());
    EXPECT_TRUE(fs::exists(n.NomeArquivoXML));
}

}  // namespace
}  // namespace zx::fiscal

namespace zx::fiscal {
namespace {

// A signed NF-e, and the same inside nfeProc with an authorisation protocol.
struct Assinadas {
    std::string nfe;
    std::string nfeProc;
};

// The signed text is copied before the protocol is filled in, because GeraXML then wraps the
// document in nfeProc. The protocol lies outside infNFe, the signed element, so the signature made
// earlier still holds.
Assinadas AssinaExemplo(ComponenteTeste& t) {
    NotaFiscal& n = t.Nota();
    n.Assina();
    Assinadas a;
    a.nfe = n.XMLAssinado;
    n.NFe.procNFe.nProt = "135240000012345";
    // The protocol must name the same key as the document; it can be read here because signing has
    // already generated it.
    n.NFe.procNFe.chNFe = n.ObtemNumID();
    n.NFe.procNFe.cStat = 100;
    n.NFe.procNFe.xMotivo = "Autorizado o uso da NF-e";
    n.NFe.procNFe.tpAmb = taHomologacao;
    n.NFe.procNFe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 30, 0);
    a.nfeProc = n.GeraXML();
    return a;
}

TEST(CargaNFe, EachDocumentOfATextIsLoadedWithItsEnvelopeAndStillVerifies) {
    ComponenteTeste t;
    Assinadas a = AssinaExemplo(t);
    const struct {
        const char* nome;
        std::string texto;
        bool primeiroComProtocolo;
    } casos[] = {
        {"nfeProc e NFe", a.nfeProc + "\n" + a.nfe, true},
        {"NFe e nfeProc", a.nfe + a.nfeProc, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the documents of the previous case would still be in the list and the count
        // of 2 would be wrong.
        t.nfe.NotasFiscais.Clear();
        ASSERT_TRUE(t.nfe.NotasFiscais.CarregaTexto(c.texto));
        ASSERT_EQ(t.nfe.NotasFiscais.Count(), 2u);
        NotaFiscal& primeira = t.nfe.NotasFiscais.ObtemItem(0);
        NotaFiscal& segunda = t.nfe.NotasFiscais.ObtemItem(1);
        // Checked on both documents in both orders, so a protocol given to the neighbouring
        // document would show.
        EXPECT_EQ(primeira.NFe.procNFe.nProt.empty(), !c.primeiroComProtocolo);
        EXPECT_EQ(segunda.NFe.procNFe.nProt.empty(), c.primeiroComProtocolo);
        EXPECT_FALSE(primeira.XMLAssinado.empty());
        // Written again from what was read, the signature still holds.
        for (NotaFiscal* n : {&primeira, &segunda}) {
            std::string saida;
            EXPECT_TRUE(Xmlsec1Verifica(n->GeraXML(), "infNFe", saida)) << saida;
        }
    }
}

TEST(CargaNFe, TextsWithoutADocumentLoadNothingAndBrokenOnesSayWhy) {
    ComponenteTeste t;
    // The NFe element is never closed, so no document is found: the result is false and not an
    // exception. The next text is closed, so it counts as a document, and its lack of content
    // makes the reading throw.
    EXPECT_FALSE(t.nfe.NotasFiscais.CarregaTexto("<NFe><infNFe/>"));
    EXPECT_EQ(t.nfe.NotasFiscais.Count(), 0u);
    EXPECT_THROW(t.nfe.NotasFiscais.CarregaTexto("<NFe><infNFe></infNFe></NFe>"), EZxDFeException);
    EXPECT_THROW(t.nfe.NotasFiscais.CarregaArquivo(t.pasta + "nao_existe.xml"), EZxNFeException);
}

// A supplier's file as other issuers write it: every tag prefixed, or declared ISO-8859-1 with
// Latin-1 accents; each loads its one document, kept in UTF-8 under one declaration.
TEST(CargaNFe, PrefixedAndLatin1TextsOfOtherIssuersLoadTheirDocument) {
    ComponenteTeste t;
    const struct {
        const char* fixture;
        const char* xNome;
        const char* noTexto;
    } casos[] = {
        {"nfe/emissores/prefixos.xml", "LOJA DE DECORACAO & CIA LTDA", "<ns2:nfeProc"},
        {"nfe/emissores/latin1.xml", "LOJA DE DECORAÇÃO & CIA LTDA", "DECORAÇÃO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fixture);
        const std::string texto = FixtureDeLeitura(c.fixture);
        ASSERT_FALSE(texto.empty());
        t.nfe.NotasFiscais.Clear();
        // Two in one text: the second's start is found past the first's prefixed end.
        ASSERT_TRUE(t.nfe.NotasFiscais.CarregaTexto(texto + "\n" + texto));
        ASSERT_EQ(t.nfe.NotasFiscais.Count(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const NotaFiscal& n = t.nfe.NotasFiscais.ObtemItem(i);
            EXPECT_EQ(n.NFe.dest.xNome, c.xNome);
            EXPECT_EQ(n.NFe.procNFe.nProt, "141240000098765");
            EXPECT_EQ(n.XMLGerado.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
            // Starting at 5 skips the opening of the declaration at position 0, so a match would
            // be a second declaration.
            EXPECT_EQ(n.XMLGerado.find("<?xml", 5), std::string::npos) << "one declaration";
            // The prefixed file must keep its prefixes in the stored text, and the Latin-1 one
            // must show its accents as UTF-8.
            EXPECT_NE(n.XMLGerado.find(c.noTexto), std::string::npos);
        }
    }
}

TEST(CargaNFe, AFileKeepsItsNameUntilTheDocumentChanges) {
    ComponenteTeste t;
    Assinadas a = AssinaExemplo(t);
    std::string arquivo = t.pasta + "importada.xml";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(arquivo, std::ios::binary) << a.nfe;
    t.nfe.NotasFiscais.Clear();
    ASSERT_TRUE(t.nfe.NotasFiscais.CarregaArquivo(arquivo, true));
    NotaFiscal& n = t.nfe.NotasFiscais.ObtemItem(0);
    EXPECT_EQ(n.NomeArquivoXML, arquivo);
    n.GeraXML();
    EXPECT_EQ(n.NomeArquivoXML, arquivo);
    // A new number makes a new key: the file takes the standard name in its folder.
    n.NFe.ide.nNF = 124;
    n.GeraXML();
    EXPECT_EQ(n.NomeArquivoXML, t.pasta + n.ObtemNumID() + "-nfe.xml");
}

}  // namespace
}  // namespace zx::fiscal
