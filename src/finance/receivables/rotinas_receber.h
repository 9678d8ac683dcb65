#pragma once
// What the receivables windows share: the title key of the login state as statement
// parameters, and a grid whose column of the order in force has a blue title.

#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"

#include <QColor>

namespace zx {

// EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE and PARCELA of the title in the login state.
template <class P>
void define_chave_titulo(P& p) {
    p.param("EMPRESA") = empresa_atual;
    p.param("CAIXA") = documento_referencia;
    p.param("DOCUMENTO") = tipo_documento;
    p.param("CLIENTE") = cliente_selecionado;
    p.param("NUMERO") = numero_documento;
    p.param("SERIE") = serie_documento;
    p.param("PARCELA") = parcela_titulo;
}

class ModeloOrdemAzul : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // The column painted blue (-1: none), the other titles black.
    void pintaOrdem(int coluna) {
        azul_ = coluna;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::ForegroundRole) {
            return QColor(secao == azul_ ? Qt::blue : Qt::black);
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }

private:
    int azul_ = -1;
};

}  // namespace zx
