#pragma once
// The product's read-only windows: the price check that F2 opens from every window, the
// product history and the report of sale-price changes.

class QString;

namespace zx::produtos {

// The price to charge (kind "1" sale, "2" promotion), as the company's price-table and
// promotion switches decide; 0 when the product is missing from the given table and the user
// refuses its normal price.
double preco_cobrado_produto(int produto, const QString& descricao, const QString& tipo, const QString& fim_promocao,
                             const QString& inicio_promocao, double preco_promocao, double preco_venda, int tabela);

// The screens above, and F2 in every window opening the price check.
void registra_telas_consulta_produto();
void registra_consulta_preco_produto();
void registra_tela_historico_produto();
void registra_relatorio_alteracao_preco_venda();

}  // namespace zx::produtos
