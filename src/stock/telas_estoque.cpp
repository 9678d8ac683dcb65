/*
 * Gathers the registration calls of the stock screens in one function, which keeps no state of its
 * own. The calls run one after another in the order written, and no failure is handled here: an
 * exception from one call passes to the caller and leaves the later ones unrun. Most screens
 * register themselves through a function of their own, while the stock movement reason also hands
 * a declaration to the shared catalogue.
 */
#include "stock/telas_estoque.h"

#include "stock/acerto_cadastro.h"
#include "stock/ucons_inventario.h"
#include "stock/umov_inventario.h"
#include "registrations/catalogs/catalogos.h"
#include "stock/ucad_movimentacao_estoque.h"
#include "stock/umov_movimentacao_estoque.h"
#include "stock/umov_inventario_opcao_sped_fiscal.h"
#include "stock/ucons_inventario_produto.h"
#include "stock/umov_inventario_alteracao.h"
#include "stock/umov_inventario_opcao_impressao.h"
#include "stock/umov_emissao_codigo_barra_grade_produto.h"
#include "stock/umov_tabela_preco_promocao.h"
#include "stock/umov_alteracao_preco_produto_por_grupo_subgrupo_linha.h"
#include "stock/umov_gera_codigo_barra.h"
#include "stock/umov_alteracao_preco_produto.h"
#include "stock/umov_alteracao_preco_produto_calculo_nota_fiscal_compra.h"

namespace zx {

void registra_telas_estoque() {
    registra_tela_inventario();
    registra_consulta_inventario();
    estoque::registra_movimentacao_estoque();
    // The member is built on the spot, with its form declaration, window factory and search, and
    // passed as a temporary, so nothing in this function keeps it.
    catalogos::registra_membro(estoque::membro_movimentacao_estoque());
    registra_tela_inventario_opcao_sped_fiscal();
    registra_tela_inventario_opcao_impressao();
    registra_tela_inventario_alteracao();
    registra_consulta_inventario_produto();
    estoque::registra_telas_acerto();
    registra_tela_emissao_codigo_barra_grade_produto();
    estoque::registra_tabela_preco_promocao();
    estoque::registra_alteracao_preco_grupo();
    estoque::registra_gera_codigo_barra();
    estoque::registra_alteracao_preco_produto();
    estoque::registra_alteracao_preco_calculo_nota_compra();
}

}  // namespace zx
