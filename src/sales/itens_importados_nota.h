#pragma once
// The invoice window's side of the importers: "Importar Produtos ( F12 )" asks for the kind
// of source, opens its importer and turns the rows handed back (`cds_importacao` and the rest
// of the hand-over state) into invoice lines and header values. Nothing reaches the database
// until the invoice is saved.

#include <functional>

namespace zx {

class Tfrmmov_nota_fiscal_venda;

// The action of the label and of F12.
void importa_produtos_nota(Tfrmmov_nota_fiscal_venda& janela);

// Lines and header values from sales orders, or (`nota_compra`) from a purchase invoice.
void importa_itens_pedido_nota_compra(Tfrmmov_nota_fiscal_venda& janela, bool nota_compra);
// Lines, header values and referenced coupons from fiscal coupons.
void importa_itens_cupom_fiscal(Tfrmmov_nota_fiscal_venda& janela);
// Lines, header values and the order's coupon from service orders.
void importa_itens_ordem_servico(Tfrmmov_nota_fiscal_venda& janela);

// The industrialization return's lines are built by the routine written with its window; it
// installs itself here (until then the import says it is not there).
void registra_importacao_retorno_industrializacao(std::function<void(Tfrmmov_nota_fiscal_venda&)> rotina);

}  // namespace zx
