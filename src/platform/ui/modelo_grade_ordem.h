#pragma once
// A grid model whose column of the order in force has its title painted blue, as the
// management lists show which title the rows are sorted by.

#include "platform/ui/modelo_grade.h"

#include <QColor>

namespace zx::ui {

class ModeloGradeOrdem : public ModeloGrade {
public:
    using ModeloGrade::ModeloGrade;
    int azul = 0;  // the column of the order in force
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::ForegroundRole) {
            return secao == azul ? QVariant(QColor(Qt::blue)) : QVariant();
        }
        return ModeloGrade::headerData(secao, o, papel);
    }
};

}  // namespace zx::ui
