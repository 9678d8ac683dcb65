/*
 * Registers the sales report windows by calling, one after another, the registration function that
 * each window has in the header.
 */
#include "reports/sales/telas_relatorios_vendas.h"

namespace zx::relatorios_vendas {

// The list is written by hand: a new window needs its declaration in the header and a call here,
// since declaring it alone registers nothing. The calls take no arguments and return nothing, so
// no result is checked between them.
void registra_telas_relatorios_vendas() {
    registra_venda_diaria_resumido();
    registra_venda_diaria_detalhado();
    registra_venda_vendedor_sintetico();
    registra_venda_vendedor_detalhado();
    registra_venda_financeiro();
    registra_prazo_medio_compra_venda();
    registra_faturamento_periodo();
    registra_curva_abc_venda_por_cliente();
    registra_curva_abc_venda_por_fornecedor();
    registra_curva_abc_compra_por_fornecedor();
    registra_curva_abc_venda_por_cliente_pedido();
    registra_curva_abc_venda_por_produto_pedido();
    registra_venda_cliente_inativo();
    registra_exportacao_nfe();
    registra_nota_fiscal_venda_serie_d();
    registra_nota_fiscal_venda_d_detalhado();
    registra_venda_pis_cofins();
    registra_venda_tributo_icms();
    registra_venda_margem_contribuicao_por_produto();
    registra_cartao_fidelidade_cliente();
    registra_pedido_venda_resumido_mensal();
    registra_ordem_servico_oficina_mecanica();
    registra_historico_ordem_servico_oficina_mecanica();
    registra_ordem_servico_horas_trabalhada();
    registra_carga_por_rota();
}

}  // namespace zx::relatorios_vendas
