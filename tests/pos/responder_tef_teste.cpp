/*
 * Runs the TEF responder as a child process and talks to it through files in a private temporary
 * folder: a scenario the test writes and the child consumes, a ledger the child appends to, and a
 * state file telling whether it is at rest. The ledger queries all reread the file through livro,
 * so they work after the child has stopped. Scenario changes first wait in aguarda_vez, because
 * both sides write that file. Waits are polls that end at a deadline or when the child is no
 * longer running.
 */
#include "pos/responder_tef_teste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include <sys/stat.h>

#include <stdexcept>

#include "support/processos_teste.h"

namespace zx::test {

namespace {

// QSaveFile writes to a temporary file and replaces the target at commit, so a failure throws and
// leaves the former scenario in place.
void tef_grava_json(const QString& caminho, const QJsonObject& objeto) {
    // Whole or not at all: the child reads the file at every request.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(objeto).toJson()) < 0 || !f.commit())
        throw std::runtime_error("cenário do responder TEF não gravado: " + caminho.toStdString());
}

}  // namespace

ResponderTef::ResponderTef(const QString& perfil, const QString& pasta_requisicao,
                           const QString& pasta_resposta, const QJsonObject& cenario)
    : perfil_(perfil),
      pasta_requisicao_(pasta_requisicao),
      processo_(std::make_unique<QProcess>()) {
    if (!pasta_.isValid() || !QDir().mkpath(pasta_requisicao) || !QDir().mkpath(pasta_resposta))
        throw std::runtime_error("pastas do responder TEF não criadas");
    // Written before the start, since the child receives this path as an argument.
    tef_grava_json(arquivo_cenario(), cenario);
    processo_->start(QStringLiteral(ZX_PYTHON),
                     {QStringLiteral(ZX_RESPONDEDOR_TEF), perfil, pasta_requisicao, pasta_resposta,
                      arquivo_cenario(), arquivo_livro()});
    if (!aguardaInicio(*processo_))
        throw std::runtime_error("responder TEF não iniciou");
    // It says "PRONTO <pid>" once it watches the request folder.
    if (!aguardaLinha(*processo_))
        throw std::runtime_error("responder TEF não ficou pronto: " + erros().toStdString());
    const QString linha = QString::fromUtf8(processo_->readLine()).trimmed();
    // Any other first line counts as a failed start. The destructor does not run when the
    // constructor throws; the QProcess member then ends the child as it is destroyed.
    if (!linha.startsWith(QStringLiteral("PRONTO ")))
        throw std::runtime_error("responder TEF respondeu: " + linha.toStdString() +
                                 erros().toStdString());
}

ResponderTef::~ResponderTef() {
    para();
}

void ResponderTef::cenario(const QJsonObject& cenario) {
    // The responder rewrites the file as it takes answers: never both at once.
    aguarda_vez();
    tef_grava_json(arquivo_cenario(), cenario);
}

QJsonObject ResponderTef::cenario() const {
    QFile f(arquivo_cenario());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Reads the file again rather than a kept copy, because the child removes the answers it uses. An
// operation not there yet starts as an empty array, and answers are appended in call order.
void ResponderTef::acrescenta(const QString& operacao, const QJsonObject& resposta) {
    aguarda_vez();
    QJsonObject atual = cenario();
    QJsonArray fila = atual.value(operacao).toArray();
    fila.append(resposta);
    atual.insert(operacao, fila);
    cenario(atual);
}

QList<QJsonObject> ResponderTef::livro() const {
    QList<QJsonObject> linhas;
    QFile f(arquivo_livro());
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    // Each call reads from the start, so stopping at an unfinished line loses nothing.
    while (!f.atEnd()) {
        const QByteArray l = f.readLine();
        // A line still being written has no end yet: it is read next time.
        if (!l.endsWith('\n'))
            break;
        linhas.append(QJsonDocument::fromJson(l).object());
    }
    return linhas;
}

QList<QJsonObject> ResponderTef::eventos(const QString& evento) const {
    QList<QJsonObject> saida;
    for (const QJsonObject& o : livro())
        if (o.value(QStringLiteral("evento")).toString() == evento)
            saida.append(o);
    return saida;
}

QList<QJsonObject> ResponderTef::requisicoes(const QString& operacao) const {
    QList<QJsonObject> saida;
    for (const QJsonObject& o : eventos(QStringLiteral("requisicao")))
        if (operacao.isEmpty() || o.value(QStringLiteral("operacao")).toString() == operacao)
            saida.append(o);
    return saida;
}

// One entry per transaction number, in ascending order; insert replaces, so the last line wins.
// Lines "aprovada" then "confirmada" for transaction 1 give one object, the confirmed one.
QList<QJsonObject> ResponderTef::transacoes() const {
    QMap<int, QJsonObject> ultima;
    for (const QJsonObject& o : livro())
        if (o.contains(QStringLiteral("transacao")))
            ultima.insert(o.value(QStringLiteral("transacao")).toInt(), o);
    return ultima.values();
}

bool ResponderTef::aguarda(const std::function<bool(const QList<QJsonObject>&)>& condicao) const {
    const QDeadlineTimer prazo(kEsperaProcessoMs);
    while (!condicao(livro())) {
        // The condition is tried once more, as the child may have written its last line between
        // the previous check and its end.
        if (prazo.hasExpired() || processo_->state() != QProcess::Running)
            return condicao(livro());
        QThread::msleep(20);  // a poll: the bound above is what limits the wait
    }
    return true;
}

bool ResponderTef::aguarda_vez() const {
    const QDeadlineTimer prazo(kEsperaProcessoMs);
    while (!em_repouso()) {
        if (prazo.hasExpired() || processo_->state() != QProcess::Running)
            return em_repouso();
        QThread::msleep(5);  // a poll: the bound above is what limits the wait
    }
    return true;
}

// True when the child has nothing left to do for now. A state file that is missing or cannot be
// parsed counts as busy, so the callers keep polling.
bool ResponderTef::em_repouso() const {
    QFile f(pasta_.filePath(QStringLiteral("livro.estado.json")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject estado = QJsonDocument::fromJson(f.readAll()).object();
    if (!estado.value(QStringLiteral("livre")).toBool())
        return false;
    // Rest that holds only while a file is missing: once that file appears, the child has work
    // again even though its state still says free.
    const QString falta = estado.value(QStringLiteral("livre_enquanto_faltar")).toString();
    if (!falta.isEmpty() && QFile::exists(falta))
        return false;
    // The opposite case: rest that ends when the named file disappears.
    const QString existe = estado.value(QStringLiteral("livre_enquanto_existir")).toString();
    if (!existe.isEmpty() && !QFile::exists(existe))
        return false;
    // A request the responder has not seen yet, unless it is the one it leaves unanswered.
    const QString requisicao =
        QDir(pasta_requisicao_)
            .filePath(perfil_ == QStringLiteral("Cielo") ? QStringLiteral("INTPOS.001")
                                                         : QStringLiteral("crtsol.001"));
    // No request file means nothing is pending, and the child is at rest.
    struct stat st {};
    if (::stat(QFile::encodeName(requisicao).constData(), &st) != 0)
        return true;
    const QJsonArray ignorada = estado.value(QStringLiteral("ignorada")).toArray();
    // Whole nanoseconds: 2 s and 5 ns give 2000000005. Present times are near 1.8e18, beyond the
    // 2^53 (about 9.0e15) a JSON double holds exactly, hence the comparison as strings.
    const qint64 mtime_ns =
        static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Inode, time and size must all match, so a new request written under the same name counts as
    // unseen. With no ignored request recorded the size is not 3 and the result is false.
    return ignorada.size() == 3 &&
           ignorada[0].toString() == QString::number(static_cast<quint64>(st.st_ino)) &&
           ignorada[1].toString() == QString::number(mtime_ns) &&
           ignorada[2].toString() == QString::number(static_cast<qint64>(st.st_size));
}

QString ResponderTef::gatilho(const QString& nome) const {
    return pasta_.filePath(nome);
}

// Opening for writing creates the empty file, and its presence alone is the signal; nothing is
// written to it.
void ResponderTef::libera(const QString& nome) const {
    QFile f(gatilho(nome));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("gatilho do responder TEF não criado");
}

QString ResponderTef::arquivo_cenario() const {
    return pasta_.filePath(QStringLiteral("cenario.json"));
}

QString ResponderTef::arquivo_livro() const {
    return pasta_.filePath(QStringLiteral("livro.jsonl"));
}

qint64 ResponderTef::pid() const {
    return processo_->processId();
}

// The destructor calls this again after a test has stopped the child itself, so encerra must
// accept a process that has already ended.
void ResponderTef::para() {
    encerra(*processo_);
}

// Reading empties the buffer: a second call gives only what arrived since the first.
QString ResponderTef::erros() const {
    return QString::fromUtf8(processo_->readAllStandardError());
}

}  // namespace zx::test
