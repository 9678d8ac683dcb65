/*
 * Runs an external tool as a child process and reports whether it started, whether time ran out,
 * its exit code and its merged output. The calling thread waits in a local event loop that ends
 * when the process finishes or the timer fires. The observer, when set, sees the program and
 * arguments first and may name another executable.
 */
#include "platform/db/ferramentas.h"

#include "platform/db/connection.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

namespace zx::db {

QString ultima_linha_texto(const QString& texto) {
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Searching from the end skips trailing blank lines: "a\nb\n\n" gives "b". Text of blanks
    // alone gives an empty string.
    for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
        const QString l = it->trimmed();
        if (!l.isEmpty()) {
            return l;
        }
    }
    return {};
}

QString ResultadoFerramenta::ultima_linha() const {
    return ultima_linha_texto(saida);
}

QString caminho_ferramenta_firebird(const QString& nome) {
    const QString caminho = QStandardPaths::findExecutable(nome);
    return caminho.isEmpty() ? nome : caminho;
}

ResultadoFerramenta executa_ferramenta_firebird(const QString& programa, const QStringList& argumentos,
                                                const std::string& usuario, const std::string& senha,
                                                int limite_ms) {
    QString executavel = programa;
    if (observador_ferramenta) {
        const QString outro = observador_ferramenta(programa, argumentos);
        // Only the executable changes; the messages below go on naming `programa`.
        if (!outro.isEmpty()) {
            executavel = outro;
        }
    }
    ResultadoFerramenta r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::string raiz = firebirdRoot();
    if (!raiz.empty()) {
        env.insert(QStringLiteral("FIREBIRD"), QString::fromStdString(raiz));
    }
    env.insert(QStringLiteral("ISC_USER"), QString::fromStdString(usuario));
    env.insert(QStringLiteral("ISC_PASSWORD"), QString::fromStdString(senha));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);

    // An event loop rather than waitForFinished: the window that asked keeps painting.
    QEventLoop laco;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, [&] {
        r.tempo_esgotado = true;
        laco.quit();
    });
    QObject::connect(&p, &QProcess::finished, &laco, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &laco, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            laco.quit();
        }
    });
    p.start(executavel, argumentos);
    // This wait has no limit of its own: `limite_ms` counts from the moment the tool has started.
    if (!p.waitForStarted(-1)) {
        r.saida = programa + QStringLiteral(": ") + p.errorString();
        return r;
    }
    r.iniciou = true;
    limite.start(limite_ms);
    // A quick tool may have ended already. Its finished signal would then have come before the
    // loop ran, and the loop would sit there until the time limit.
    if (p.state() != QProcess::NotRunning) {
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (r.tempo_esgotado) {
        // The tool is killed and awaited before its output is read. What it wrote is kept and the
        // notice goes on a line of its own, so ultima_linha returns the notice; codigo stays -1.
        p.kill();
        p.waitForFinished(-1);
        r.saida = QString::fromLocal8Bit(p.readAll()).trimmed();
        r.saida += (r.saida.isEmpty() ? QString() : QStringLiteral("\n")) + programa + QStringLiteral(": tempo esgotado");
        return r;
    }
    p.waitForFinished(-1);  // already ended: collects its status
    r.saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

}  // namespace zx::db
