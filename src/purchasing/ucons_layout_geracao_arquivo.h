#pragma once
// The lookup of the file-generation layouts ("Consulta dos Layouts de Geração de Arquivo"): the
// company's active layouts unless "Listar os Inativos ( F12 )" is ticked, inactive ones in red;
// the chosen layout's code goes back in codigo_retorno.

#include "forms/consulta.h"

namespace zx::compras {

forms::DeclaracaoConsulta consulta_layout_geracao_arquivo();

}  // namespace zx::compras
