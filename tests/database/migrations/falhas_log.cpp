/*
 * Turns the failed statements that instalacao::falhas_log finds in a log into a set, where order
 * and repeats no longer count, and reports each difference between two such sets without stopping
 * the test.
 */
#include "falhas_log.h"

#include "database/instalacao/instalacao.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {

std::set<QString> falhas(const QString& log) {
    const QStringList l = instalacao::falhas_log(log);
    return {l.begin(), l.end()};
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
