#pragma once
// The lookup of the stock movement reasons ("Consulta do Motivo da Movimentação do Estoque"):
// active reasons unless "Listar os Inativos ( F12 )" is ticked, inactive ones in red; the
// chosen reason's code goes back in codigo_retorno.

#include "forms/consulta.h"

namespace zx::estoque {

forms::DeclaracaoConsulta consulta_movimentacao_estoque();

}  // namespace zx::estoque
