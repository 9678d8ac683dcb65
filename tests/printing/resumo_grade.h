#pragma once
// A lookup grid's first column as the tests compare it: "a,b,c at c" for a few rows, "n rows
// a..b at c" for more, with the current row's value last.

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

namespace zx::printing::teste {

inline QString resumo_grade(QTableView* g) {
    QStringList l;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        l << g->model()->index(r, 0).data().toString();
    }
    const QString atual = g->model()->index(g->currentIndex().row(), 0).data().toString();
    return l.size() > 4 ? QStringLiteral("%1 rows %2..%3 at %4").arg(l.size()).arg(l.first(), l.last(), atual)
                        : l.join(QLatin1Char(',')) + QStringLiteral(" at ") + atual;
}

}  // namespace zx::printing::teste
