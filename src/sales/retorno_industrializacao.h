#pragma once
// Billing the industrialization returns of a supplier's goods: the window that lists the return
// lines of one supplier and purchase order not yet invoiced, and the invoice lines made from
// the chosen ones (what was produced under one CFOP, what goes back unprocessed under another),
// with the supplier's NF-e referenced by its key.

class QWidget;

namespace zx {

class Tfrmmov_nota_fiscal_venda;

// The invoice window's "Retorno Industrializacao" import: the returns already on the invoice
// are left out of the window, and the rows chosen there become lines.
void importa_retorno_industrializacao_nota(Tfrmmov_nota_fiscal_venda& janela);

// The chosen rows of the hand-over selection (`cds_importacao`) as product lines of the
// window's invoice; the selection is let go whatever happens.
void importa_retorno_industrializacao(Tfrmmov_nota_fiscal_venda& janela);

void registra_tela_retorno_industrializacao();

}  // namespace zx
