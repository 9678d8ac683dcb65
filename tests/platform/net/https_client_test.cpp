// The HTTPS client against the authority simulator on loopback: client certificate from memory,
// the server's certificate checked, SOAP 1.2 content type, and each way an exchange can fail.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/net/https_client.h"
#include "platform/net/simulador_teste.h"

namespace zx::net {
namespace {

using teste::Simulador;

struct Cliente {
    crypto::Certificate certificado = crypto::Certificate::fromPkcs12File(
        crypto::teste::PastaCertificados() + "empresa.pfx", crypto::teste::kSenha);

    // Builds a request that is complete and valid as it stands. The refusal tests take a copy and
    // clear one field, so a failure can be put down to that field. `caminho` follows the port
    // directly in the URL and so has to begin with a slash.
    HttpRequest Pedido(const Simulador& s, const std::string& caminho) const {
        HttpRequest r;
        r.url = s.Url(caminho);
        r.body = "<consStatServ/>";
        r.contentType = soap12ContentType("http://www.portalfiscal.inf.br/nfe/wsdl/X/op");
        r.caFile = Simulador::ArquivoCA();
        r.client.certificate = certificado.x509();
        r.client.privateKey = certificado.privateKey();
        r.timeoutMs = 5000;
        return r;
    }
};

// A body that is not a JSON object gives an empty object here, so a bad answer shows up as a
// mismatch against empty strings in the checks, not as a crash.
QJsonObject Eco(const HttpResponse& r) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

TEST(ClienteHttps, PresentsTheCertificateFromMemoryOverTlsWithTheSoapContentType) {
    Simulador s;
    Cliente c;
    HttpResponse r = post(c.Pedido(s, "/eco"));
    EXPECT_EQ(r.status, 200);
    QJsonObject eco = Eco(r);
    EXPECT_EQ(eco["corpo"].toString().toStdString(), "<consStatServ/>");
    EXPECT_EQ(eco["cliente"].toString().toStdString(), "11222333000181");
    EXPECT_EQ(eco["tipo"].toString().toStdString(),
              "application/soap+xml; charset=utf-8; "
              "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/X/op\"");
    std::string tls = eco["tls"].toString().toStdString();
    EXPECT_TRUE(tls == "TLSv1.2" || tls == "TLSv1.3") << tls;
}

TEST(ClienteHttps, ThePolicyPinsTls12OrLeavesTheNewestAndNeverGoesBelow) {
    Simulador s;
    Cliente c;
    // The policy is set apart from the request, so it governs the exchanges that come after this
    // call.
    setTlsPolicy({.onlyTls12 = true});
    const std::string fixada = Eco(post(c.Pedido(s, "/eco")))["tls"].toString().toStdString();
    // Back to the default for the second exchange, which also leaves later tests in the same
    // program with an unpinned policy.
    setTlsPolicy({});
    const std::string livre = Eco(post(c.Pedido(s, "/eco")))["tls"].toString().toStdString();
    EXPECT_EQ(fixada, "TLSv1.2");
    // The simulator speaks TLS 1.3, which the library then prefers.
    EXPECT_EQ(livre, "TLSv1.3");
}

TEST(ClienteHttps, RefusesAnUntrustedServerAndIsRefusedWithoutACertificate) {
    Cliente c;
    {
        // This server presents the "intruso" certificate, while the request still names the usual
        // authority file, so the check of the server has to fail.
        Simulador intruso({}, true);
        try {
            post(c.Pedido(intruso, "/eco"));
            ADD_FAILURE() << "an untrusted server was accepted";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetError::Kind::ServerCertificate) << e.what();
        }
        // Without a CA file the system's store does not know the test authority either.
        HttpRequest semCA = c.Pedido(intruso, "/eco");
        semCA.caFile.clear();
        EXPECT_THROW(post(semCA), NetError);
    }
    Simulador s;
    HttpRequest semCertificado = c.Pedido(s, "/eco");
    // Clears certificate and key together; the authority file stays, so the client still accepts
    // the server and the refusal comes from the other side.
    semCertificado.client = {};
    try {
        post(semCertificado);
        ADD_FAILURE() << "the server answered a client without certificate";
    } catch (const NetError& e) {
        // Two kinds are accepted because the refusal can arrive in two ways. Under TLS 1.3 the
        // client may finish its handshake before the server has judged the client certificate, so
        // the end is seen as a TLS alert or as a dropped connection.
        EXPECT_TRUE(e.kind() == NetError::Kind::Tls || e.kind() == NetError::Kind::Connection)
            << e.what();
    }
}

// A `status` of 0 means that `post` must throw and `erro` is compared. With any other status an
// answer is expected and `erro` is not looked at, as in the "http503" and "vazio" rows.
struct CasoFalha {
    const char* modo;
    long status;          // expected HTTP status when an answer comes
    NetError::Kind erro;  // expected failure otherwise
};

const CasoFalha kFalhas[] = {
    {"atraso", 0, NetError::Kind::Timeout},  {"reset", 0, NetError::Kind::Connection},
    {"http503", 503, NetError::Kind::Other}, {"vazio", 200, NetError::Kind::Other},
    {"grande", 0, NetError::Kind::TooLarge},
};

TEST(ClienteHttps, EachFaultEndsAsAnAnswerOrAKindOfFailure) {
    Simulador s({"--atraso", "20"});
    Cliente c;
    for (const CasoFalha& caso : kFalhas) {
        SCOPED_TRACE(caso.modo);
        HttpRequest r = c.Pedido(s, std::string("/eco/") + caso.modo);
        // Short enough for the "atraso" case to run out of time without holding up the test.
        r.timeoutMs = 700;
        // The limit is 1,048,576 bytes; the "grande" case expects `TooLarge` under it.
        r.maxResponseBytes = 1024 * 1024;
        if (caso.status != 0) {
            HttpResponse resp = post(r);
            EXPECT_EQ(resp.status, caso.status);
            // An HTTP error status is still an answer: `post` returns it with its page in the body
            // and does not throw.
            if (caso.status == 503)
                EXPECT_NE(resp.body.find("<html>"), std::string::npos);
            else
                EXPECT_TRUE(resp.body.empty());
            // Without this the same request would be sent again below and be expected to throw.
            continue;
        }
        try {
            post(r);
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), caso.erro) << e.what();
        }
    }
}

}  // namespace
}  // namespace zx::net
