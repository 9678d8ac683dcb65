#pragma once
// "Consulta da Grade dos Produtos" (screen "frmcons_produto_grade_produto"): one row per product,
// reference and colour among the grade barcodes; the chosen row comes back as the product in
// codigo_retorno, its colour in cor_grade_retorno and its reference in historico_titulo.

#include <QString>

namespace zx {

inline QString cor_grade_retorno;

void registra_consulta_produto_grade_produto();

}  // namespace zx
