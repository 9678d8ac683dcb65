// The FTP client against pyftpdlib on loopback: login, folders, names, times, sizes and
// downloads; each failure told apart by its kind; explicit TLS taken whenever offered, with
// the server's certificate checked before the login goes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/net/ftp_client.h"
#include "platform/net/servidor_ftp_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "support/processos_teste.h"

namespace zx::net {
namespace cliente_ftp_teste {

using teste::ServidorFtp;

FtpAccount Conta(const ServidorFtp& s, const std::function<void(FtpAccount&)>& ajusta = nullptr) {
    FtpAccount a;
    a.host = "127.0.0.1";
    a.port = s.Porta();
    a.user = s.opcoes().usuario;
    a.password = s.opcoes().senha;
    a.caFile = teste::ServidorSmtp::ArquivoCA();
    a.connectTimeoutMs = 20000;
    // The test server speaks plain FTP unless given a certificate: accepted in the clear here.
    a.tlsRequired = false;
    if (ajusta)
        ajusta(a);
    return a;
}

void Grava(const QString& caminho, const QByteArray& dados, const QDateTime& data = {}) {
    ASSERT_TRUE(teste::GravaArquivo(caminho, dados, data)) << caminho.toStdString();
}

std::string PastaTls() {
    const std::string ca = teste::ServidorSmtp::ArquivoCA();
    return ca.substr(0, ca.find_last_of('/') + 1);
}

ServidorFtp::Opcoes ComTls(const std::string& nome) {
    ServidorFtp::Opcoes o;
    o.certificado = PastaTls() + nome + ".pem";
    o.chave = PastaTls() + nome + ".key";
    return o;
}

// A whole session on one connection: the folder from the root and then a relative one, the
// names in it, a file's time to the second and its size, and the download with its progress.
TEST(ClienteFtp, ListsDatesSizesAndDownloadsOverOneConnection) {
    ServidorFtp s;
    const QDateTime quando = QDateTime::fromSecsSinceEpoch(1723025109);  // 07/08/2024 10:05:09 UTC
    const QByteArray pacote = teste::BytesVariados(700001, 1);
    Grava(s.Raiz() + "/pub/zentorix/Atualizar.rar", pacote, quando);
    Grava(s.Raiz() + "/pub/zentorix/leia-me.txt", "novidades", quando.addSecs(-3600));
    Grava(s.Raiz() + "/pub/zentorix/velhos/Atualizar_01.rar", teste::BytesVariados(10, 2));

    FtpClient c(Conta(s));
    c.connect();
    EXPECT_TRUE(c.connected());
    c.changeDirectory("/pub");
    c.changeDirectory("zentorix");
    EXPECT_EQ(c.currentDirectory(), "/pub/zentorix");
    std::vector<std::string> nomes = c.names();
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"Atualizar.rar", "leia-me.txt", "velhos"}));
    EXPECT_EQ(c.modificationTime("Atualizar.rar"), quando.toSecsSinceEpoch());
    EXPECT_EQ(c.modificationTime("leia-me.txt"), quando.toSecsSinceEpoch() - 3600);
    EXPECT_EQ(c.size("Atualizar.rar"), pacote.size());

    QTemporaryDir local;
    std::vector<int64_t> passos;
    c.download("Atualizar.rar", local.filePath("baixado").toStdString(),
               [&](int64_t feito, int64_t) {
                   passos.push_back(feito);
                   return true;
               });
    EXPECT_EQ(teste::LeArquivo(local.filePath("baixado")), pacote);
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.back(), pacote.size());
    EXPECT_TRUE(std::is_sorted(passos.begin(), passos.end()));

    c.disconnect();
    EXPECT_FALSE(c.connected());
    // One login served every request: binary and passive.
    const QStringList comandos = s.Comandos();
    EXPECT_EQ(comandos.count("PASS"), 1) << comandos.join(' ').toStdString();
    EXPECT_TRUE(comandos.contains("TYPE"));
    EXPECT_TRUE(comandos.contains("EPSV") || comandos.contains("PASV"));
    EXPECT_FALSE(comandos.contains("PORT") || comandos.contains("EPRT"));
    EXPECT_TRUE(comandos.contains("MDTM") && comandos.contains("SIZE") &&
                comandos.contains("NLST"));
}

TEST(ClienteFtp, AnEmptyFolderHasNoNames) {
    ServidorFtp s;
    QDir().mkpath(s.Raiz() + "/vazia");
    FtpClient c(Conta(s));
    c.connect();
    c.changeDirectory("/vazia");
    EXPECT_TRUE(c.names().empty());
}

// Each way a session fails gives its kind, whatever libcurl's wording; a failed download
// leaves no file behind, and no text carries the password.
TEST(ClienteFtp, EachFailureComesWithItsKind) {
    using Falha = FtpError::Failure;
    struct Caso {
        const char* nome;
        ServidorFtp::Opcoes opcoes;
        std::function<void(FtpAccount&)> ajusta;
        std::function<void(FtpClient&, const std::string& local)> faz;
        Falha esperada;
    };
    ServidorFtp::Opcoes corta;
    corta.corta = true;
    const auto baixa = [](FtpClient& c, const std::string& local) {
        c.changeDirectory("/pub");
        c.download("Atualizar.rar", local);
    };
    const Caso casos[] = {
        {"no server on the port",
         {},
         [](FtpAccount& a) { a.port = test::portaLivre(); },
         [](FtpClient& c, const std::string&) { c.connect(); },
         Falha::CannotConnect},
        {"wrong password",
         {},
         [](FtpAccount& a) { a.password = "Senha-Errada-77"; },
         [](FtpClient& c, const std::string&) { c.connect(); },
         Falha::LoginRefused},
        {"missing folder",
         {},
         nullptr,
         [](FtpClient& c, const std::string&) {
             c.connect();
             c.changeDirectory("/nao/existe");
         },
         Falha::FolderMissing},
        {"transfer cut half-way", corta, nullptr, baixa, Falha::ConnectionReset},
        {"missing file",
         {},
         nullptr,
         [](FtpClient& c, const std::string& local) {
             c.changeDirectory("/pub");
             c.download("Outro.rar", local);
         },
         Falha::Other},
        {"stopped by the caller",
         {},
         nullptr,
         [](FtpClient& c, const std::string& local) {
             c.changeDirectory("/pub");
             c.download("Atualizar.rar", local, [&c](int64_t feito, int64_t) {
                 if (feito > 0)
                     c.abort();
                 return true;
             });
         },
         Falha::Other},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        ServidorFtp s(k.opcoes);
        Grava(s.Raiz() + "/pub/Atualizar.rar", teste::BytesVariados(2000000, 3));
        QTemporaryDir local;
        const std::string arquivo = local.filePath("Atualizar.rar").toStdString();
        FtpClient c(Conta(s, k.ajusta));
        try {
            k.faz(c, arquivo);
            ADD_FAILURE() << "no failure";
        } catch (const FtpError& e) {
            EXPECT_EQ(static_cast<int>(e.failure()), static_cast<int>(k.esperada)) << e.what();
            EXPECT_EQ(std::string(e.what()).find("Senha-Errada-77"), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find(s.opcoes().senha), std::string::npos);
        }
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(arquivo)));
    }
}

// A file already at the local name is never overwritten.
TEST(ClienteFtp, ADownloadNeverOverwritesALocalFile) {
    ServidorFtp s;
    Grava(s.Raiz() + "/Atualizar.rar", teste::BytesVariados(5000, 4));
    QTemporaryDir local;
    Grava(local.filePath("Atualizar.rar"), "o pacote anterior");
    FtpClient c(Conta(s));
    c.connect();
    EXPECT_THROW(c.download("Atualizar.rar", local.filePath("Atualizar.rar").toStdString()),
                 FtpError);
    EXPECT_EQ(teste::LeArquivo(local.filePath("Atualizar.rar")), QByteArray("o pacote anterior"));
    EXPECT_FALSE(s.Comandos().contains("RETR"));
}

// A server that offers TLS gets the login and the data under it; one whose certificate is not
// trusted gets no login at all; one without TLS is spoken to in the clear only when the account
// accepts it. With TLS required, as it is by default, a server that does not take AUTH TLS (it offers none, as when a middle box strips
// it, or it answers 534) gets no user, no password and no transfer.
TEST(ClienteFtp, TlsIsTakenWhenOfferedAndItsCertificateChecked) {
    ServidorFtp::Opcoes recusa = ComTls("servidor");
    recusa.recusaTls = true;
    struct Caso {
        const char* nome;
        ServidorFtp::Opcoes opcoes;
        std::optional<bool> exige;  // none: the account's default
        bool conecta;
        bool loginSobTls;
        NetError::Kind falha = NetError::Kind::Other;
    };
    const Caso casos[] = {
        {"trusted certificate", ComTls("servidor"), false, true, true},
        {"untrusted certificate", ComTls("intruso"), false, false, false,
         NetError::Kind::ServerCertificate},
        {"no TLS offered", {}, false, true, false},
        {"required, trusted certificate", ComTls("servidor"), true, true, true},
        {"required, no TLS offered", {}, true, false, false, NetError::Kind::Tls},
        {"required, AUTH TLS answered 534", recusa, true, false, false, NetError::Kind::Tls},
        {"by default, no TLS offered", {}, std::nullopt, false, false, NetError::Kind::Tls},
        {"by default, AUTH TLS answered 534", recusa, std::nullopt, false, false, NetError::Kind::Tls},
        {"by default, trusted certificate", ComTls("servidor"), std::nullopt, true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        ServidorFtp s(k.opcoes);
        const QByteArray pacote = teste::BytesVariados(300000, 5);
        Grava(s.Raiz() + "/Atualizar.rar", pacote);
        QTemporaryDir local;
        FtpClient c(Conta(s, [&k](FtpAccount& a) { a.tlsRequired = k.exige.value_or(FtpAccount{}.tlsRequired); }));
        try {
            c.connect();
            c.download("Atualizar.rar", local.filePath("a").toStdString());
            EXPECT_TRUE(k.conecta);
            EXPECT_EQ(teste::LeArquivo(local.filePath("a")), pacote);
        } catch (const FtpError& e) {
            EXPECT_FALSE(k.conecta) << e.what();
            EXPECT_EQ(e.kind(), k.falha) << e.what();
            EXPECT_EQ(e.failure() == FtpError::Failure::TlsRefused, k.falha == NetError::Kind::Tls)
                << e.what();
        }
        const auto comandos = s.Eventos("comando");
        QStringList nomes;
        for (const QJsonObject& e : comandos) {
            nomes << e["comando"].toString();
            if (e["comando"].toString() == "PASS" || e["comando"].toString() == "RETR")
                EXPECT_EQ(e["tls"].toBool(), k.loginSobTls);
        }
        EXPECT_EQ(nomes.contains("USER"), k.conecta) << nomes.join(' ').toStdString();
        EXPECT_EQ(nomes.contains("PASS"), k.conecta);
        EXPECT_EQ(nomes.contains("RETR"), k.conecta);
        EXPECT_EQ(QFileInfo::exists(local.filePath("a")), k.conecta);
        if (k.loginSobTls)
            EXPECT_TRUE(nomes.contains("PROT")) << nomes.join(' ').toStdString();
    }
}

}  // namespace cliente_ftp_teste
}  // namespace zx::net
