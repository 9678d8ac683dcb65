#pragma once
// The filter of the boleto lists ("Opção de Filtro dos Boletos Bancários"): a period of issue or
// due date, one customer and one batch number. The conditions come back as values; the lists
// bind them as parameters, so nothing typed ever becomes statement text.

#include "platform/db/value.h"

#include <QDate>
#include <QString>

class QWidget;

namespace zx::bancario {

struct FiltroBoletos {
    bool por_data = false;
    bool por_emissao = false;  // otherwise by due date
    QDate inicial, final;
    int cliente = 0;  // 0: any
    int lote = 0;     // 0: any

    bool vazio() const { return !por_data && cliente <= 0 && lote <= 0; }
    // The conditions to append to a WHERE clause over MOV_CONTAS_RECEBER R.
    QString condicao() const;
    // Binds the parameters of condicao() on a statement or provider.
    template <class Consulta>
    void vincula(Consulta& c) const {
        if (por_data) {
            c.param("FILTRO_DATA_INICIAL") = db::Value(inicial);
            c.param("FILTRO_DATA_FINAL") = db::Value(final);
        }
        if (cliente > 0) {
            c.param("FILTRO_CLIENTE") = cliente;
        }
        if (lote > 0) {
            c.param("FILTRO_LOTE") = lote;
        }
    }
};

// Shows the dialog: true with `filtro` set when "Filtrar" was pressed with valid options; false
// ("Sair", Esc) leaves `filtro` cleared, as the dialog clears it when it opens.
bool escolhe_filtro_boletos(QWidget* pai, FiltroBoletos& filtro);

}  // namespace zx::bancario
