#pragma once
// Billing the industrialization returns of a supplier's goods: the window that lists the return
// lines of one supplier and purchase order not yet invoiced, and the invoice lines made from
// the chosen ones (what was produced under one CFOP, what goes back unprocessed under another),
// with the supplier's NF-e referenced by its key.

class QWidget;

namespace zx {

class Tfrmmov_nota_fiscal_venda;

// The chosen rows the window handed over (`cds_importacao`) as product lines of the invoice
// window's invoice; the selection is let go whatever happens. The window opens from the
// invoice's import menu, which hands it the returns already on the invoice.
void importa_retorno_industrializacao(Tfrmmov_nota_fiscal_venda& janela);

// The window's screen, and the import menu's line building for its choice.
void registra_tela_retorno_industrializacao();

}  // namespace zx
