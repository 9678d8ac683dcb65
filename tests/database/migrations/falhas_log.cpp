#include "falhas_log.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {

std::set<QString> falhas(const QString& log) {
    std::set<QString> v;
    const QString regra = QString(100, QLatin1Char('=')) + QStringLiteral("\r\n");
    for (const QString& e : log.split(regra, Qt::SkipEmptyParts)) {
        if (!e.contains(QStringLiteral("\r\nErro..:  "))) {
            continue;
        }
        const QStringList l = e.split(QStringLiteral("\r\n"));
        QString chave = l.value(0).simplified();
        if (chave.count(QLatin1Char(' ')) == 2 && chave.startsWith(QLatin1String("ALTER TABLE"))) {
            chave += QLatin1Char(' ') + l.value(1).simplified();
        }
        v.insert(chave);
    }
    return v;
}

void compara(const std::set<QString>& obtidas, const std::set<QString>& esperadas) {
    for (const QString& f : obtidas) {
        EXPECT_TRUE(esperadas.count(f)) << "unexpected failure: " << f.toStdString();
    }
    for (const QString& f : esperadas) {
        EXPECT_TRUE(obtidas.count(f)) << "expected failure did not happen: " << f.toStdString();
    }
}

}  // namespace zx::test
