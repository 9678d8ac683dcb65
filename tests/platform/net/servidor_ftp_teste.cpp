#include "platform/net/servidor_ftp_teste.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdlib>
#include <stdexcept>

#include "support/processos_teste.h"

namespace zx::net::teste {

ServidorFtp::ServidorFtp() : ServidorFtp(Opcoes{}) {}

ServidorFtp::ServidorFtp(Opcoes opcoes) : opcoes_(std::move(opcoes)), processo_(std::make_unique<QProcess>()) {
    const char* fonte = std::getenv("ZX_SOURCE_DIR");
    const QString script = QString::fromLocal8Bit(fonte ? fonte : ".") + "/tests/platform/net/servidor_ftp_teste.py";
    QStringList args{script,
                     "--pasta", raiz_.path(),
                     "--usuario", QString::fromStdString(opcoes_.usuario),
                     "--senha", QString::fromStdString(opcoes_.senha),
                     "--eventos", pasta_.filePath("eventos.jsonl")};
    if (!opcoes_.certificado.empty())
        args << "--certificado" << QString::fromStdString(opcoes_.certificado) << "--chave"
             << QString::fromStdString(opcoes_.chave);
    if (opcoes_.corta)
        args << "--corta";
    // Debian's own python3 carries pyftpdlib.
    processo_->start("/usr/bin/python3", args);
    if (!test::aguardaInicio(*processo_))
        throw std::runtime_error("servidor FTP não iniciou");
    if (!test::aguardaLinha(*processo_))
        throw std::runtime_error("servidor FTP não informou a porta: " +
                                 processo_->readAllStandardError().toStdString());
    const QByteArray linha = processo_->readLine().trimmed();
    if (!linha.startsWith("PORTA "))
        throw std::runtime_error("servidor FTP respondeu: " + linha.toStdString());
    porta_ = linha.mid(6).toInt();
}

ServidorFtp::~ServidorFtp() {
    test::encerra(*processo_);
}

std::vector<QJsonObject> ServidorFtp::Eventos(const QString& tipo) const {
    std::vector<QJsonObject> r;
    QFile f(pasta_.filePath("eventos.jsonl"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.trimmed().isEmpty())
            continue;
        const QJsonObject e = QJsonDocument::fromJson(linha).object();
        if (tipo.isEmpty() || e["evento"].toString() == tipo)
            r.push_back(e);
    }
    return r;
}

QStringList ServidorFtp::Comandos() const {
    QStringList r;
    for (const QJsonObject& e : Eventos("comando"))
        r << e["comando"].toString();
    return r;
}

}  // namespace zx::net::teste
