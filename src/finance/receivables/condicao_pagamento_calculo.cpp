#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

#include "common/arredondamento.h"
#include "common/rotinas_texto.h"
#include "platform/ui/formato.h"

#include <QDate>

namespace zx {

std::vector<QDate> vencimentos_parcelas_livres(const QDate& primeiro, int parcelas) {
    std::vector<QDate> datas;
    if (!primeiro.isValid()) {
        return datas;
    }
    QDate anterior = primeiro;
    for (int i = 0; i < parcelas; ++i) {
        if (i > 0) {
            // Always the first due date's day, so a 31st comes back after a shorter month.
            anterior =
                ui::leData(monta_data_dia_mes(primeiro.day(), ui::formataData(anterior), true))
                    .value_or(QDate());
        }
        datas.push_back(anterior);
    }
    return datas;
}

double valor_financiado_condicao(double valor, const QString& tipo_juros, double percentual,
                                 int parcelas) {
    if (percentual <= 0) {
        return valor;
    }
    if (tipo_juros == QLatin1String("Juros Simples")) {
        return valor + percentual / 100 * valor;
    }
    if (tipo_juros == QLatin1String("Juros Compostos") && parcelas > 0) {
        return arredonda_valor(parcelas * calcula_valor_parcela(parcelas, percentual, valor));
    }
    return valor;
}

}  // namespace zx
