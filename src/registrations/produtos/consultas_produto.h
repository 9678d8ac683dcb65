#pragma once
// The product's read-only windows: the price check that F2 opens from every window, the
// product history and the report of sale-price changes.

class QString;

namespace zx::produtos {

// The screens above, and F2 in every window opening the price check.
void registra_telas_consulta_produto();
void registra_consulta_preco_produto();
void registra_tela_historico_produto();
void registra_relatorio_alteracao_preco_venda();

}  // namespace zx::produtos
