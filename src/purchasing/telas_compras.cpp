/*
 * Gathers the start-up of the purchasing windows in one function that calls each window's own
 * registration in turn, so a caller needs this one header and none of the windows' headers.
 */
#include "purchasing/telas_compras.h"

#include "purchasing/ucad_layout_geracao_arquivo.h"
#include "purchasing/umov_configuracao_cfop_entrada.h"
#include "purchasing/umov_exportacao_nfe_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra_calculo_preco_venda.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "purchasing/umov_pedido_compra.h"
#include "purchasing/umov_previsao_pedido_compra.h"
#include "purchasing/urel_previsao_pedido_compra.h"
#include "purchasing/urel_nota_fiscal_compra_custo_detalhado.h"
#include "purchasing/urel_nota_fiscal_compra_lote.h"
#include "purchasing/urel_nota_fiscal_compra_remessa_industrializacao.h"
#include "purchasing/urel_produto_por_fornecedor.h"
#include "purchasing/umov_pedido_compra_importacao_venda.h"
#include "purchasing/umov_validacao_documento_fiscal_entrada.h"

namespace zx {

// Nothing is passed in and no result is looked at, so a registration that fails can be noticed
// here only by throwing, and then the ones after it don't run. A new purchasing window needs both
// its header included above and its call added to this list.
void registra_telas_compras() {
    registra_tela_nota_fiscal_compra();
    registra_tela_exportacao_nfe_compra();
    registra_tela_validacao_documento_fiscal_entrada();
    registra_tela_gerenciar_mde();
    registra_tela_pedido_compra();
    registra_tela_previsao_pedido_compra();
    registra_tela_relatorio_previsao_pedido_compra();
    registra_tela_pedido_compra_importacao_venda();
    registra_tela_calculo_preco_venda_compra();
    registra_tela_configuracao_cfop_entrada();
    // Takes no argument from which the compiler could find its namespace, so compras has to be
    // written out.
    compras::registra_tela_layout_geracao_arquivo();
    registra_tela_relatorio_custo_detalhado();
    registra_tela_relatorio_remessa_industrializacao();
    registra_tela_relatorio_nota_compra_lote();
    registra_tela_relatorio_produto_por_fornecedor();
}

}  // namespace zx
