// A list window's filter timed: its keys (each run presses `volta`, a filter that lists little,
// then times `medida` on the grid) or any action, the first run left out as the warm-up.
#pragma once

#include "medidas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include <functional>
#include <vector>

namespace bench {

struct TrocaFiltro {
    std::vector<double> parede, cpu;  // milliseconds
    int linhas = 0;                   // the rows the timed filter showed
};

// Each run does `antes` (untimed) and then times `medida` with the events it posts, counting the
// grid's rows after it; the first run is left out as the warm-up.
inline TrocaFiltro mede_lista(QTableView* grade, const std::function<void()>& antes,
                              const std::function<void()>& medida, int vezes = 8) {
    TrocaFiltro r;
    for (int run = 0; run < vezes; ++run) {
        if (antes) {
            antes();
        }
        const double p = Parede();
        const double c = CpuProcesso();
        medida();
        QApplication::processEvents();
        r.linhas = grade->model()->rowCount();
        if (run > 0) {
            r.parede.push_back((Parede() - p) * 1000);
            r.cpu.push_back((CpuProcesso() - c) * 1000);
        }
    }
    return r;
}

inline TrocaFiltro mede_troca_filtro(QTableView* grade, Qt::Key volta, Qt::Key medida, int vezes = 8) {
    const auto tecla = [grade](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(grade, &e);
    };
    return mede_lista(
        grade,
        [&] {
            tecla(volta);
            QApplication::processEvents();
        },
        [&] { tecla(medida); }, vezes);
}

}  // namespace bench
