#pragma once
// What the two ABC curves of sales orders (by customer and by product) share; defined with the
// curve by customer.

#include "forms/curva_abc.h"

#include <QString>

namespace zx::relatorios_vendas::curva_abc_pedido {

// "Listar Cliente Venda a Consumidor".
extern const QString kConsumidor;
// The live orders P and their items I, with the product PR and its subgroup SP.
const char* origem_pedidos();
// The consumer's condition when the box is clear (customer 1 and orders without a customer out).
QString condicao_consumidor(bool listar);
// Orders not cancelled and their live items, the span of months on the order's issue date, the
// partner and the product's supplier.
forms::DeclaracaoCurvaAbc declaracao_curva_abc_pedido(const QString& tela, const QString& titulo);

}  // namespace zx::relatorios_vendas::curva_abc_pedido
