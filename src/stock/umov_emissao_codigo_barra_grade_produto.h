#pragma once
// "Emissão do Código de Barra da Grade do Produto" (screen
// "frmmov_emissao_codigo_barra_grade_produto"): the labels of one product's reference and
// colour, as many of each size as typed, through the report library's label routine.

namespace zx {

void registra_tela_emissao_codigo_barra_grade_produto();

}  // namespace zx
