#pragma once
// The sales invoice window opened by name in its service-order mode: a new invoice filled from
// the hand-off values (customer, nature, seller, collection instruction, cost centre, chart
// account) with its header posted and the rows of `cds_importacao` imported, then left to the
// user to complete and save or leave.

class QWidget;

namespace zx::ordem_servico {

// Shows the window modally over `chamador`; false (after telling the user) when it is not there.
bool abre_nota_fiscal_venda_ordem_servico(QWidget* chamador);

}  // namespace zx::ordem_servico
