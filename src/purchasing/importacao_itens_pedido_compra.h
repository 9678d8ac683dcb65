#pragma once
// "Importar Produtos ( F12 )" of the purchase invoice: the lines of one of the supplier's
// purchase orders or pending goods receipts appended to the invoice's items through its own
// line routines, and the source's new status ("Finalizado", "Importado") kept with the invoice,
// written by its next save or dropped with it.

namespace zx {

class Tfrmmov_nota_fiscal_compra;

// The whole action: header checked and posted, the kind asked, the source looked up among the
// supplier's and imported.
void lblimportarClick(Tfrmmov_nota_fiscal_compra& janela);
// The order (receipt) whose number the lookup left in codigo_retorno.
void importa_itens_pedido_compra(Tfrmmov_nota_fiscal_compra& janela);
void importa_itens_recebimento_mercadoria(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
