#pragma once
// The outside programs that judge bank files and boletos (the independent reader, the bank
// simulator, the npm validators), run from the source tree (ZX_SOURCE_DIR) and waited for as
// long as a loaded machine needs.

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

// `programa` of the source tree run by `interpretador`.
inline SaidaPrograma roda_programa(const QString& interpretador, const char* programa, const QStringList& argumentos) {
    QProcess p;
    p.start(interpretador, QStringList{fonte_projeto(programa)} + argumentos);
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

inline SaidaPrograma roda_python(const char* programa, const QStringList& argumentos) {
    return roda_programa(QStringLiteral("python3"), programa, argumentos);
}

// The npm validators' judgement of a boleto (tests/support/cnab/valida_boleto.js): its 44-digit
// bars and the typed line as printed. Exit 0 when both validators take them.
inline SaidaPrograma valida_boleto_npm(const QString& barras, const QString& linha) {
    return roda_programa(QStringLiteral("node"), "tests/support/cnab/valida_boleto.js", {barras, linha});
}

}  // namespace zx::test
