#pragma once
// What the tests of the two label windows share: their list grid read as shown, a cell typed
// as the user does, a row typed and posted, and "Imprimir" answered yes.

#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

namespace zx::test::grade_etiquetas {

inline QTableView* grade(Driver& d, const QString& nome) {
    return d.controle<QTableView>(nome);
}

// The rows as shown, cells joined by '|'.
inline QStringList linhas(Driver& d, const QString& nome) {
    QAbstractItemModel* m = grade(d, nome)->model();
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k) {
            c << m->index(r, k).data().toString();
        }
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// A cell typed as the user does, in the row being typed (the grid focused first).
inline void celula(Driver& d, const QString& nome, int coluna, const QString& texto) {
    QTableView* g = grade(d, nome);
    d.foca(nome);
    const int linha = std::max(0, g->model()->rowCount() - 1);
    g->setCurrentIndex(g->model()->index(linha, coluna));
    ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
}

// `primeira` typed into the first column and the labels into column `quantidade`, then Enter
// past the row: it is posted and a new row starts.
inline void linha(Driver& d, const QString& nome, const QString& primeira, int quantidade,
                  int etiquetas) {
    celula(d, nome, 0, primeira);
    celula(d, nome, quantidade, QString::number(etiquetas));
    d.tecla(Qt::Key_Return);
}

// "Imprimir" answered yes, through the window.
inline void imprime(Driver& d) {
    messages().answers = {true};
    d.clica(QStringLiteral("btnimprimir"));
}

}  // namespace zx::test::grade_etiquetas
