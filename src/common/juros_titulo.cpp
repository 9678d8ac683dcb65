/*
 * Works out how many days a title is late and the interest those days cost, for lists and for
 * settlements. The days are settled first, then priced by one shared formula.
 */
#include "common/juros_titulo.h"

#include "common/arredondamento.h"

#include <algorithm>

namespace zx {

double juros_dias(qint64 dias, double taxa, double base) {
    if (dias <= 0 || !(taxa > 0)) {
        return 0;
    }
    // Starting from a long double keeps the whole product in extended precision. For 10 days at 3
    // % on 1000 it gives 9.999, rounded to 10.00.
    const long double juros = static_cast<long double>(dias) * 3.333L * taxa / 100.0L * base / 100.0L;
    return arredonda_valor(static_cast<double>(juros), 2);
}

JurosTitulo calcula_juros_titulo(double saldo, const QDate& vencimento, const QDate& ultima_data_pagamento,
                                 const QDate& data, double taxa, int carencia) {
    JurosTitulo r;
    if (saldo <= 0) {
        if (ultima_data_pagamento.isValid() && vencimento.isValid()) {
            // Negative when the title was paid before its due date.
            r.dias_atrazo = static_cast<int>(vencimento.daysTo(ultima_data_pagamento));
        }
        return r;
    }
    bool cobra = false;
    if (!ultima_data_pagamento.isValid()) {
        r.dias_atrazo = vencimento.isValid() ? static_cast<int>(vencimento.daysTo(data)) : 0;
        // With 5 days of grace, day 5 costs nothing and day 6 charges all 6.
        cobra = r.dias_atrazo > carencia;
    } else {
        const QDate base = !vencimento.isValid() || ultima_data_pagamento >= vencimento ? ultima_data_pagamento
                                                                                        : vencimento;
        r.dias_atrazo = static_cast<int>(base.daysTo(data));
        cobra = r.dias_atrazo > 0;
    }
    if (cobra) {
        r.juros_atual = juros_dias(r.dias_atrazo, taxa, saldo);
    }
    r.saldo_atual = arredonda_valor(saldo + r.juros_atual, 2);
    return r;
}

int dias_juros_baixa(const QDate& vencimento, const QDate& ultima_data_pagamento, const QDate& data_pagamento,
                     int tolerancia) {
    const QDate base = ultima_data_pagamento.isValid() ? ultima_data_pagamento : vencimento;
    if (!base.isValid() || !data_pagamento.isValid()) {
        return 0;
    }
    // Due on the 10th with a tolerance of 3 and paid on the 15th, 2 days are charged.
    const QDate limite = base.addDays(tolerancia);
    return static_cast<int>(std::max<qint64>(0, limite.daysTo(data_pagamento)));
}

}  // namespace zx
