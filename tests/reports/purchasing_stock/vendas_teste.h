#pragma once
// What the sales order and sales invoice report tests share: quantities written as the reports
// print them, the printout's body as plain lines, and a box put in a wanted state.

#include "relatorio_compras_estoque_teste.h"

#include <QCheckBox>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace zx::test::vendas_teste {

// "1.234,500" for three decimals.
inline QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

// The printout's lines from the first expected one on, blanks made one and empty ones left out.
inline QStringList corpo(const QString& texto, const QString& primeiro) {
    QStringList r;
    bool dentro = false;
    for (const QString& l : texto.split(u'\n')) {
        const QString s = l.simplified();
        dentro = dentro || s == primeiro;
        if (dentro && !s.isEmpty()) {
            r << s;
        }
    }
    return r;
}

// Clicks the box when it is not as wanted.
inline void marca(Driver& d, const QString& caixa, bool marcado) {
    if (d.controle<QCheckBox>(caixa)->isChecked() != marcado) {
        d.clica(caixa);
    }
}

}  // namespace zx::test::vendas_teste
