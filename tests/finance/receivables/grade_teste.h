#pragma once
// A window's grid as the user sees it: the titles of its visible columns, then each row's cells
// trimmed, joined by "|".

#include <QAbstractItemModel>
#include <QLatin1Char>
#include <QStringList>
#include <QTableView>

namespace zx::test {

inline QStringList grade_visivel(const QTableView* g) {
    QAbstractItemModel* m = g->model();
    QStringList l;
    for (int r = -1; r < m->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!g->isColumnHidden(c)) {
                celulas << (r < 0 ? m->headerData(c, Qt::Horizontal).toString()
                                  : m->data(m->index(r, c)).toString().trimmed());
            }
        }
        l << celulas.join(QLatin1Char('|'));
    }
    return l;
}

}  // namespace zx::test
