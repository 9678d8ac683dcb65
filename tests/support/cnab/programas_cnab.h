#pragma once
// The outside python programs that judge bank files (the independent reader and the bank
// simulator), run from the source tree (ZX_SOURCE_DIR) and waited for as long as a loaded
// machine needs.

#include "support/processos_teste.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zx::test {

struct SaidaPrograma {
    int codigo = -1;  // -1: did not start, did not end or crashed
    QByteArray saida, erros;
};

inline QString fonte_projeto(const char* caminho) {
    return qEnvironmentVariable("ZX_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(caminho);
}

inline SaidaPrograma roda_python(const char* programa, const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{fonte_projeto(programa)} + argumentos);
    SaidaPrograma s;
    if (!aguardaInicio(p) || !aguardaFim(p)) {
        encerra(p);
        s.erros = "did not start or end";
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.saida = p.readAllStandardOutput();
    s.erros = p.readAllStandardError();
    return s;
}

}  // namespace zx::test
