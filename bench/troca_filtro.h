// A management list's filter keys timed: each run presses `volta` (a filter that lists little)
// and then times `medida` on the grid, the first run left out as the warm-up.
#pragma once

#include "medidas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include <vector>

namespace bench {

struct TrocaFiltro {
    std::vector<double> parede, cpu;  // milliseconds
    int linhas = 0;                   // the rows the timed filter showed
};

inline TrocaFiltro mede_troca_filtro(QTableView* grade, Qt::Key volta, Qt::Key medida, int vezes = 8) {
    TrocaFiltro r;
    const auto tecla = [grade](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(grade, &e);
        QApplication::processEvents();
    };
    for (int run = 0; run < vezes; ++run) {
        tecla(volta);
        const double p = Parede();
        const double c = CpuProcesso();
        tecla(medida);
        r.linhas = grade->model()->rowCount();
        if (run > 0) {
            r.parede.push_back((Parede() - p) * 1000);
            r.cpu.push_back((CpuProcesso() - c) * 1000);
        }
    }
    return r;
}

}  // namespace bench
