#pragma once
// The screens of menu entries still being built (telas_a_fazer.txt), which later work only
// shortens: a check over such an entry waits until its screen leaves the list.

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace zx::test {

inline QSet<QString> telasAFazer() {
    QFile f(qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/app/telas_a_fazer.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QSet<QString> l;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QString t = QString::fromUtf8(linha).trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) {
            l.insert(t);
        }
    }
    return l;
}

}  // namespace zx::test
