/*
 * Runs a Python SMTP server and a SOCKS5 proxy as child processes for the mail tests.
 * `ServidorSmtp` passes its options as script arguments, waits for the line with the port, and
 * later reads the JSON lines the server logs in a temporary folder. The checks for clear-text
 * traffic are filters over that log. Control also flows the other way through the same folder,
 * where `Libera` leaves a count for the server to find. `ProxySocks` gets no port line from its
 * program, so it picks a port first and then tries to connect until it is answered.
 */
#include "platform/net/servidor_smtp_teste.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/crypto/certificados_teste.h"
#include "support/processos_teste.h"

namespace zx::net::teste {

namespace {

// Without the variable, paths are relative to the working directory, which then has to be the
// source root.
std::string Fonte() {
    const char* fonte = std::getenv("ZX_SOURCE_DIR");
    return fonte ? fonte : ".";
}

QString Script() {
    return QString::fromStdString(Fonte() + "/tests/platform/net/servidor_smtp_teste.py");
}

// The server's TLS files (the same maker as the authority simulator's), once per program.
const std::string& PastaTls() {
    // Static like the path below it, because the folder is deleted with its object and the files
    // must outlast the servers that use them.
    static QTemporaryDir dir;
    // Runs the script on the first call only. If it throws, the variable stays uninitialised and
    // the next call tries again. The path ends in a slash so that callers can append a bare file
    // name.
    static std::string pasta = [] {
        std::string saida;
        std::string script = Fonte() + "/tools/authority_simulator/gera_certificados_servidor.sh";
        if (crypto::teste::Executa("bash", {script, dir.path().toStdString()}, saida) != 0)
            throw std::runtime_error("certificados do servidor SMTP não gerados: " + saida);
        return dir.path().toStdString() + "/";
    }();
    return pasta;
}

}  // namespace

// May be called before any server exists, as it creates the certificates when needed. The file is
// the same whether or not a server runs with `intruso`.
std::string ServidorSmtp::ArquivoCA() {
    return PastaTls() + "ac_simulador.pem";
}

ServidorSmtp::ServidorSmtp() : ServidorSmtp(Opcoes{}) {}

ServidorSmtp::ServidorSmtp(Opcoes opcoes)
    : opcoes_(std::move(opcoes)), processo_(std::make_unique<QProcess>()) {
    // Picks the certificate and its key by one base name, so the two always match.
    const std::string nome = opcoes_.intruso ? "intruso" : "servidor";
    QStringList args{Script(),
                     "--pasta", pasta_.path(),
                     "--certificado", QString::fromStdString(PastaTls() + nome + ".pem"),
                     "--chave", QString::fromStdString(PastaTls() + nome + ".key"),
                     "--usuario", QString::fromStdString(opcoes_.usuario),
                     "--senha", QString::fromStdString(opcoes_.senha)};
    // The option is repeated for each refused recipient; an empty list adds nothing.
    for (const std::string& r : opcoes_.recusa)
        args << "--recusa" << QString::fromStdString(r);
    if (opcoes_.semStarttls)
        args << "--sem-starttls";
    if (opcoes_.starttls454)
        args << "--starttls-454";
    if (opcoes_.loginOpcional)
        args << "--login-opcional";
    if (opcoes_.semAuth)
        args << "--sem-auth";
    if (opcoes_.trava)
        args << "--trava";
    if (opcoes_.segura)
        args << "--segura";
    // Debian's own python3 carries aiosmtpd.
    processo_->start("/usr/bin/python3", args);
    // Starting and reporting a port are waited for separately: a live process may still fail
    // before it listens, and then its error output goes into the exception.
    if (!test::aguardaInicio(*processo_))
        throw std::runtime_error("servidor SMTP não iniciou");
    if (!test::aguardaLinha(*processo_))
        throw std::runtime_error("servidor SMTP não informou a porta: " +
                                 processo_->readAllStandardError().toStdString());
    const QByteArray linha = processo_->readLine().trimmed();
    if (!linha.startsWith("PORTA "))
        throw std::runtime_error("servidor SMTP respondeu: " + linha.toStdString());
    porta_ = linha.mid(6).toInt();
}

ServidorSmtp::~ServidorSmtp() {
    test::encerra(*processo_);
}

std::vector<QJsonObject> ServidorSmtp::Eventos() const {
    std::vector<QJsonObject> r;
    QFile f(pasta_.filePath("eventos.jsonl"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (!linha.trimmed().isEmpty())
            r.push_back(QJsonDocument::fromJson(linha).object());
    return r;
}

// An empty `tipo` is no wildcard here: it matches only events without a kind. The overload without
// parameters returns them all.
std::vector<QJsonObject> ServidorSmtp::Eventos(const QString& tipo) const {
    std::vector<QJsonObject> r;
    for (const QJsonObject& e : Eventos())
        if (e["evento"].toString() == tipo)
            r.push_back(e);
    return r;
}

// Relies on the server logging an empty `tls` for lines received outside TLS; a missing field
// reads as empty too. Latin-1 turns each character up to U+00FF back into one byte, and the lines
// are joined with nothing added between them.
std::string ServidorSmtp::EmClaro() const {
    std::string r;
    for (const QJsonObject& e : Eventos("linha"))
        if (e["tls"].toString().isEmpty())
            r += e["dados"].toString().toLatin1().toStdString();
    return r;
}

bool ServidorSmtp::LoginEmClaro() const {
    const QByteArray claro = QByteArray::fromStdString(EmClaro());
    const QByteArray usuario = QByteArray::fromStdString(opcoes_.usuario);
    const QByteArray senha = QByteArray::fromStdString(opcoes_.senha);
    // AUTH PLAIN carries "\0user\0password", AUTH LOGIN each one alone, all in Base64.
    const QByteArray plain = QByteArray(1, '\0') + usuario + QByteArray(1, '\0') + senha;
    // SMTP commands ignore case, so "auth plain" has to match as well. The word counts wherever it
    // stands in the clear text, even if no password follows.
    if (claro.toUpper().contains("AUTH"))
        return true;
    // Looks for the password raw, alone in Base64, and inside AUTH PLAIN without and with a
    // leading authorization identity. Base64 depends on what comes before, so each form is encoded
    // whole: user "a" with password "b" gives "AGEAYg==", which does not contain "Yg==" by chance
    // alone but only because of its alignment.
    for (const QByteArray& proibido : {senha, senha.toBase64(), plain.toBase64(), (usuario + plain).toBase64()})
        if (claro.contains(proibido))
            return true;
    return false;
}

// The count is a total, not an increment: after `Libera(1)`, `Libera(2)` frees one more message.
// It is written under another name and then renamed, so a reader never finds a half-written
// number. The old file is removed first because `QFile::rename` does not overwrite.
void ServidorSmtp::Libera(int quantas) {
    const QString final = pasta_.filePath("liberadas");
    QFile f(final + ".tmp");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(QByteArray::number(quantas));
        f.close();
        QFile::remove(final);
        f.rename(final);
    }
}

// Starts the script a second time just to parse one file, so no server has to be running. A
// non-zero exit code becomes an exception carrying the script's error output.
QJsonObject ServidorSmtp::LeMensagem(const QString& arquivo) {
    QProcess p;
    p.start("/usr/bin/python3", {Script(), "--le", arquivo});
    if (!test::aguardaFim(p) || p.exitCode() != 0)
        throw std::runtime_error("mensagem ilegível: " + p.readAllStandardError().toStdString());
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

namespace {

sockaddr_in Loopback(int porta) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Only opens a connection and closes it again, sending nothing. Success means that something is
// listening on the port.
bool Atende(int porta) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(porta);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

ServidorSmtp::Opcoes SemStarttls(bool loginOpcional) {
    ServidorSmtp::Opcoes o;
    o.semStarttls = true;
    o.loginOpcional = loginOpcional;
    return o;
}

ServidorSmtp::Opcoes Starttls454() {
    ServidorSmtp::Opcoes o;
    o.starttls454 = true;
    return o;
}

ServidorSmtp::Opcoes SemAuth(bool semStarttls) {
    ServidorSmtp::Opcoes o;
    o.semAuth = true;
    o.semStarttls = semStarttls;
    return o;
}

// Nothing keeps the port reserved after the return, so it should be used at once.
int PortaFechada() {
    return test::portaLivre();
}

// Returns only once the proxy accepts connections, so a test can use it straight away. It throws
// if the proxy ends early or the time runs out.
ProxySocks::ProxySocks(const std::string& usuario, const std::string& senha)
    : processo_(std::make_unique<QProcess>()) {
    // microsocks takes no port 0: a port free a moment ago, then wait until it answers.
    porta_ = PortaFechada();
    processo_->start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(porta_), "-u",
                                    QString::fromStdString(usuario), "-P",
                                    QString::fromStdString(senha)});
    if (!test::aguardaInicio(*processo_))
        throw std::runtime_error("microsocks não iniciou");
    const QDeadlineTimer prazo(test::kEsperaProcessoMs);
    while (!prazo.hasExpired()) {
        if (Atende(porta_))
            return;
        // A proxy that has ended, for example because its port was taken meanwhile, will not
        // answer any more, so the rest of the time is not waited out.
        if (processo_->state() != QProcess::Running)
            break;
        // Also gives `QProcess` the chance to notice that the child has ended; with no event loop
        // running, `state()` would otherwise go on saying it runs.
        processo_->waitForFinished(50);  // lets the proxy come up; returns early if it ends
    }
    throw std::runtime_error("microsocks não atendeu na porta " + std::to_string(porta_));
}

ProxySocks::~ProxySocks() {
    test::encerra(*processo_);
}

}  // namespace zx::net::teste
