#pragma once
// A product placed in a product line of the sales invoice window, whichever way it comes: its
// code, a barcode (plain with packaging, grade, serial number) or a reference typed into the
// grid's entry column, or a product or grade barcode chosen in the column's lookup. Every way
// fills the line from one source row by the same placement (stock and NCM gates, CFOP,
// complement, price, total, rates, ANP code, fiscal observation) or empties it by the same
// clearing; the ways differ only where the source row and the fields they write differ.

namespace zx {

class Tfrmmov_nota_fiscal_venda;

// Installs the text handlers of the line's PRODUTO, CODIGO_BARRA, REFERENCIA and
// NATUREZA_OPERACAO (again after each opening of the lines).
void liga_entrada_produto_nota(Tfrmmov_nota_fiscal_venda& janela);

// The entry column's lookup (button or F4 while the invoice is being edited): a product, or
// under grade barcodes a grade barcode, placed in the current line.
void consulta_produto_item(Tfrmmov_nota_fiscal_venda& janela);

}  // namespace zx
