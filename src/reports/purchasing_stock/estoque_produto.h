#pragma once
// The current stock of the company's products as the stock report and the loading sheet read
// it: the product's columns (its code or first bar code), the subgroup, group and shelf joins,
// the orders of each grouping, and the pages with their group headers and footers, whose stock
// and value totals take only the rows of positive stock.

#include "forms/relatorio.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace zx::report {
class Report;
}

namespace zx::relatorios_compras_estoque {

enum class AgrupamentoEstoque { Nenhum, GrupoSubgrupo, Localizacao, Fornecedor, FamiliaLinha };

// "Relatório do Estoque dos Produtos", the title both windows end with " Ativos" or " Inativos".
extern const QString kTituloEstoqueProduto;

// " Listar ": the signs of the stock, active and inactive products, the `precos` a window offers,
// then the product's code or its first bar code.
forms::GrupoOpcoes listar_estoque_produto(const std::vector<forms::Opcao>& precos);
// " Ordem ": "Numérica" or "Alfabética", the latter after "Limpar".
forms::GrupoOpcoes ordem_estoque_produto_opcoes();

// The columns every product-stock query selects, from SP_GRUPO_PRODUTO to PR_REFERENCIA, with
// PRODUTO the code or (with `codigo_barra`) the first bar code beside PR_CADASTRO; a comma ends it.
// Without `grupo` there is no GP_DESCRICAO, without `prateleira` no LP_DESCRICAO.
std::string colunas_estoque_produto(bool codigo_barra, bool grupo = true, bool prateleira = true);

// "FROM CAD_PRODUTO PR" with its subgroup SP, group GP and shelf LP; the group and the shelf are
// left out for a page that neither prints nor sorts by them (each is one more lookup a product).
std::string tabelas_estoque_produto(bool grupo = true, bool prateleira = true);

// " ORDER BY" with the keys of the grouping and order: the product's code or description last.
std::string ordem_estoque_produto(AgrupamentoEstoque agrupa, bool numerica);

// The value of the stock `quantidade` at `preco` when the stock is above 0, else 0, as TOTAL.
std::string total_estoque_produto(const std::string& quantidade, const std::string& preco);

// A page of `colunas` with the groups of `agrupa`: each header prints the code and description,
// each footer "<description> ==>" and the summed columns over the group's positive-stock rows.
// Groups of the supplier close with "==>" alone.
std::unique_ptr<report::Report> pagina_estoque_produto(const std::vector<forms::ColunaRelatorio>& colunas,
                                                       AgrupamentoEstoque agrupa, int papel,
                                                       const QString& contagem);

}  // namespace zx::relatorios_compras_estoque
