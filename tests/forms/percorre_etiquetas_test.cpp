// The label rows the report library receives: each label at its place in the row, rows of the
// model's labels (six at most), and one closing call after each row, the last one too.
#include "forms/etiquetas.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace zx {
namespace {

TEST(PercorreEtiquetas, LabelsFillRowsOfTheModelsWidthEachClosedOnce) {
    struct Caso {
        std::vector<int> quantidades;
        int colunas, maximo;
        const char* esperado;  // entry:column per label, "|" for each closing call
    } const casos[] = {
        {{2, 3}, 3, 6, "0:1 0:2 1:3 | 1:1 1:2 |"},
        {{2, 2}, 2, 6, "0:1 0:2 | 1:1 1:2 |"},
        {{7}, 8, 6, "0:1 0:2 0:3 0:4 0:5 0:6 | 0:1 |"},
        {{3}, 4, 4, "0:1 0:2 0:3 |"},
        {{5}, 6, 4, "0:1 0:2 0:3 0:4 | 0:1 |"},
        {{0, 1}, 2, 6, "0:1 1:2 |"},
        {{-2, 2}, 1, 6, "0:1 | 1:1 | 1:1 |"},
        {{}, 3, 6, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        QStringList chamadas;
        percorre_etiquetas(
            c.quantidades, c.colunas, c.maximo, 0,
            [&](std::size_t entrada, int coluna) {
                chamadas << QStringLiteral("%1:%2").arg(entrada).arg(coluna);
            },
            [&] { chamadas << QStringLiteral("|"); });
        EXPECT_EQ(chamadas.join(' ').toStdString(), c.esperado);
    }
}

}  // namespace
}  // namespace zx
