#pragma once
// Templates that show one value a line, and what they print: a document's values checked in
// place, byte for byte.

#include "platform/db/win1252.h"
#include "printing/modelo_dos_teste.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace zx::test {

// Lines "NN:" + a text field of `largura`, for positions primeira..ultima.
inline QStringList linhasCamposDos(int primeira, int ultima, int largura) {
    QStringList l;
    for (int p = primeira; p <= ultima; ++p) {
        l << QStringLiteral("%1:").arg(p, 2, 10, QLatin1Char('0')) +
                 QString(largura, QLatin1Char('_'));
    }
    return l;
}

// What those lines print with `valores` from position `primeira` on.
inline QStringList linhasValoresDos(int primeira, const QStringList& valores, int largura) {
    QStringList l;
    int p = primeira;
    for (const QString& v : valores) {
        l << QStringLiteral("%1:").arg(p++, 2, 10, QLatin1Char('0')) +
                 v.leftJustified(largura, QLatin1Char(' '), true);
    }
    return l;
}

// The lines as the printer receives them: WIN1252, each ended by CR LF.
inline QByteArray bytesDos(const QStringList& linhas) {
    QByteArray b;
    for (const QString& l : linhas) {
        const std::string s = db::toWin1252(l);
        b.append(s.data(), static_cast<qsizetype>(s.size()));
        b.append("\r\n");
    }
    return b;
}

// The output holds exactly these lines: compared as text first, for a readable failure.
inline void confereSaidaDos(const PastaModelosDos& pasta, const QStringList& esperado) {
    EXPECT_EQ(pasta.linhasSaida().join(QLatin1Char('\n')).toStdString(),
              esperado.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(pasta.bytesSaida(), bytesDos(esperado));
}

}  // namespace zx::test
