#pragma once
// "Opção de Filtro das Notas Fiscais Eletrônicas...": the delivery list's further conditions
// (invoice, loading, recipient, carrier, postcode range, city, state), their values handed back
// as parameters, and the lines they add to the printed filter block.

#include "platform/db/value.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace zx::transporte {

struct FiltroEntrega {
    // " AND ..." conditions over the list's aliases N, C, D, T and CI.
    std::string condicoes;
    std::vector<std::pair<std::string, db::Value>> parametros;
    // The printed filter block's three columns, each line ended by a carriage return.
    QString rotulos, complementos, valores;

    void linha(const QString& rotulo, const QString& complemento, const QString& valor);
};

// Shows the dialog; true when "Filtrar" closed it, its conditions and lines added to `filtro`.
bool mostra_filtro_controle_entrega(QWidget* pai, FiltroEntrega& filtro);

}  // namespace zx::transporte
