#pragma once
// What the tax reports of sales share: the sale date they always filter, the invoices they
// count and the product columns they print.

#include "forms/relatorio.h"
#include "reports/sales/vendas_faturadas.h"

#include <QString>

#include <vector>

namespace zx::relatorios_vendas {

// What both windows declare alike: path A on the main connection, the sale date, the groups of
// options given followed by the " Ordem " pair ("Alfabética" after "Limpar"), the product columns
// and the count of "Produtos".
forms::DeclaracaoRelatorio declaracao_tributos(const QString& tela, const QString& titulo,
                                               forms::FiltroData data,
                                               std::vector<forms::GrupoOpcoes> opcoes);

// "Data da Venda", bound as DATA_INICIAL and DATA_FINAL on the window's own statements; the
// refusals when they are not the usual ones.
forms::FiltroData data_venda_tributos(const QString& mensagem_inicial = {},
                                      const QString& mensagem_final = {});

// The sale date always applies: its box ticked and locked, the dates shown, the focus on the first.
void trava_data_venda_tributos(QWidget& janela);

// Sales invoices billed ("Faturada") or authorised ("NFE Autorizada"), neither entry nor
// producer invoices, whatever their operation nature.
CondicaoSql notas_venda_tributos(const char* alias);

// The summary of a plain product list: its caption in place of the general total's.
void resumo_produtos_tributos(report::Report& r);

}  // namespace zx::relatorios_vendas
