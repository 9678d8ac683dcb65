#pragma once
// What the fix windows' tests share: the texts shown, and Qt strings printed readably when an
// expectation fails.

#include "support/janela_teste.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Found by argument lookup: QString and QStringList live in the global namespace.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(" ; ")).toStdString() << ']';
}

namespace zx::test {

// The texts shown since the last call, without their kind.
inline QStringList textosMostrados() {
    QStringList l;
    for (const QString& m : mensagens()) {
        l << m.mid(m.indexOf(QStringLiteral(": ")) + 2);
    }
    return l;
}

}  // namespace zx::test
