// The SMTP client against aiosmtpd on loopback: STARTTLS with the tests' CA, login, one
// connection for several messages, the SOCKS5 proxy, and each way a send can fail without
// anything going out in the clear.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "platform/net/mime_message.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/net/smtp_client.h"

namespace zx::net {
namespace {

using teste::ServidorSmtp;

// Builds an account that matches the running server: port, user and password are read from it, so
// a change of its options carries over by itself. The adjustment runs last and may override any of
// the defaults. The 5 s time-outs only bound how long a failing case can wait.
SmtpAccount Conta(const ServidorSmtp& s, const std::function<void(SmtpAccount&)>& ajusta = nullptr) {
    SmtpAccount a;
    a.host = "127.0.0.1";
    a.port = s.Porta();
    a.user = s.opcoes().usuario;
    a.password = s.opcoes().senha;
    a.tls = true;
    a.caFile = ServidorSmtp::ArquivoCA();
    a.connectTimeoutMs = 5000;
    a.readTimeoutMs = 5000;
    // A null argument makes an empty std::function, and calling an empty one throws
    // std::bad_function_call.
    if (ajusta)
        ajusta(a);
    return a;
}

// One message with the three kinds of part that the first test reads back: an HTML body, an
// attachment without a content id and an image that has one. Only the recipient varies.
std::string Mensagem(const std::string& para) {
    MimeMessage m;
    m.fromName = "Loja Ação";
    m.fromAddress = "loja@teste.local";
    m.to = {para};
    m.subject = "Nota fiscal nº 15";
    m.html = true;
    // The hex escape ends at the comma, which is no hex digit; a letter from a to f right after it
    // would be swallowed into the escape.
    m.text = "<p>Ol\xE1, segue a nota.</p>";  // ISO-8859-1
    m.attachments.push_back({"nota 15.xml", "application/xml", "<NFe/>", ""});
    // The length is given because the data holds a NUL as its ninth byte: built from the bare
    // literal, the string would stop after 8 bytes and lose the last two.
    m.attachments.push_back({"logo.png", "image/png", std::string("\x89PNG\r\n\x1a\n\0\xff", 10),
                             "logo@zx"});
    return buildMime(m);
}

std::string Md5(const std::string& s) {
    return QCryptographicHash::hash(QByteArray::fromStdString(s), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

TEST(ClienteSmtp, SendsEveryMessageOverOneTlsConnectionAfterLogin) {
    ServidorSmtp s;
    SmtpClient c(Conta(s));
    c.connect();
    c.send("loja@teste.local", {"a@x.test"}, Mensagem("a@x.test"));
    c.send("loja@teste.local", {"b@y.test"}, Mensagem("b@y.test"));
    c.disconnect();

    auto msgs = s.Eventos("mensagem");
    ASSERT_EQ(msgs.size(), 2u);
    // Two messages but one connection event: the second send reuses the session opened by
    // connect().
    EXPECT_EQ(s.Eventos("conexao").size(), 1u);
    for (const QJsonObject& e : msgs) {
        QString tls = e["tls"].toString();
        EXPECT_TRUE(tls == "TLSv1.2" || tls == "TLSv1.3") << tls.toStdString();
        EXPECT_TRUE(e["autenticado"].toBool());
        EXPECT_EQ(e["de"].toString(), "loja@teste.local");
    }
    EXPECT_EQ(msgs[0]["para"].toArray().at(0).toString(), "a@x.test");
    EXPECT_EQ(msgs[1]["para"].toArray().at(0).toString(), "b@y.test");

    // Only the first message is taken apart; both come from the same builder and differ in the
    // recipient alone.
    QJsonObject m = ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(m["defeitos"].toInt(), 0);
    EXPECT_EQ(m["tipo"].toString(), "multipart/related");
    EXPECT_EQ(m["assunto"].toString(), QString::fromUtf8("Nota fiscal nº 15"));
    EXPECT_EQ(m["de"].toString(), QString::fromUtf8("Loja Ação <loja@teste.local>"));
    QJsonArray partes = m["partes"].toArray();
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0].toObject()["tipo"].toString(), "text/html");
    EXPECT_EQ(partes[0].toObject()["charset"].toString(), "iso-8859-1");
    // The byte 0xE1 must come back as á once decoded with the declared charset, so this line and
    // the one above it stand or fall together.
    EXPECT_EQ(partes[0].toObject()["texto"].toString(), QString::fromUtf8("<p>Olá, segue a nota.</p>"));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), "nota 15.xml");
    // Comparing digests of the decoded part shows that the transfer encoding kept every byte,
    // which matters most for the image below with its NUL and 0xFF.
    EXPECT_EQ(partes[1].toObject()["md5"].toString().toStdString(), Md5("<NFe/>"));
    // The id is given bare, as logo@zx, and the header carries it in angle brackets.
    EXPECT_EQ(partes[2].toObject()["cid"].toString(), "<logo@zx>");
    EXPECT_EQ(partes[2].toObject()["disposicao"].toString(), "inline");
    EXPECT_EQ(partes[2].toObject()["md5"].toString().toStdString(),
              Md5(std::string("\x89PNG\r\n\x1a\n\0\xff", 10)));
}

TEST(ClienteSmtp, GoesThroughTheAccountsSocksProxy) {
    ServidorSmtp s;
    teste::ProxySocks proxy("proxyuser", "proxypass");
    SmtpAccount a = Conta(s);
    a.proxyHost = "127.0.0.1";
    a.proxyPort = proxy.Porta();
    a.proxyUser = "proxyuser";
    a.proxyPassword = "proxypass";
    SmtpClient c(a);
    c.connect();
    c.send("loja@teste.local", {"a@x.test"}, Mensagem("a@x.test"));
    auto msgs = s.Eventos("mensagem");
    ASSERT_EQ(msgs.size(), 1u);
    // This speaks of the SMTP login, which still has to take place inside the tunnel; the proxy
    // has a user and password of its own.
    EXPECT_TRUE(msgs[0]["autenticado"].toBool());
}

TEST(ClienteSmtp, ARefusedRecipientFailsAloneAndTheNextOneGoes) {
    ServidorSmtp::Opcoes o;
    o.recusa = {"nao@x.test"};
    ServidorSmtp s(o);
    SmtpClient c(Conta(s));
    c.connect();
    EXPECT_THROW(c.send("loja@teste.local", {"nao@x.test"}, Mensagem("nao@x.test")), NetError);
    // Sent on the same connection with no new connect(), so the refusal before it must leave the
    // session ready for another envelope.
    c.send("loja@teste.local", {"sim@x.test"}, Mensagem("sim@x.test"));
    auto msgs = s.Eventos("mensagem");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0]["para"].toArray().at(0).toString(), "sim@x.test");
}

// Each failure is raised at connect(), within the time-outs, with no login and no mail sent
// before TLS.
TEST(ClienteSmtp, FailsEachWayWithoutSendingAnythingInTheClear) {
    // A null adjustment keeps the account as Conta() builds it; default options keep the server in
    // working order.
    struct Caso {
        const char* nome;
        ServidorSmtp::Opcoes opcoes;
        std::function<void(SmtpAccount&)> ajusta;
        NetError::Kind tipo;
    };
    // Makes a set of options with some fields changed as a single expression, so that each case
    // fits in its row of the table.
    auto opcoes = [](auto f) {
        ServidorSmtp::Opcoes o;
        f(o);
        return o;
    };
    // The first two rows spoil the server and the next two the account. The last also cuts the
    // read time-out to 1000 ms, so a server that stops answering costs about one second rather
    // than five.
    const std::vector<Caso> casos = {
        {"certificado não confiável", opcoes([](auto& o) { o.intruso = true; }), nullptr,
         NetError::Kind::ServerCertificate},
        {"sem STARTTLS", opcoes([](auto& o) { o.semStarttls = true; }), nullptr,
         NetError::Kind::Tls},
        {"senha errada", {}, [](SmtpAccount& a) { a.password = "errada"; },
         NetError::Kind::Login},
        {"porta morta", {}, [](SmtpAccount& a) { a.port = teste::PortaFechada(); },
         NetError::Kind::Connection},
        {"servidor parado", opcoes([](auto& o) { o.trava = true; }),
         [](SmtpAccount& a) { a.readTimeoutMs = 1000; }, NetError::Kind::Timeout},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new server for each case keeps the events of one failure out of the checks of the
        // next.
        ServidorSmtp s(caso.opcoes);
        // Kept in a variable because the handler below searches the error text for this very
        // password, which in the login case is the wrong one.
        const SmtpAccount a = Conta(s, caso.ajusta);
        SmtpClient c(a);
        try {
            c.connect();
            // Records the failure without leaving the test, so the checks below and the remaining
            // cases still run.
            ADD_FAILURE() << "conectou";
        } catch (const NetError& e) {
            EXPECT_EQ(static_cast<int>(e.kind()), static_cast<int>(caso.tipo)) << e.what();
            EXPECT_EQ(std::string(e.what()).find(a.password), std::string::npos);
        }
        EXPECT_TRUE(s.Eventos("mail").empty());
        // An empty list passes: the loop only demands that a login which did reach the server came
        // over TLS.
        for (const QJsonObject& e : s.Eventos("auth"))
            EXPECT_FALSE(e["tls"].toString().isEmpty()) << "login em claro";
    }
}

// What each account may do against a server without working STARTTLS or without AUTH: the
// login goes only over TLS unless the account says it has no encryption, and an account that
// logs in sends nothing to a server that offers no login unless it accepts that.
TEST(ClienteSmtp, TheLoginGoesInTheClearOnlyWhenTheAccountSaysItHasNoEncryption) {
    // SemTls stands for the exception SmtpTlsMissing and SemLogin for SmtpLoginNotOffered; the
    // handlers below match them up.
    enum Fim { Envia, SemTls, SemLogin };
    // The two flags describe mail that got through. Rows that must fail leave both false, and the
    // wire check at the end of the loop then expects no login in the clear for them.
    struct Caso {
        const char* nome;
        ServidorSmtp::Opcoes servidor;
        std::function<void(SmtpAccount&)> conta;
        Fim fim;
        bool autenticado = false;  // the mail went after a login
        bool cifrado = false;      // the mail went over TLS
    };
    // Uses TLS when it is offered but does not insist on it. The login stays on and loginInClear
    // is not touched, which is why a missing STARTTLS still ends in SemTls for this account.
    const auto oportunista = [](SmtpAccount& a) {
        a.tls = false;
        a.tlsIfOffered = true;
    };
    const auto sem_tls = teste::SemStarttls();
    const auto sem_tls_login_opcional = teste::SemStarttls(true);
    const auto recusa_454 = teste::Starttls454();
    const auto sem_auth = teste::SemAuth();
    const auto sem_auth_sem_tls = teste::SemAuth(true);
    const std::vector<Caso> casos = {
        {"oportunista, STARTTLS ausente, login exigido", sem_tls, oportunista, SemTls},
        {"oportunista, STARTTLS ausente, login oferecido", sem_tls_login_opcional, oportunista, SemTls},
        {"oportunista, STARTTLS respondido 454", recusa_454, oportunista, SemTls},
        {"TLS exigido, STARTTLS respondido 454", recusa_454, nullptr, SemTls},
        {"conta sem criptografia: login em claro, como pedido", sem_tls,
         [](SmtpAccount& a) {
             a.tls = false;
             a.loginInClear = true;
         },
         Envia, true, false},
        {"conta sem criptografia não tenta STARTTLS", recusa_454,
         [](SmtpAccount& a) {
             a.tls = false;
             a.loginInClear = true;
         },
         Envia, true, false},
        {"sem login na conta: STARTTLS ausente, vai em claro", sem_auth_sem_tls,
         [&](SmtpAccount& a) {
             // Without a login there is no password to expose, so the missing STARTTLS no longer
             // stops the mail, as it does in the first rows where the same settings keep the
             // login.
             oportunista(a);
             a.authenticate = false;
         },
         Envia, false, false},
        {"sem login na conta: STARTTLS oferecido é usado", sem_auth,
         [&](SmtpAccount& a) {
             oportunista(a);
             a.authenticate = false;
         },
         Envia, false, true},
        {"conta com login, servidor sem AUTH", sem_auth, nullptr, SemLogin},
        {"conta com login que aceita servidor sem AUTH", sem_auth,
         [](SmtpAccount& a) { a.acceptNoLogin = true; }, Envia, false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorSmtp s(caso.servidor);
        SmtpClient c(Conta(s, caso.conta));
        try {
            c.connect();
            c.send("loja@teste.local", {"a@x.test"}, Mensagem("a@x.test"));
            // Reached only when neither call threw, so a case that was meant to fail is caught
            // here.
            EXPECT_EQ(caso.fim, Envia) << "enviou";
        } catch (const SmtpTlsMissing& e) {
            EXPECT_EQ(caso.fim, SemTls) << e.what();
        } catch (const SmtpLoginNotOffered& e) {
            EXPECT_EQ(caso.fim, SemLogin) << e.what();
        } catch (const NetError& e) {
            // No case expects any other network error. This general handler stays last so that the
            // specific ones are tried first.
            ADD_FAILURE() << e.what();
        }
        const auto msgs = s.Eventos("mensagem");
        if (caso.fim != Envia) {
            EXPECT_TRUE(s.Eventos("mail").empty());
            EXPECT_TRUE(msgs.empty());
        } else {
            // The checks below index the first message, so a wrong count has to end the test here.
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0]["autenticado"].toBool(), caso.autenticado);
            EXPECT_EQ(!msgs[0]["tls"].toString().isEmpty(), caso.cifrado);
        }
        // The wire: nothing of the login outside TLS, unless the account asked for it.
        EXPECT_EQ(s.LoginEmClaro(), caso.autenticado && !caso.cifrado) << s.EmClaro();
        // The greeting comes before STARTTLS, so even an encrypted session leaves some clear text.
        // An empty log would let the check above pass without having looked at anything.
        EXPECT_FALSE(s.EmClaro().empty()) << "the wire log caught the greeting";
    }
}

TEST(ClienteSmtp, AProxyRefusingItsLoginFailsTheConnection) {
    ServidorSmtp s;
    teste::ProxySocks proxy("proxyuser", "proxypass");
    SmtpAccount a = Conta(s);
    a.proxyHost = "127.0.0.1";
    a.proxyPort = proxy.Porta();
    a.proxyUser = "proxyuser";
    // Only the password differs from what the proxy was given, so the refusal can come from
    // nothing but its login.
    a.proxyPassword = "outra";
    SmtpClient c(a);
    EXPECT_THROW(c.connect(), NetError);
    // The proxy turns the client away before it opens anything towards the mail server, which
    // therefore sees no connection at all.
    EXPECT_TRUE(s.Eventos("conexao").empty());
}

}  // namespace
}  // namespace zx::net
