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

}  // namespace zx::relatorios_vendas
