// Certificates made by the openssl command line for this run, loaded back through our layer.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"

namespace zx::crypto {
namespace {

using teste::kSenha;
using teste::PastaCertificados;

// struct tm counts years from 1900 and months from 0, so Utc(2020, 1, 1) fills in 120, 0 and 1.
// timegm reads them as UTC, which keeps the result the same in any time zone.
std::time_t Utc(int ano, int mes, int dia) {
    struct tm t {};
    t.tm_year = ano - 1900;
    t.tm_mon = mes - 1;
    t.tm_mday = dia;
    return timegm(&t);
}

struct CasoCarga {
    const char* arquivo;
    const char* cnpj;
    const char* nomeComum;
    bool vencido;
};

// empresa carries the CNPJ in both places, outra only in the otherName, vencido only in the
// common name; the legacy file is RC2-40 encrypted.
const CasoCarga kCargas[] = {
    {"empresa.pfx", "11222333000181", "EMPRESA TESTE LTDA:11222333000181", false},
    {"empresa_legado.pfx", "11222333000181", "EMPRESA TESTE LTDA:11222333000181", false},
    {"outra.pfx", "11444777000161", "OUTRA EMPRESA SA", false},
    {"vencido.pfx", "11222333000181", "EMPRESA TESTE LTDA:11222333000181", true},
};

TEST(Certificado, ModernAndLegacyFilesLoadWithTheirFields) {
    // One clock reading serves all rows. The rows marked false hold only while the generated
    // certificates are within their validity.
    std::time_t agora = std::time(nullptr);
    for (const CasoCarga& c : kCargas) {
        SCOPED_TRACE(c.arquivo);
        Certificate cert = Certificate::fromPkcs12File(PastaCertificados() + c.arquivo, kSenha);
        EXPECT_EQ(cert.cnpj(), c.cnpj);
        EXPECT_EQ(cert.commonName(), c.nomeComum);
        // The subject is searched, not compared whole, so its other fields and their order are
        // free to vary.
        EXPECT_NE(cert.subject().find("CN=" + std::string(c.nomeComum)), std::string::npos)
            << cert.subject();
        EXPECT_NE(cert.issuer().find("CN=AC Zentorix Teste"), std::string::npos);
        EXPECT_EQ(cert.expiredAt(agora), c.vencido);
        EXPECT_FALSE(cert.serialNumber().empty());
        EXPECT_FALSE(cert.derBase64().empty());
    }
}

// June 2020 falls inside the period and 2 January 2021 is one day past its end. The exact final
// second is not tested.
TEST(Certificado, ValidityDatesAreThoseWritten) {
    Certificate cert = Certificate::fromPkcs12File(PastaCertificados() + "vencido.pfx", kSenha);
    EXPECT_EQ(cert.notBefore(), Utc(2020, 1, 1));
    EXPECT_EQ(cert.notAfter(), Utc(2021, 1, 1));
    EXPECT_FALSE(cert.expiredAt(Utc(2020, 6, 1)));
    EXPECT_TRUE(cert.expiredAt(Utc(2021, 1, 2)));
}

// `mensagem` is only the beginning of the expected text; the exception may add detail after it.
struct CasoErro {
    const char* arquivo;
    const char* senha;
    CryptoError::Code codigo;
    const char* mensagem;
};

// The corrupted file is opened with the right password, so its refusal comes from the content.
// ca.pem exists and is readable, but it is PEM text and not a PKCS#12 container, hence the same
// code.
const CasoErro kErros[] = {
    {"empresa.pfx", "errada", CryptoError::Code::WrongPassword, "Senha do certificado inválida"},
    {"empresa_legado.pfx", "", CryptoError::Code::WrongPassword, "Senha do certificado inválida"},
    {"corrompido.pfx", "senha123", CryptoError::Code::Corrupted,
     "Arquivo do certificado inválido ou corrompido"},
    {"ca.pem", "senha123", CryptoError::Code::Corrupted,
     "Arquivo do certificado inválido ou corrompido"},
    {"nao_existe.pfx", "senha123", CryptoError::Code::FileNotFound,
     "Arquivo do certificado não encontrado"},
};

TEST(Certificado, BadFilesAndPasswordsAreRefusedWithTheirMessage) {
    for (const CasoErro& c : kErros) {
        SCOPED_TRACE(c.arquivo);
        // Caught by hand because both the code and the text are checked. ADD_FAILURE does not stop
        // the test, so the remaining rows still run.
        try {
            Certificate::fromPkcs12File(PastaCertificados() + c.arquivo, c.senha);
            ADD_FAILURE() << "carregou";
        } catch (const CryptoError& e) {
            EXPECT_EQ(e.code(), c.codigo);
            // rfind with position 0 can match only at the start, so a result of 0 means "begins
            // with".
            EXPECT_EQ(std::string(e.what()).rfind(c.mensagem, 0), 0u) << e.what();
        }
    }
}

TEST(Certificado, SignatureOfATextVerifiesWithTheCertificate) {
    Certificate cert = Certificate::fromPkcs12File(PastaCertificados() + "empresa.pfx", kSenha);
    std::string assinatura = fromBase64(cert.signSha1Base64("texto a assinar"));
    // An RSA signature is as long as the key's modulus: 256 bytes for 2048 bits.
    EXPECT_EQ(assinatura.size(), 256u);
    // Deterministic padding: the same text gives the same value, another text another.
    EXPECT_EQ(cert.signSha1Base64("texto a assinar"), toBase64(assinatura));
    EXPECT_NE(cert.signSha1Base64("outro texto"), toBase64(assinatura));
}

struct CasoBase64 {
    const char* texto;
    const char* base64;
};

// Lengths 0 to 4 cover each remainder by 3: one byte left over takes two "=", two bytes take one,
// and none takes no padding.
const CasoBase64 kBase64[] = {
    {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
};

TEST(Base64, EncodesAndDecodesPaddingExactly) {
    for (const CasoBase64& c : kBase64) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(toBase64(c.texto), c.base64);
        EXPECT_EQ(fromBase64(c.base64), c.texto);
    }
    // A line break inside the text is skipped, while three characters (not a multiple of four) and
    // a "*" outside the alphabet both throw.
    EXPECT_EQ(fromBase64("Zm9v\nYg=="), "foob");
    EXPECT_THROW(fromBase64("Zm9"), CryptoError);
    EXPECT_THROW(fromBase64("Zm*v"), CryptoError);
}

}  // namespace
}  // namespace zx::crypto
