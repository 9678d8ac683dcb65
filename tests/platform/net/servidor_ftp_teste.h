#pragma once
// The FTP server of the tests on loopback: Debian's python3 with pyftpdlib, one user whose home
// is a temporary folder the test fills, stopped when the object goes.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace zx::net::teste {

class ServidorFtp {
public:
    struct Opcoes {
        std::string usuario = "atualizacao";
        std::string senha = "S3nh@-Ftp";
        // Explicit TLS offered with this certificate and key (PEM); none: plain FTP only.
        std::string certificado;
        std::string chave;
        bool corta = false;    // each download stops half-way with the data connection reset
        bool encurta = false;  // each download stops half-way, reported complete
        bool recusaTls = false;  // AUTH TLS answered 534
    };
    ServidorFtp();
    explicit ServidorFtp(Opcoes opcoes);
    ~ServidorFtp();

    int Porta() const { return porta_; }
    const Opcoes& opcoes() const { return opcoes_; }
    // The user's home: "/" on the server.
    QString Raiz() const { return raiz_.path(); }
    // The events logged so far ({"evento": "comando", "comando": ..., "tls": ...}, "login",
    // "login_recusado", "corte"), of one kind when `tipo` is given.
    std::vector<QJsonObject> Eventos(const QString& tipo = {}) const;
    // The commands received, in order.
    QStringList Comandos() const;

private:
    Opcoes opcoes_;
    QTemporaryDir raiz_;
    QTemporaryDir pasta_;
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
};

// Bytes that differ from file to file (one seed each), so a wrong or shifted copy shows.
QByteArray BytesVariados(int tamanho, quint32 semente);
// Writes the file, its folders made, dated `data` when one is given; false when it could not.
bool GravaArquivo(const QString& caminho, const QByteArray& dados, const QDateTime& data = {});
QByteArray LeArquivo(const QString& caminho);

}  // namespace zx::net::teste
