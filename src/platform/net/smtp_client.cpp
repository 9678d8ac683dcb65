#include "platform/net/smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace zx::net {

namespace {

void initialiseCurlSmtp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload {
    const std::string* data = nullptr;
    size_t offset = 0;
};

size_t readBody(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    size_t n = std::min(size * count, up->data->size() - up->offset);
    std::memcpy(buffer, up->data->data() + up->offset, n);
    up->offset += n;
    return n;
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

NetError::Kind smtpKindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return NetError::Kind::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return NetError::Kind::ServerCertificate;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_USE_SSL_FAILED:
            return NetError::Kind::Tls;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_PROXY:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
            return NetError::Kind::Connection;
        case CURLE_LOGIN_DENIED:
            return NetError::Kind::Login;
        default:
            return NetError::Kind::Other;
    }
}

// Host names go in brackets when they are IPv6 literals.
std::string hostPart(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// A command line sent by libcurl: the verb, then a blank or the line's end (a Base64 line of a
// login has neither).
bool isCommand(const char* data, size_t size, const char* verb) {
    const size_t n = std::strlen(verb);
    return size > n && std::memcmp(data, verb, n) == 0 && (data[n] == ' ' || data[n] == '\r');
}

struct SmtpListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

struct SmtpClient::Impl {
    CURL* curl = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::string url;
    std::string proxy;
    // libcurl logs in only when the server offers AUTH and goes on without it otherwise: the
    // commands sent tell whether the login went before the mail (or the NOOP of connect).
    bool loginRequired = false;
    bool loggedIn = false;
    bool waitingGate = false;
    bool refusedNoLogin = false;

    ~Impl() {
        if (curl)
            curl_easy_cleanup(curl);  // sends QUIT on a live connection
    }

    [[noreturn]] void fail(CURLcode code) {
        if (refusedNoLogin)
            throw SmtpLoginNotOffered("the server offers no login (AUTH); nothing was sent");
        if (code == CURLE_USE_SSL_FAILED)
            throw SmtpTlsMissing("the server offers no STARTTLS or refused it; nothing was sent, "
                                 "not even the login");
        std::string detail = error[0] ? error : curl_easy_strerror(code);
        throw NetError(smtpKindOf(code), detail);
    }

    // Commands as they go out (never kept: an AUTH line holds the password).
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (type != CURLINFO_HEADER_OUT)
            return 0;
        if (isCommand(data, size, "EHLO") || isCommand(data, size, "HELO"))
            self->loggedIn = false;  // a new session, or the one after STARTTLS
        else if (isCommand(data, size, "AUTH"))
            self->loggedIn = true;
        else if (isCommand(data, size, "MAIL") || isCommand(data, size, "NOOP"))
            self->waitingGate = true;
        return 0;
    }

    // The server's reply lines: the reply to MAIL or NOOP without a login stops the transfer
    // before any recipient or message goes.
    static size_t onReply(char*, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (self->waitingGate) {
            self->waitingGate = false;
            if (self->loginRequired && !self->loggedIn) {
                self->refusedNoLogin = true;
                return 0;
            }
        }
        return size * count;
    }
};

SmtpClient::SmtpClient(SmtpAccount account) : account_(std::move(account)) {}

SmtpClient::~SmtpClient() = default;

void SmtpClient::connect() {
    initialiseCurlSmtp();
    impl_ = std::make_unique<Impl>();
    impl_->curl = curl_easy_init();
    if (!impl_->curl)
        throw NetError(NetError::Kind::Other, "libcurl could not start");
    CURL* c = impl_->curl;
    const SmtpAccount& a = account_;
    impl_->url = "smtp://" + hostPart(a.host) + ":" + std::to_string(a.port);
    curl_easy_setopt(c, CURLOPT_URL, impl_->url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, impl_->error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, a.connectTimeoutMs > 0 ? a.connectTimeoutMs : 20000L);
    long readSeconds = std::max(1L, (a.readTimeoutMs + 999) / 1000);
    // A reply that does not come, and an upload the server stops reading.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, readSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, readSeconds);
    const bool login = a.authenticate && !a.user.empty();
    // libcurl's "try" would log in over a connection whose STARTTLS was stripped or refused.
    const bool tlsRequired = a.tls || (login && !a.loginInClear);
    if (tlsRequired || (a.tlsIfOffered && !a.loginInClear)) {
        // Offered but failing (a bad certificate) fails the connection either way.
        curl_easy_setopt(c, CURLOPT_USE_SSL,
                         static_cast<long>(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!a.caFile.empty())
            curl_easy_setopt(c, CURLOPT_CAINFO, a.caFile.c_str());
    } else {
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    }
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, a.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, a.password.c_str());
    }
    impl_->loginRequired = login && !a.acceptNoLogin;
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);  // for onDebug; nothing is printed
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Impl::onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, impl_.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Impl::onReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, impl_.get());
    if (!a.proxyHost.empty()) {
        impl_->proxy = "socks5h://" + hostPart(a.proxyHost) + ":" + std::to_string(a.proxyPort);
        curl_easy_setopt(c, CURLOPT_PROXY, impl_->proxy.c_str());
        if (!a.proxyUser.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, a.proxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, a.proxyPassword.c_str());
        }
    }
    // NOOP after the greeting, TLS and login: the connection then stays for the sends.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
    CURLcode code = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    if (code != CURLE_OK) {
        // The next send connects afresh and meets the same checks before any MAIL.
        std::unique_ptr<Impl> failed = std::move(impl_);
        failed->fail(code);
    }
}

void SmtpClient::send(const std::string& from, const std::vector<std::string>& to,
                      const std::string& message) {
    if (!impl_)
        connect();
    CURL* c = impl_->curl;
    std::unique_ptr<curl_slist, SmtpListDeleter> recipients;
    for (const std::string& r : to) {
        curl_slist* l = curl_slist_append(recipients.get(), ("<" + r + ">").c_str());
        if (!l)
            throw NetError(NetError::Kind::Other, "out of memory");
        recipients.release();
        recipients.reset(l);
    }
    Upload up{&message, 0};
    std::string mailFrom = "<" + from + ">";
    impl_->error[0] = 0;
    impl_->refusedNoLogin = false;
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    CURLcode code = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    if (code != CURLE_OK)
        impl_->fail(code);
}

void SmtpClient::disconnect() {
    impl_.reset();
}

}  // namespace zx::net
