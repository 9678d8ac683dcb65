// Hand-made bank records for the return-file benchmarks: a line of blanks with fields put in at
// their positions, and the file written Windows-1252 with CR LF.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace bench {

inline QString numero(long long valor, int largura) {
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
}

inline QString registro(int largura, std::initializer_list<std::pair<int, QString>> campos) {
    QString linha(largura, QLatin1Char(' '));
    for (const auto& [inicio, texto] : campos)
        linha.replace(inicio - 1, texto.size(), texto);
    return linha;
}

inline void grava(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
        std::exit(1);
    }
    for (const QString& l : linhas)
        f.write(l.toLatin1() + "\r\n");
}

}  // namespace bench
