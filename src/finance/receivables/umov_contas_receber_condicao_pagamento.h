#pragma once
// The window that lays a document's receivables out (cash now, customer cheques, store-credit
// instalments) and writes its titles, cheques and payments in one transaction. Openers fill
// the document hand-over (documento_referencia, tipo_documento, cliente_selecionado,
// numero_documento, serie_documento and the fields of sales/repasse_titulos.h) and open
// "frmmov_contas_receber_condicao_pagamento" by name.

#include "sales/rotinas_venda.h"  // the financial-situation hand-over its save fills

#include <QString>

#include <vector>

class QDate;

namespace zx {

// Which tab takes the focus on opening: "Dinheiro" (the default, set back after each window),
// "Cheques" or "Crediario".
inline QString forma_pagamento_inicial_receber = QStringLiteral("Dinheiro");
// Due dates of a free split: the first, then the same day of each following month (its last
// day when the month is shorter).
std::vector<QDate> vencimentos_parcelas_livres(const QDate& primeiro, int parcelas);
// The amount a condition finances: with "Juros Simples" the rate once, with "Juros Compostos"
// k level instalments at the rate, rounded to two decimals; otherwise the amount itself.
double valor_financiado_condicao(double valor, const QString& tipo_juros, double percentual,
                                 int parcelas);

void registra_tela_condicao_pagamento_receber();

}  // namespace zx
