// A list window's filter timed: its keys (each run presses `volta`, a filter that lists little,
// then times `medida` on the grid) or any action, the first run left out as the warm-up.
#pragma once

#include "medidas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTableView>

#include <cstdio>
#include <memory>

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

// A management window's authorised list, from pressing F10 after the (empty) sent list of F9,
// measured on the window as the registry made it; the window is closed before returning.
inline TrocaFiltro mede_lista_autorizados(std::unique_ptr<QDialog> janela, const QString& grade) {
    janela->show();
    QApplication::processEvents();
    return mede_troca_filtro(janela->findChild<QTableView*>(grade), Qt::Key_F9, Qt::Key_F10);
}

// The authorised list's times printed for `documentos` ("CT-e", "MDF-e"); 1 when it did not show
// its single packet of 1,000 rows.
inline int informa_lista_autorizados(const TrocaFiltro& medida, const char* documentos) {
    if (medida.linhas != 1000) {
        std::fprintf(stderr, "the list shows %d rows (expected its packet of 1,000)\n", medida.linhas);
        return 1;
    }
    std::printf("Autorizados among 1,000,000 %s, 1,000 rows, wall (ms): %s\n", documentos,
                Texto(medida.parede, "%.1f").c_str());
    std::printf("Autorizados among 1,000,000 %s, 1,000 rows, process (ms): %s\n", documentos,
                Texto(medida.cpu, "%.1f").c_str());
    return 0;
}

}  // namespace bench
