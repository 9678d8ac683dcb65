#pragma once
// Amounts as the reports print them ("1.234,50", "-5,00"), written by the tests themselves
// rather than by the system's formatter they check.

#include <QString>

#include <cmath>

namespace zx::test {

inline QString reais(double v) {
    const qint64 c = std::llround(std::fabs(v) * 100);
    QString inteiro = QString::number(c / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    return (v < 0 && c != 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(c % 100).rightJustified(2, u'0');
}

}  // namespace zx::test
