#pragma once
// The filters the two seller reports share: the sale date and the codes, each compared in the
// sale's own columns under the alias V (coupon or invoice alike), the customer's as CL, the
// product's as P and its subgroup's as S.

#include "forms/relatorio.h"

#include <QString>

namespace zx::relatorios_vendas {

// "Data da Venda", the sale's issue date, shown as "Emissão ==>".
forms::FiltroData filtro_data_venda_vendedor();

// One of "vendedor", "fornecedor", "rota", "cidade", "ramo_atividade", "grupo_produto",
// "subgrupo_produto".
forms::FiltroCodigo filtro_venda_vendedor(const QString& chave);

}  // namespace zx::relatorios_vendas
