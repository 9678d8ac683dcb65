#pragma once
// Sending mail over SMTP. One client per send job (the mass-mail thread keeps its own): it
// opens one connection, reused for every message, and closes it when it goes.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/https_client.h"

namespace zx::net {

struct SmtpAccount {
    std::string host;
    int port = 25;
    std::string user;      // also the login
    std::string password;
    bool authenticate = true;
    // A server that offers no AUTH takes the mail without the login; otherwise such a server
    // gets no mail from an account that logs in.
    bool acceptNoLogin = false;
    // STARTTLS is then required: a server that does not offer it gets nothing, not even the
    // login. TLS 1.2 or later, the server's certificate and name checked against caFile.
    bool tls = false;
    std::string caFile;  // empty: the system's store
    // Without `tls`: STARTTLS (checked as above) whenever the server offers it, plain otherwise.
    // A login still needs TLS: the password never crosses in the clear unless loginInClear.
    bool tlsIfOffered = false;
    // The account says it has no encryption: no STARTTLS, and the login goes in the clear.
    bool loginInClear = false;
    long connectTimeoutMs = 20000;
    long readTimeoutMs = 20000;  // silence from the server longer than this fails the send
    // SOCKS5 proxy; empty host for none.
    std::string proxyHost;
    int proxyPort = 1080;
    std::string proxyUser;
    std::string proxyPassword;
};

// The server offered no STARTTLS or refused it, and TLS was needed (the account's choice, or a
// login to send): nothing went, not even the login.
class SmtpTlsMissing : public NetError {
public:
    explicit SmtpTlsMissing(const std::string& message) : NetError(Kind::Tls, message) {}
};

// The account logs in, but the server offered no AUTH: no mail went.
class SmtpLoginNotOffered : public NetError {
public:
    explicit SmtpLoginNotOffered(const std::string& message) : NetError(Kind::Login, message) {}
};

class SmtpClient {
public:
    explicit SmtpClient(SmtpAccount account);
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    const SmtpAccount& account() const { return account_; }

    // Greets, upgrades to TLS and logs in, leaving the connection open for the sends. Raises
    // NetError; the texts never hold the passwords.
    void connect();
    // One message (already built) to these addresses, over the open connection (opened again
    // when the server dropped it). Raises NetError when the server did not take it.
    void send(const std::string& from, const std::vector<std::string>& to,
              const std::string& message);
    void disconnect();

    struct Impl;

private:
    SmtpAccount account_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zx::net
