/*
 * Runs a Python FTP server as a child process and lets a test look at what its clients did. The
 * constructor turns the options into script arguments, starts the script and waits until it prints
 * its port; the destructor ends the process. The server appends events as JSON lines to a file
 * kept outside the user's home folder, and the event methods read that file afresh on each call.
 * The free functions at the end produce, store and read back the files that are transferred.
 */
#include "platform/net/servidor_ftp_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdlib>
#include <stdexcept>

#include "support/processos_teste.h"

namespace zx::net::teste {

ServidorFtp::ServidorFtp() : ServidorFtp(Opcoes{}) {}

// The body reads `opcoes_`, since the parameter has been moved from by then. When a step throws,
// `~ServidorFtp` does not run, and the destructor of the `QProcess` member kills the child.
ServidorFtp::ServidorFtp(Opcoes opcoes)
    : opcoes_(std::move(opcoes)), processo_(std::make_unique<QProcess>()) {
    const char* fonte = std::getenv("ZX_SOURCE_DIR");
    const QString script =
        QString::fromLocal8Bit(fonte ? fonte : ".") + "/tests/platform/net/servidor_ftp_teste.py";
    QStringList args{script,
                     "--pasta",
                     raiz_.path(),
                     "--usuario",
                     QString::fromStdString(opcoes_.usuario),
                     "--senha",
                     QString::fromStdString(opcoes_.senha),
                     "--eventos",
                     pasta_.filePath("eventos.jsonl")};
    // The key goes along only when a certificate is set; a key alone is ignored.
    if (!opcoes_.certificado.empty())
        args << "--certificado" << QString::fromStdString(opcoes_.certificado) << "--chave"
             << QString::fromStdString(opcoes_.chave);
    if (opcoes_.corta)
        args << "--corta";
    if (opcoes_.encurta)
        args << "--encurta";
    if (opcoes_.recusaTls)
        args << "--recusa-tls";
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
    // "PORTA " takes six characters, so "PORTA 2121" yields 2121.
    porta_ = linha.mid(6).toInt();
}

ServidorFtp::~ServidorFtp() {
    test::encerra(*processo_);
}

// A log that cannot be opened, for instance because it does not exist yet, counts as no events.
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

// "comando" is both the kind of event to pick and the field that holds the command.
QStringList ServidorFtp::Comandos() const {
    QStringList r;
    for (const QJsonObject& e : Eventos("comando"))
        r << e["comando"].toString();
    return r;
}

// A xorshift generator: the same size and seed give the same bytes, so a test can rebuild the
// expected content without keeping it. The state starts from a non-zero constant because zero
// would stay zero through the shifts.
QByteArray BytesVariados(int tamanho, quint32 semente) {
    QByteArray b(tamanho, '\0');
    quint32 x = 2463534242u + semente;
    for (int i = 0; i < tamanho; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b[i] = static_cast<char>(x);
    }
    return b;
}

bool GravaArquivo(const QString& caminho, const QByteArray& dados, const QDateTime& data) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    // Written out before it is dated: a later flush would date it now.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() ||
        !f.flush())
        return false;
    // Without a valid date the write alone counts as success and the file keeps its current time.
    return !data.isValid() || f.setFileTime(data, QFileDevice::FileModificationTime);
}

// A missing file and an empty one both give an empty array.
QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zx::net::teste
