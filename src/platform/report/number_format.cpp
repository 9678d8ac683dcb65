#include "platform/report/number_format.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace zx::report {
namespace {

bool isMaskChar(QChar c) {
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Rounds the shortest decimal form of |value| to `places` digits, half away from zero.
// Returns the integer digits and the fraction digits.
std::pair<QString, QString> roundDecimal(double value, int places) {
    QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (frac.size() <= places) {
        return {whole, frac.leftJustified(places, u'0')};
    }
    const bool up = frac.at(places) >= u'5';
    QString digits = whole + frac.left(places);
    if (up) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(u'1');
        }
    }
    return {digits.left(digits.size() - places), digits.right(places)};
}

}  // namespace

QString formatNumber(double value, const QString& mask) {
    QString m = mask.isEmpty() ? QStringLiteral(",0.00") : mask;
    qsizetype begin = 0;
    while (begin < m.size() && !isMaskChar(m[begin])) {
        ++begin;
    }
    qsizetype end = begin;
    while (end < m.size() && isMaskChar(m[end])) {
        ++end;
    }
    const QString prefix = m.left(begin);
    const QString suffix = m.mid(end);
    const QString digits = m.mid(begin, end - begin);

    const qsizetype dot = digits.indexOf(u'.');
    const QString intMask = dot < 0 ? digits : digits.left(dot);
    const QString fracMask = dot < 0 ? QString() : digits.mid(dot + 1);
    const bool grouping = intMask.contains(u',');
    const int minInt = static_cast<int>(intMask.count(u'0'));
    const int maxFrac = static_cast<int>(fracMask.count(u'0') + fracMask.count(u'#'));
    const int minFrac = static_cast<int>(fracMask.count(u'0'));

    auto [whole, frac] = roundDecimal(value, maxFrac);
    while (frac.size() > minFrac && frac.endsWith(u'0')) {
        frac.chop(1);
    }
    while (whole.size() > 1 && whole.startsWith(u'0')) {
        whole.remove(0, 1);
    }
    if (whole == QLatin1String("0") && minInt == 0 && !frac.isEmpty()) {
        whole.clear();
    }
    whole = whole.rightJustified(minInt, u'0');
    if (grouping) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
            whole.insert(i, u'.');
        }
    }
    QString out = whole;
    if (!frac.isEmpty()) {
        out += u',' + frac;
    }
    bool isZero = true;
    for (QChar c : out) {
        if (c >= u'1' && c <= u'9') {
            isZero = false;
            break;
        }
    }
    if (value < 0 && !isZero) {
        out.prepend(u'-');
    }
    return prefix + out + suffix;
}

}  // namespace zx::report
