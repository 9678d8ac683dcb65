#pragma once
// "Nota" of a service order's closing window: the order turned into one or more sales invoices
// through the sales invoice window in its service-order mode, the insurer's and the franchise's
// invoices included; then the order's status from the invoices that hold its items.

namespace zx::ordem_servico {

class BaixaOrdemServico;

void btnnota_fiscalClick(BaixaOrdemServico& janela);

}  // namespace zx::ordem_servico
