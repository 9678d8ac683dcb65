#pragma once
// "Gerenciar Ordens de Serviço": the desk from which the workshop's orders are followed. It lists
// the company's orders of one status (open, cancelled, closed, invoiced or all but superseded
// versions), narrowed to a vehicle and/or a customer by its filter dialog, sorted by a column
// title and searched by number, first-version number or plate; from the selected order it opens
// a new order, the closing window, reopens, prints the DAV or mails the order to its customer.

namespace zx::ordem_servico {

void registra_tela_gerenciar_ordem_servico();

}  // namespace zx::ordem_servico
