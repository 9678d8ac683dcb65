#pragma once
// The sales report windows, each registered under its screen name.

namespace zx::relatorios_vendas {

// Every window of this library; the program calls it once at start-up.
void registra_telas_relatorios_vendas();

void registra_venda_diaria_resumido();
void registra_venda_diaria_detalhado();
void registra_venda_vendedor_sintetico();
void registra_venda_vendedor_detalhado();
void registra_venda_financeiro();
void registra_prazo_medio_compra_venda();
void registra_faturamento_periodo();
void registra_curva_abc_venda_por_cliente();
void registra_curva_abc_venda_por_fornecedor();
void registra_curva_abc_compra_por_fornecedor();
void registra_curva_abc_venda_por_cliente_pedido();
void registra_curva_abc_venda_por_produto_pedido();
void registra_venda_cliente_inativo();
void registra_exportacao_nfe();
void registra_nota_fiscal_venda_serie_d();
void registra_nota_fiscal_venda_d_detalhado();
void registra_venda_pis_cofins();
void registra_venda_tributo_icms();
void registra_venda_margem_contribuicao_por_produto();
void registra_cartao_fidelidade_cliente();
void registra_pedido_venda_resumido_mensal();
void registra_ordem_servico_oficina_mecanica();
void registra_historico_ordem_servico_oficina_mecanica();
void registra_ordem_servico_horas_trabalhada();
void registra_carga_por_rota();

}  // namespace zx::relatorios_vendas
