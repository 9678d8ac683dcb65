/*
 * Splits a document's amount into dated instalments, either by the day offsets and percentage
 * shares of a condition or into equal parts from a first due date. Interest is added on the
 * condition path alone, before the amount is shared out. Both paths round each part separately and
 * then go through the same closing step, which puts the difference on the last part.
 */
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

#include "finance/receivables/condicao_pagamento_comum.h"

#include "app/udm.h"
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
        // Each date is built from the previous one, so a step that yields no readable date stores
        // an invalid QDate in its place.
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
    // A flat percentage, whatever the number of instalments: 1000 at 10 gives 1100.
    if (tipo_juros == QLatin1String("Juros Simples")) {
        return valor + percentual / 100 * valor;
    }
    if (tipo_juros == QLatin1String("Juros Compostos") && parcelas > 0) {
        return arredonda_valor(parcelas * calcula_valor_parcela(parcelas, percentual, valor));
    }
    return valor;
}

namespace financeiro {

namespace {

// What the rounding left over goes to the last instalment.
void fecha_na_ultima(std::vector<ParcelaCrediario>& parcelas, double valor) {
    double soma = 0;
    for (const ParcelaCrediario& p : parcelas) {
        soma += p.valor;
    }
    // Three parts of 33.33 for 100 add up to 99.99, so the last becomes 33.34. Both sides are
    // rounded before comparing, so floating-point crumbs alone change nothing.
    if (!parcelas.empty() && arredonda_valor(soma) != arredonda_valor(valor)) {
        parcelas.back().valor = arredonda_valor(parcelas.back().valor + (valor - soma));
    }
}

}  // namespace

std::vector<ParcelaCrediario> parcelas_condicao(const CondicaoPagamento& condicao,
                                                const QDate& emissao, double valor) {
    const double financiado =
        valor_financiado_condicao(valor, condicao.tipo_juros, condicao.percentual_juros,
                                  static_cast<int>(condicao.prazos.size()));
    const bool inteiro =
        dm->qryempresa.fieldByName("NAO_GERAR_TITULO_QUEBRADO").asString() == QLatin1String("2");
    std::vector<ParcelaCrediario> parcelas;
    for (const CondicaoPagamento::Prazo& p : condicao.prazos) {
        const double parte = p.percentual / 100 * financiado;
        parcelas.push_back({emissao.addDays(p.dias),
                            inteiro ? arredonda_inteiro_par(parte) : arredonda_valor(parte)});
    }
    // Shares short of 100 per cent are closed here too: 30, 30 and 30 on 100 end as 30, 30 and 40.
    fecha_na_ultima(parcelas, financiado);
    return parcelas;
}

std::vector<ParcelaCrediario> parcelas_livres(const QDate& primeiro, int quantidade, double valor) {
    std::vector<ParcelaCrediario> parcelas;
    // Also keeps a zero quantity out of the division below.
    if (quantidade < 1) {
        return parcelas;
    }
    const double parte = arredonda_valor(valor / quantidade);
    for (const QDate& d : vencimentos_parcelas_livres(primeiro, quantidade)) {
        parcelas.push_back({d, parte});
    }
    fecha_na_ultima(parcelas, valor);
    return parcelas;
}

}  // namespace financeiro

}  // namespace zx
