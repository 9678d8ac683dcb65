#pragma once
// Mail peers of the tests on loopback: the SMTP server (Debian's python3 with aiosmtpd) and a
// SOCKS5 proxy (microsocks), each stopped when its object goes.

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace zx::net::teste {

class ServidorSmtp {
public:
    struct Opcoes {
        std::string usuario = "loja@teste.local";
        std::string senha = "S3nh@-Correta";
        std::vector<std::string> recusa;  // RCPT refused with 550
        bool semStarttls = false;
        bool starttls454 = false;   // offers STARTTLS and answers it 454
        bool loginOpcional = false;  // takes mail without AUTH
        bool semAuth = false;        // offers no AUTH and needs none
        bool intruso = false;  // a self-signed certificate no client trusts
        bool trava = false;    // accepts and never answers
        bool segura = false;   // each message waits for Libera before it is answered
    };
    ServidorSmtp();
    explicit ServidorSmtp(Opcoes opcoes);
    ~ServidorSmtp();

    int Porta() const { return porta_; }
    const Opcoes& opcoes() const { return opcoes_; }
    // Authority of the server's certificate (PEM), for the client's CA bundle.
    static std::string ArquivoCA();
    // The events logged so far: {"evento": "conexao"|"linha"|"auth"|"mail"|"mensagem", ...}.
    std::vector<QJsonObject> Eventos() const;
    std::vector<QJsonObject> Eventos(const QString& tipo) const;
    // A saved message read by Python's email package (see the server script's --le).
    // Everything clients sent outside TLS, in the order it came.
    std::string EmClaro() const;
    // Whether a login, or the password in any of the forms SMTP logins carry, crossed in clear.
    bool LoginEmClaro() const;
    static QJsonObject LeMensagem(const QString& arquivo);
    // (segura) Lets the first `quantas` messages be answered.
    void Libera(int quantas);

private:
    Opcoes opcoes_;
    QTemporaryDir pasta_;
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
};

class ProxySocks {
public:
    ProxySocks(const std::string& usuario, const std::string& senha);
    ~ProxySocks();
    int Porta() const { return porta_; }

private:
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
};

// The servers the refusal tests meet: no STARTTLS (login required, or optional), STARTTLS
// answered 454, no AUTH at all (with or without STARTTLS).
ServidorSmtp::Opcoes SemStarttls(bool loginOpcional = false);
ServidorSmtp::Opcoes Starttls454();
ServidorSmtp::Opcoes SemAuth(bool semStarttls = false);

// A loopback port nothing listens on.
int PortaFechada();

}  // namespace zx::net::teste
