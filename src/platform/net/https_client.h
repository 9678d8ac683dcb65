#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zx::net {

// A failure of the exchange itself; an HTTP status is an answer, not a failure.
class NetError : public std::runtime_error {
public:
    enum class Kind {
        Timeout,            // no complete answer within the time allowed
        Connection,         // refused, reset, closed before an answer
        ServerCertificate,  // the server's certificate is not trusted or not for this host
        Tls,                // the handshake failed (such as the server refusing our certificate)
        ClientCertificate,  // our certificate or key could not be used
        Login,              // the server refused the account's user name and password
        TooLarge,           // the answer passed the size allowed
        Other
    };
    NetError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The client certificate presented on the TLS connection: OpenSSL objects (X509*, EVP_PKEY*)
// borrowed for the call, so the private key never leaves memory.
struct ClientIdentity {
    void* certificate = nullptr;
    void* privateKey = nullptr;
};

// One part of a multipart form: a text field, or a file sent under its own name.
struct FormPart {
    std::string name;
    std::string value;     // the text, or the file's bytes
    std::string fileName;  // empty for a text field
    std::string contentType;
    std::string encoder;  // "binary", "quoted-printable" ... empty: none
};

struct HttpRequest {
    std::string url;
    // When not empty the body is this multipart form ("multipart/form-data" with libcurl's
    // boundary) and `body` and `contentType` are not used.
    std::vector<FormPart> form;
    std::string body;
    std::string contentType;
    std::vector<std::string> headers;  // "Name: value"
    long timeoutMs = 30000;            // the whole exchange
    // Trusted authorities for the server's certificate; empty means the system's store.
    std::string caFile;
    ClientIdentity client;
    std::string proxy;          // host:port, empty for none
    std::string proxyUserPass;  // user:password
    size_t maxResponseBytes = 32 * 1024 * 1024;
    // Also takes a plain "http://" address, for the few services the authority serves only so.
    bool allowPlainHttp = false;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    std::string contentType;
};

// The TLS versions every HTTPS request may negotiate: never below 1.2; with onlyTls12 the
// newer ones are left out too (what the company's TLS setting asks for when it is managed).
struct TlsPolicy {
    bool onlyTls12 = false;
};
void setTlsPolicy(TlsPolicy policy);
TlsPolicy tlsPolicy();

// POST over HTTPS (TLS 1.2 or later, as the TLS policy allows, the server's certificate and host name verified). Raises
// NetError when no complete answer arrives; any HTTP status comes back in the response.
HttpResponse post(const HttpRequest& request);

// "application/soap+xml; charset=utf-8" with the SOAP 1.2 action parameter when one is given.
std::string soap12ContentType(std::string_view action);

}  // namespace zx::net
