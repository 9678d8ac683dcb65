/*
 * Sends one POST per call on a fresh libcurl handle and returns the answer, or throws NetError
 * when the exchange fails. post() gathers headers, body or form, TLS and proxy settings, performs
 * the request while writeBody() collects the answer under a size limit, and then reads status and
 * content type. Calls share nothing but the one-time libcurl start and the TLS setting, which is
 * read anew by each request. Redirects are not followed, so a 3xx comes back as a status like any
 * other.
 */
#include "platform/net/https_client.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace zx::net {

namespace {

// Atomic because one thread may change the setting while others are posting; a request already set
// up keeps the versions it was given.
std::atomic<bool> somenteTls12{false};

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What writeBody() needs during a transfer. `overflow` records that the size limit stopped it,
// which libcurl's code alone does not show.
struct Sink {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

// The limit is checked before appending, so the body never grows past it, and an answer of exactly
// `limit` bytes passes. Returning 0 for a non-empty piece makes libcurl end the transfer with a
// write error.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

// Puts the borrowed certificate and key into the connection's context.
CURLcode useClientIdentity(CURL*, void* context, void* user) {
    auto* id = static_cast<const ClientIdentity*>(user);
    auto* ctx = static_cast<SSL_CTX*>(context);
    // The context takes its own references to both objects, so the caller still owns and frees its
    // own. The last check makes sure that the key belongs to the certificate; a mismatch stops the
    // request before the handshake.
    if (SSL_CTX_use_certificate(ctx, static_cast<X509*>(id->certificate)) != 1 ||
        SSL_CTX_use_PrivateKey(ctx, static_cast<EVP_PKEY*>(id->privateKey)) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1)
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

// CURLE_SSL_CERTPROBLEM is also what useClientIdentity() returns, so an unusable certificate or
// key arrives here as ClientCertificate.
NetError::Kind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return NetError::Kind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return NetError::Kind::Connection;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return NetError::Kind::ServerCertificate;
        case CURLE_SSL_CERTPROBLEM:
            return NetError::Kind::ClientCertificate;
        case CURLE_SSL_CONNECT_ERROR:
            return NetError::Kind::Tls;
        default:
            return NetError::Kind::Other;
    }
}

// These deleters let post() throw at any step without leaking the handle, the form or the header
// list.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void setTlsPolicy(TlsPolicy policy) {
    somenteTls12 = policy.onlyTls12;
}

TlsPolicy tlsPolicy() {
    return TlsPolicy{somenteTls12};
}

// For the action "urn:x" the result ends in `; action="urn:x"`. The action is put between the
// quotes unchanged, so it must not hold a quote itself.
std::string soap12ContentType(std::string_view action) {
    std::string type = "application/soap+xml; charset=utf-8";
    if (!action.empty())
        type += "; action=\"" + std::string(action) + "\"";
    return type;
}

HttpResponse post(const HttpRequest& request) {
    initialiseCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw NetError(NetError::Kind::Other, "libcurl could not start");
    CURL* c = curl.get();

    std::unique_ptr<curl_slist, ListDeleter> headers;
    // On failure curl_slist_append returns null and leaves the old list alone, so `headers` keeps
    // owning it until success. For a list that is not empty it returns the same head, and a reset
    // without the release would free the list still in use.
    auto addHeader = [&](const std::string& h) {
        curl_slist* l = curl_slist_append(headers.get(), h.c_str());
        if (!l)
            throw NetError(NetError::Kind::Other, "out of memory");
        headers.release();
        headers.reset(l);
    };
    // For a plain body libcurl would otherwise announce "application/x-www-form-urlencoded".
    if (!request.contentType.empty())
        addHeader("Content-Type: " + request.contentType);
    for (const std::string& h : request.headers)
        addHeader(h);
    // The body goes at once: no waiting for a "100 Continue" that some servers never send.
    addHeader("Expect:");

    HttpResponse response;
    Sink sink{&response.body, request.maxResponseBytes};
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, request.allowPlainHttp ? "http,https" : "https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    if (request.form.empty()) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, and `request` outlives the transfer. The explicit size
        // lets a body hold zero bytes, where libcurl would otherwise stop at the first.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        mime.reset(curl_mime_init(c));
        for (const FormPart& p : request.form) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, p.name.c_str());
            // Copied with its length, so a file's bytes may include zeros.
            curl_mime_data(part, p.value.data(), p.value.size());
            if (!p.fileName.empty())
                curl_mime_filename(part, p.fileName.c_str());
            if (!p.contentType.empty())
                curl_mime_type(part, p.contentType.c_str());
            if (!p.encoder.empty() && curl_mime_encoder(part, p.encoder.c_str()) != CURLE_OK)
                throw NetError(NetError::Kind::Other, "unknown transfer encoding " + p.encoder);
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Zero would mean no limit to libcurl, so zero and negative values become 30 seconds.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : 30000L);
    // One option carries both bounds: the minimum version combined with a flag for the maximum.
    curl_easy_setopt(c, CURLOPT_SSLVERSION,
                     static_cast<long>(CURL_SSLVERSION_TLSv1_2) |
                         (somenteTls12 ? static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2)
                                       : static_cast<long>(CURL_SSLVERSION_MAX_DEFAULT)));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str());
    // Both halves are needed; with either missing, the request goes out without a client
    // certificate.
    if (request.client.certificate && request.client.privateKey) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, useClientIdentity);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &request.client);
    }
    if (!request.proxy.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, request.proxy.c_str());
        if (!request.proxyUserPass.empty())
            curl_easy_setopt(c, CURLOPT_PROXYUSERPWD, request.proxyUserPass.c_str());
    }

    CURLcode code = curl_easy_perform(c);
    // Looked at before the code, because the stop by writeBody() reaches libcurl as a write error
    // and would be reported as Other.
    if (sink.overflow)
        throw NetError(NetError::Kind::TooLarge,
                       "answer larger than " + std::to_string(request.maxResponseBytes) + " bytes");
    if (code != CURLE_OK) {
        std::string detail = error[0] ? error : curl_easy_strerror(code);
        throw NetError(kindOf(code), detail);
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    // The text belongs to the handle and goes away with it, so it is copied; it is null when the
    // answer names no type.
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        response.contentType = type;
    return response;
}

}  // namespace zx::net
