#pragma once
// The sales-order lookup ("Consulta dos Pedidos de Venda"), a member of the lookup family:
// the company's orders by number, customer (an "*" searches within names), issue date,
// contact, trade name or equipment, and customer purchase order, under a status filter;
// restricted to `cliente_selecionado` when the caller sets `filtro_relatorio` "CLIENTE". Hands
// the chosen order's number back in `codigo_retorno`.

namespace zx {

void registra_consulta_pedido_venda();

}  // namespace zx
