#pragma once
// The price an item is sold at, as the company's price-table and promotion switches decide:
// shared by the sales windows and the price check.

class QString;

namespace zx {

// The unit price of a product (0: the user refused the normal price).
double calcula_preco_venda_produto(int produto, const QString& codigo_barra, const QString& descricao,
                                   int tabela_preco, double preco_normal, double preco_promocao,
                                   const QString& inicio_promocao, const QString& fim_promocao,
                                   const QString& utilizar_preco_promocao);

}  // namespace zx
